#include <csignal>
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "app/HeadlessRun.h"
#include "app/Options.h"
#include "app/Solver.h"
#include "app/WindowedRun.h"
#include "game/GameTypes.h"
#ifdef __EMSCRIPTEN__
#include "app/BrowserRun.h"
#endif

namespace {

int Run(int argc, char** argv) {
  RegisterGameTypes();
#ifdef __EMSCRIPTEN__
  // The page hands over its address's query as the one argument.
  return RunInBrowser(argc > 1 ? argv[1] : "");
#else
  Options options;
  try {
    options = Options::Parse(std::vector<std::string>(argv + 1, argv + argc));
  } catch (const UsageError& e) {
    std::fprintf(stderr, "sizewise: %s\n%s", e.what(), Options::Usage());
    return 2;
  }
  switch (options.mode) {
    case Options::Mode::Help:
      std::printf(
          "Sizewise %s: turn the view, rest the laser on a plank, a box, a gas canister or an enemy,\n"
          "and grow or shrink it.\n\n%s",
          SIZEWISE_VERSION, Options::Usage());
      return 0;
    case Options::Mode::Version:
      std::printf("sizewise %s\n", SIZEWISE_VERSION);
      return 0;
    case Options::Mode::Windowed:
      return RunWindowed(options);
    case Options::Mode::Headless:
      return RunHeadless(options);
    case Options::Mode::Check:
      return RunCheck(options);
    case Options::Mode::Solve:
      return RunSolve(options);
  }
  return 2;
#endif
}

}  // namespace

// Each run reports its own errors; what escapes one ends the program the same way, never with a signal.
int main(int argc, char** argv) {
  // A reader that goes away (--events - | head) is a failed write to report, not a signal.
  std::signal(SIGPIPE, SIG_IGN);
  try {
    return Run(argc, argv);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "sizewise: %s\n", e.what());
  } catch (...) {
    std::fprintf(stderr, "sizewise: an unknown error\n");
  }
  return 2;
}
