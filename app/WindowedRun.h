#pragma once

#include "Options.h"

// The game in a window, on measured time, until the window closes or --frames have passed; --screenshot saves the
// last frame. Works under SDL_VIDEODRIVER=offscreen. Returns the exit status: 0 on a normal end, 2 with a message
// on stderr when there is no display, no GL context or bad data.
int RunWindowed(const Options& options);
