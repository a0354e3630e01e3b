#pragma once

#include "app/Options.h"

// The game in a window, on measured time, until the window closes or --frames have passed; --screenshot saves the
// last frame, --record every frame at 1/30 s of game time each. Works under SDL_VIDEODRIVER=offscreen. Returns the
// exit status: 0 on a normal end, 2 with a message on stderr when there is no display, no GL context, bad data, or
// a recording folder that cannot be made or written.
int RunWindowed(const Options& options);
