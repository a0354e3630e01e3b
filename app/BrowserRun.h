#pragma once

#include <string_view>

// The game in the page's canvas, one frame for each of the browser's animation frames, with the options of the
// page's address (UrlOptions). Returns at once with 0 while the frames go on; with 2 when the address or the game's
// data is bad, after showing why on the page. A hidden page pauses the frames until it shows again.
int RunInBrowser(std::string_view query);
