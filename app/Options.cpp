/*
 * Turns the command line into an Options value, or throws UsageError with a message for the user.
 * Parse goes through the arguments once and only collects them; which options go together is
 * checked after the loop, so their order does not matter there. What depends on the game's data,
 * such as whether a stage exists, is left to the code that loads it.
 */
#include "app/Options.h"

#include <charconv>
#include <limits>

#include "platform/math/Decimal.h"

namespace {

// The whole text must be the number: from_chars stops at the first character it cannot use, so
// "12x" fails on the end test, while "", " 5" and "+5" fail at once. A number too big for T comes
// back as an error code, and "-1" is no number at all for an unsigned T. The range includes both
// ends.
template <class T>
T ParseInteger(const std::string& option, const std::string& text, T min, T max) {
  T value{};
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size() || value < min || value > max) {
    throw UsageError(option + " needs an integer from " + std::to_string(min) + " to " + std::to_string(max) +
                     ", not '" + text + "'");
  }
  return value;
}

double ParsePositiveSeconds(const std::string& option, const std::string& text) {
  const std::optional<double> value = sw::ParseDecimal(text);
  // Zero is refused along with negative numbers and text that is no decimal.
  if (!value || *value <= 0.0) throw UsageError(option + " needs a positive number of seconds, not '" + text + "'");
  return *value;
}

}  // namespace

// Nothing ties this text to Parse: an option added, renamed or given another range there must be
// changed here by hand too.
const char* Options::Usage() {
  return "usage: sizewise [--headless] [--level N] [--stage K] [--level-file PATH]... [--data-dir DIR] [--seed N]\n"
         "                [--input-script PATH | --autoplay] [--events PATH|-] [--until EVENT] [--max-time SECONDS]\n"
         "                [--frames N] [--screenshot PATH] [--record DIR]   (these three need the window)\n"
         "                [--show-hand] [--hand-follow-mouse] [--hand-type N] [--hand-shadow] [--frame-16x9] "
         "[--stats]\n"
         "       sizewise --check [--level-file PATH]...\n"
         "       sizewise --solve [--level N | --level-file PATH...] [--json]\n"
         "       sizewise --help | --version\n"
         "\n"
         "  --headless          run without a window, 1/60 s a frame (as a window does under a script)\n"
         "  --check             load the scene and every level, report each error, and exit\n"
         "  --solve             play every answer a player can give to every puzzle stage, headless, a process an\n"
         "                      answer on every processor; print what each did, check it against the level's own\n"
         "                      data, and exit 1 with the list of what does not hold. In the release build an answer\n"
         "                      takes about 0.2 s of processor time: a one-plank stage has 3, a stage of four objects\n"
         "                      whose answer takes two has 57; the 24 built-in levels (1527) take about 4.5 min of\n"
         "                      processor time: 50 s on 15 processors\n"
         "  --json              with --solve: the same as one JSON document\n"
         "  --level N           start at level N (and store it); with --solve, check level N only\n"
         "  --stage K           start the level at stage K (0 is the first), on its point, the stages before it won\n"
         "  --level-file PATH   play this level file; repeat for a list, played in order\n"
         "  --data-dir DIR      keep the stored settings in DIR\n"
         "  --seed N            seed the random draws\n"
         "  --input-script PATH play the input commands in PATH, from the moment the first level has loaded;\n"
         "                      the run ends with the script, or at --max-time when that is given\n"
         "  --autoplay          let the built-in player answer every stage\n"
         "  --events PATH|-     write one JSON event a line to PATH, or to standard output\n"
         "  --until EVENT       stop after the first event of that name\n"
         "  --max-time SECONDS  stop after this much game time\n"
         "  --frames N          close the window after N frames\n"
         "  --screenshot PATH   save the window's last frame as a PNG\n"
         "  --record DIR        save every frame as DIR/frame_000001.png, frame_000002.png, ..., one for each 1/30 s "
         "of\n"
         "                      game time however long it takes to draw, for any encoder that reads numbered PNGs at "
         "30 fps\n"
         "  --show-hand         draw a hand that mirrors the touches and clicks, for gameplay videos\n"
         "  --hand-follow-mouse keep the hand on screen between touches, following the pointer\n"
         "  --hand-type N       the hand's picture: 1 light, 2 dark, 3 a white glove (higher numbers wrap round)\n"
         "  --hand-shadow       give the hand a shadow\n"
         "  --frame-16x9        outline a 9:16 frame in red\n"
         "  --stats             at exit, print to stderr when the first frame ended after the program started,\n"
         "                      each phase's frame time (p50, p99, max: input, start,\n"
         "                      physics, update, routines, tweens, render, present, end of frame), the heap\n"
         "                      allocations a frame (p50, max), the peak resident memory and the five slowest frames\n"
         "\n"
         "Without a display, SDL_VIDEODRIVER=offscreen draws the window where no one sees it, e.g.\n"
         "  SDL_VIDEODRIVER=offscreen sizewise --frames 300 --screenshot shot.png\n"
         "  SDL_VIDEODRIVER=offscreen sizewise --autoplay --show-hand --hand-follow-mouse --max-time 20 --record "
         "video\n";
}

// Every element is read as an option, so the list must not start with the program's own name,
// which would be refused as unknown. An option given twice keeps its last value, except
// --level-file, which adds to a list.
Options Options::Parse(const std::vector<std::string>& args) {
  Options o;
  bool headless = false;
  bool check = false;
  bool solve = false;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // Takes the next argument and moves the loop past it, so it may be called only once for an
    // option. arg is a reference bound before the step and still names the option in messages. The
    // next argument is taken whatever it looks like: "--events --stats" names a file "--stats" and
    // does not turn the statistics on.
    auto value = [&]() -> const std::string& {
      if (i + 1 >= args.size()) throw UsageError(arg + " needs a value");
      return args[++i];
    };
    // Returns at once, so later arguments are not read and the checks below do not run: "--help
    // --bogus" shows the help, while "--bogus --help" is an error.
    if (arg == "--help" || arg == "-h") {
      o.mode = Mode::Help;
      return o;
    } else if (arg == "--version") {
      o.mode = Mode::Version;
      return o;
    } else if (arg == "--headless") {
      headless = true;
    } else if (arg == "--check") {
      check = true;
    } else if (arg == "--level") {
      // The number of levels is not known before the scene is loaded, so there is no tighter upper
      // limit here.
      o.level = ParseInteger<int>(arg, value(), 0, std::numeric_limits<int>::max());
    } else if (arg == "--stage") {
      // Checked against the level's real number of stages in GameSetup::Start, which throws the
      // same UsageError.
      o.stage = ParseInteger<int>(arg, value(), 0, std::numeric_limits<int>::max());
    } else if (arg == "--solve") {
      solve = true;
    } else if (arg == "--json") {
      o.json = true;
    } else if (arg == "--level-file") {
      o.levelFiles.push_back(value());
    } else if (arg == "--data-dir") {
      o.dataDir = value();
    } else if (arg == "--seed") {
      // The full 32-bit range, 0 included. The field tells a given 0 from no seed, so "--check
      // --seed 0" is refused below although a run without --seed uses 0 as well.
      o.seed = ParseInteger<uint32_t>(arg, value(), 0, std::numeric_limits<uint32_t>::max());
    } else if (arg == "--input-script") {
      o.inputScript = value();
    } else if (arg == "--autoplay") {
      o.autoplay = true;
    } else if (arg == "--events") {
      // A "-" is kept as it is; EventLog takes it as standard output.
      o.eventsPath = value();
    } else if (arg == "--until") {
      o.until = value();
    } else if (arg == "--max-time") {
      o.maxTime = ParsePositiveSeconds(arg, value());
    } else if (arg == "--frames") {
      // At least 1.
      o.frames = ParseInteger<int>(arg, value(), 1, std::numeric_limits<int>::max());
    } else if (arg == "--screenshot") {
      o.screenshot = value();
      // An empty argument still counts as a value for value(), so it is refused here, before a run
      // starts, and not when the picture is due.
      if (o.screenshot->empty()) throw UsageError("--screenshot needs a file name");
    } else if (arg == "--record") {
      o.recordDir = value();
      if (o.recordDir->empty()) throw UsageError("--record needs a folder");
    } else if (arg == "--show-hand") {
      o.showHand = true;
    } else if (arg == "--hand-follow-mouse") {
      o.handFollowMouse = true;
    } else if (arg == "--hand-type") {
      // Starts at 1 and has no upper limit, since higher numbers wrap round.
      o.handType = ParseInteger<int>(arg, value(), 1, std::numeric_limits<int>::max());
    } else if (arg == "--hand-shadow") {
      o.handShadow = true;
    } else if (arg == "--frame-16x9") {
      o.frame16x9 = true;
    } else if (arg == "--stats") {
      o.stats = true;
    } else {
      throw UsageError("unknown option '" + arg + "'");
    }
  }

  // The modes are gathered in separate flags so that two of them can be seen to clash; writing
  // o.mode in the loop would let the last one win unnoticed.
  if (headless && check) throw UsageError("--headless and --check do not go together");
  if (solve && (headless || check)) throw UsageError("--solve runs headless by itself: no --headless or --check");
  if (o.inputScript && o.autoplay) throw UsageError("--input-script and --autoplay do not go together");
  // At most one flag is still set after the checks above, so the order of these tests does not
  // matter. With none set the run has a window.
  o.mode = check ? Mode::Check : solve ? Mode::Solve : headless ? Mode::Headless : Mode::Windowed;
  // Options that act on a game being played. Those with a value count when they were given,
  // whatever the value is.
  const bool runOnly = o.inputScript || o.autoplay || o.eventsPath || o.until || o.maxTime || o.seed;
  const bool hand = o.showHand || o.handFollowMouse || o.handType || o.handShadow || o.frame16x9;
  if (o.mode == Mode::Solve) {
    // The window's options are listed here too, so that --solve gets its own message and not the
    // one about the window below.
    if (runOnly || hand || o.dataDir || o.stage || o.frames || o.screenshot || o.recordDir || o.stats) {
      throw UsageError("--solve takes only --level or --level-file, and --json");
    }
    if (o.level && !o.levelFiles.empty()) throw UsageError("--solve takes --level or --level-file, not both");
  } else if (o.json) {
    throw UsageError("--json goes with --solve");
  }
  // Only --headless and --check can get this far without a window, as --solve has already refused
  // these options; hence the two names in the message.
  if (o.mode != Mode::Windowed && (o.frames || o.screenshot || o.recordDir)) {
    throw UsageError("--frames, --screenshot and --record need the window, not --headless or --check");
  }
  // The check loads files and plays nothing, so options that would have no effect are errors and
  // not ignored. --json and the window's options have been refused by now.
  if (o.mode == Mode::Check && (runOnly || hand || o.level || o.stage || o.dataDir || o.stats)) {
    throw UsageError("--check takes only --level-file");
  }
  return o;
}
