#include <cstdio>
#include <cstring>
#include <string>

#include "GameTypes.h"

namespace {

void PrintUsage() {
  std::printf(
      "Sizewise %s: turn the view, rest the laser on a plank, a box, a gas canister or an enemy,\n"
      "and grow or shrink it.\n"
      "\n"
      "usage: sizewise [--help] [--version]\n"
      "\n"
      "  --help      show this text and exit\n"
      "  --version   print the version and exit\n",
      SIZEWISE_VERSION);
}

}  // namespace

int main(int argc, char** argv) {
  RegisterGameTypes();
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      PrintUsage();
      return 0;
    }
    if (arg == "--version") {
      std::printf("sizewise %s\n", SIZEWISE_VERSION);
      return 0;
    }
    std::fprintf(stderr, "sizewise: unknown option '%s' (try --help)\n", arg.c_str());
    return 2;
  }
  std::fprintf(stderr, "sizewise: the game's runs arrive in later builds; try --help\n");
  return 2;
}
