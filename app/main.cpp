#include <cstdio>
#include <string>
#include <vector>

#include "GameTypes.h"
#include "HeadlessRun.h"
#include "Options.h"
#include "WindowedRun.h"
#ifdef __EMSCRIPTEN__
#include "BrowserRun.h"
#endif

int main(int argc, char** argv) {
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
  }
  return 2;
#endif
}
