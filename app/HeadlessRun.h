#pragma once

#include "app/Options.h"

// The game without a window, 1/60 s a frame: the command line's --headless and --check.
// Returns the process exit status: 0 on a normal end, 2 on bad data (the message on stderr).
int RunHeadless(const Options& options);
int RunCheck(const Options& options);
