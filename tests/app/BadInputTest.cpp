/*
 * Gives the headless and check runs bad level files, bad input scripts and an event log that
 * cannot be written, all inside the test's own process, and compares the returned status and the
 * captured stderr with what is expected. Each case goes through RunWith, which parses the
 * arguments like a command line and picks the run by the parsed mode. One temporary folder
 * supplies the FIFO, the directory and the data folder for the cases. Two runs outside the table
 * follow: the event log on a full device, and a tiny number that must be accepted.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/HeadlessRun.h"
#include "app/Options.h"
#include "game/GameTypes.h"
#include "tests/support/TempDir.h"

// Every bad file and script a run may be given ends it with the file, the place and what was expected, and exit
// status 2: never a crash, a hang, or a run that idles and calls it a success.
namespace {

// The macro must not end in a slash: parent_path() of "/src/assets" is "/src", but of
// "/src/assets/" it is "/src/assets". The slash at the end lets a case append a bare file name.
const std::string kBad = std::filesystem::path(SIZEWISE_SOURCE_ASSETS).parent_path().string() + "/tests/app/data/bad/";

struct Outcome {
  int status;
  std::string errors;
};

// Parse runs before the capture starts, so a command line it refuses throws out of here and fails
// the test instead of becoming an Outcome.
Outcome RunWith(std::vector<std::string> args, const std::string& dataDir) {
  RegisterGameTypes();  // as main() does
  Options options = Options::Parse(args);
  // Only a headless run is pointed at the temporary data folder; a check run keeps what Parse set.
  if (options.mode == Options::Mode::Headless) options.dataDir = dataDir;
  // GoogleTest allows one stderr capture at a time, so the capture is opened just before the run
  // and read right after it.
  testing::internal::CaptureStderr();
  const int status = options.mode == Options::Mode::Check ? RunCheck(options) : RunHeadless(options);
  return {status, testing::internal::GetCapturedStderr()};
}

TEST(BadInputTest, EndsTheRunWithTheFileThePlaceAndWhatWasExpected) {
  sw::TempDir temp("bad-input");
  const std::string fifo = (temp.GetPath() / "fifo.json").string();
  // Nothing opens the other end of this FIFO, so an ordinary blocking open for reading would wait
  // for ever; the FIFO cases end only if the kind of file is found out first.
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const std::string dir = temp.GetPath().string();
  const std::string plank = std::string(SIZEWISE_SOURCE_ASSETS) + "/templates/wood_plank.json";
  const std::string stagePlank = "$.root.children[0].children[3]";
  // The file at fault must be the last argument of a case, because the loop takes args.back() as
  // the name the message starts with.
  const struct {
    const char* what;
    std::vector<std::string> args;
    std::string message;  // after "<file>: "
  } cases[] = {
      {"a number beyond a double",
       {"--headless", "--level-file", kBad + "number_beyond_double.json"},
       "line 1, column 43: expected a number a double can hold (number overflow parsing '2E606')"},
      {"a scale beyond a float",
       {"--headless", "--level-file", kBad + "scale_beyond_float.json"},
       stagePlank + ".scale[0]: expected a number a float can hold"},
      {"a position beyond a float",
       {"--check", "--level-file", kBad + "position_beyond_float.json"},
       "$.root.children[0].children[0].position[0]: expected a number a float can hold"},
      {"a rotation beyond a float",
       {"--check", "--level-file", kBad + "rotation_beyond_float.json"},
       stagePlank + ".rotation[1]: expected a number a float can hold"},
      {"a deep value before another key",
       {"--headless", "--level-file", kBad + "deep_value_before_key.json"},
       "line 1, column 150: expected arrays and objects nested at most 128 deep"},
      {"deeply nested children",
       {"--headless", "--level-file", kBad + "deep_children.json"},
       "line 1, column 921: expected arrays and objects nested at most 128 deep"},
      {"text after a NUL",
       {"--check", "--level-file", kBad + "nul_then_text.json"},
       "line 1, column 26: expected valid JSON, got a NUL byte"},
      {"a file that is not a level",
       {"--headless", "--level-file", kBad + "not_a_level.json"},
       "$.root.components: a Level component on the root"},
      {"a part given as a level",
       {"--check", "--level-file", plank},
       "$.root.components: a Level component on the root"},
      {"a plank the laser could never rest on",
       {"--headless", "--level-file", kBad + "zero_scale.json"},
       stagePlank + ".components.Wood: expected an object with a scale above 0 on each axis"},
      {"a grow no float holds",
       {"--check", "--level-file", kBad + "max_scale_overflow.json"},
       stagePlank + ".components.Wood.maxScale: expected a factor that leaves a size a float can hold"},
      {"a mirrored plank",
       {"--check", "--level-file", kBad + "negative_scale.json"},
       stagePlank + ".scale: expected a scale of 0 or more on each axis"},
      {"a FIFO for a level", {"--check", "--level-file", fifo}, "$: expected a regular file, got a FIFO"},
      {"a directory for a level", {"--headless", "--level-file", dir}, "$: expected a regular file, got a directory"},
      {"a directory for a script",
       {"--headless", "--input-script", dir},
       "$: expected a regular file, got a directory"},
      {"a FIFO for a script", {"--headless", "--input-script", fifo}, "$: expected a regular file, got a FIFO"},
      {"a look beyond a float",
       {"--headless", "--input-script", kBad + "look_beyond_float.txt"},
       "line 2: look DX DY (numbers from -1e6 to 1e6), got \"look 1e300 0\""},
      {"a hexadecimal wait",
       {"--headless", "--input-script", kBad + "wait_hex.txt"},
       "line 1: wait SECONDS (0 or more), got \"wait 0x10\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const Outcome run = RunWith(c.args, (temp.GetPath() / "data").string());
    EXPECT_EQ(run.status, 2);
    const std::string& file = c.args.back();
    // A search, not a comparison of the whole text, so a run may print more around the message.
    EXPECT_NE(run.errors.find(file + ": " + c.message), std::string::npos) << run.errors;
  }

  // /dev/full opens like any file and fails each write with "No space left on device", so this
  // reaches the write error and not the one for opening.
  const Outcome events = RunWith({"--headless", "--autoplay", "--events", "/dev/full", "--max-time", "1"},
                                 (temp.GetPath() / "data").string());
  EXPECT_EQ(events.status, 2);
  EXPECT_NE(events.errors.find("sizewise: cannot write the event log '/dev/full': No space left on device"),
            std::string::npos)
      << events.errors;

  // 5e-324 rounds to the smallest double above 0. Number parsers may report such a value as a
  // range error just as they do an overflow, so it must not be refused along with 1e400.
  const Outcome tiny =
      RunWith({"--headless", "--input-script", kBad + "wait_tiny.txt"}, (temp.GetPath() / "data").string());
  EXPECT_EQ(tiny.status, 0) << "5e-324 is a number, if a small one: " << tiny.errors;
}

}  // namespace
