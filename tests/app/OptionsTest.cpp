/*
 * Checks how the command line is read and refused, then the event log that a run writes as lines
 * of JSON. The option tests hand Options::Parse a list without the program's name and look at the
 * fields, or expect a UsageError. The event log tests take time and frame from a stepped world,
 * and feed the log both through Write() and through the platform's Log, whose warnings a living
 * EventLog picks up as well.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "app/EventLog.h"
#include "app/Options.h"
#include "app/ScriptedPlay.h"
#include "game/flow/GameEvents.h"
#include "platform/log/Log.h"
#include "platform/reflect/Json.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestWorld.h"

namespace {

TEST(OptionsTest, ReadsAHeadlessRun) {
  // A headless run accepts --level together with --level-file, a pair that --solve refuses further
  // down. Repeated --level-file switches add up in the order given.
  const Options o = Options::Parse({"--headless", "--level", "1", "--level-file", "a.json", "--level-file", "b.json",
                                    "--data-dir", "/tmp/d", "--seed", "7", "--autoplay", "--events", "-", "--until",
                                    "next-stage", "--max-time", "12.5"});
  EXPECT_EQ(o.mode, Options::Mode::Headless);
  EXPECT_EQ(o.level, 1);
  EXPECT_EQ(o.levelFiles, (std::vector<std::string>{"a.json", "b.json"}));
  EXPECT_EQ(o.seed, 7u);
  EXPECT_TRUE(o.autoplay);
  EXPECT_EQ(o.eventsPath, "-");
  EXPECT_EQ(o.until, "next-stage");
  EXPECT_DOUBLE_EQ(*o.maxTime, 12.5);
  EXPECT_EQ(Options::Parse({"--check", "--level-file", "x.json"}).mode, Options::Mode::Check);
  EXPECT_EQ(Options::Parse({}).mode, Options::Mode::Windowed);
}

TEST(OptionsTest, ReadsAWindowedRunWithFramesAndAScreenshot) {
  const Options o = Options::Parse({"--level", "3", "--frames", "120", "--screenshot", "shot.png", "--autoplay"});
  EXPECT_EQ(o.mode, Options::Mode::Windowed);
  EXPECT_TRUE(o.autoplay);
  EXPECT_EQ(o.level, 3);
  EXPECT_EQ(o.frames, 120);
  EXPECT_EQ(o.screenshot, "shot.png");
}

TEST(OptionsTest, ReadsTheHandSwitchesAndARecording) {
  const Options o = Options::Parse({"--autoplay", "--show-hand", "--hand-follow-mouse", "--hand-type", "3",
                                    "--hand-shadow", "--frame-16x9", "--record", "takes/one"});
  EXPECT_TRUE(o.showHand);
  EXPECT_TRUE(o.handFollowMouse);
  EXPECT_EQ(o.handType, 3);
  EXPECT_TRUE(o.handShadow);
  EXPECT_TRUE(o.frame16x9);
  EXPECT_EQ(o.recordDir, "takes/one");
  // The hand type and the recording folder stay empty without their switches, so "not given" can
  // be told from any value.
  const Options plain = Options::Parse({"--headless", "--show-hand"});
  EXPECT_TRUE(plain.showHand) << "the hand's logic runs headless too";
  EXPECT_FALSE(plain.handType);
  EXPECT_FALSE(plain.recordDir);
}

TEST(OptionsTest, RefusesWhatItDoesNotUnderstand) {
  // Missing values, malformed or out-of-range numbers, and switches that do not go together. The
  // seed 4294967296 is 2^32, one more than 32 unsigned bits can hold.
  const std::vector<std::vector<std::string>> bad = {
      {"--bogus"},
      {"--level"},
      {"--headless", "--level", "-1"},
      {"--headless", "--level", "one"},
      {"--headless", "--seed", "4294967296"},
      {"--headless", "--max-time", "0"},
      {"--headless", "--max-time", "nan"},
      {"--headless", "--max-time", "0x10"},
      {"--headless", "--autoplay", "--input-script", "s.txt"},
      {"--headless", "--check"},
      {"--check", "--autoplay"},
      {"--frames", "0"},
      {"--frames", "ten"},
      {"--screenshot", ""},
      {"--headless", "--frames", "5"},
      {"--check", "--screenshot", "shot.png"},
      {"--record"},
      {"--record", ""},
      {"--headless", "--record", "takes"},
      {"--hand-type", "0"},
      {"--hand-type", "two"},
      {"--check", "--show-hand"},
  };
  for (const auto& args : bad) {
    // Some lists hold a single argument, so the second is added to the trace only if there is one.
    SCOPED_TRACE(args.front() + (args.size() > 1 ? " " + args[1] : ""));
    EXPECT_THROW(Options::Parse(args), UsageError);
  }
}

TEST(OptionsTest, ReadsTheMakersChecksAndAStartStage) {
  const Options solve = Options::Parse({"--solve", "--level", "4", "--json"});
  EXPECT_EQ(solve.mode, Options::Mode::Solve);
  EXPECT_EQ(solve.level, 4);
  EXPECT_TRUE(solve.json);
  EXPECT_EQ(Options::Parse({"--solve", "--level-file", "a.json", "--level-file", "b.json"}).levelFiles.size(), 2u);
  // Stages count from 0, so 0 is accepted and -1 refused. A headless or windowed run takes
  // --stage; --solve and --check do not.
  const Options stage = Options::Parse({"--headless", "--level", "1", "--stage", "2"});
  EXPECT_EQ(stage.mode, Options::Mode::Headless);
  EXPECT_EQ(stage.stage, 2);
  EXPECT_EQ(Options::Parse({"--stage", "0"}).stage, 0) << "in a window too";
  // --json belongs to --solve: it is refused alone and with --headless.
  const std::vector<std::vector<std::string>> bad = {
      {"--solve", "--headless"},    {"--solve", "--check"},
      {"--solve", "--autoplay"},    {"--solve", "--level", "1", "--level-file", "a.json"},
      {"--solve", "--stage", "1"},  {"--solve", "--data-dir", "d"},
      {"--solve", "--frames", "3"}, {"--json"},
      {"--headless", "--json"},     {"--stage", "-1"},
      {"--check", "--stage", "1"},
  };
  for (const auto& args : bad) {
    // For the one-argument list 1 % 1 is 0, which repeats the first argument instead of reading
    // past the end; longer lists give index 1.
    SCOPED_TRACE(args.front() + " " + args[1 % args.size()]);
    EXPECT_THROW(Options::Parse(args), UsageError);
  }
}

TEST(EventLogTest, WritesOneJsonObjectALineWithTimeFrameAndLogLines) {
  sw::test::TestWorld world;
  // 90 steps come to t = 1.5 in the lines below, so a step is a sixtieth of a second.
  world.Step(90);
  std::ostringstream out;
  EventLog log(out);
  log.Write("level-loaded", {{"level", 0}, {"name", "Across"}, {"stages", 3}});
  // Nothing here passes the warning to the event log, yet it must appear there as the second of
  // three lines, in its place between the two writes.
  sw::Log::Warning("careful");
  log.Write("stage-ended", {{"stage", 0}, {"isWin", true}});

  std::istringstream lines(out.str());
  std::string line;
  std::vector<sw::Json> events;
  while (std::getline(lines, line)) events.push_back(sw::Json::parse(line));
  ASSERT_EQ(events.size(), 3u);
  // Comparing the dumped text checks the order of the keys too: time, frame and event name first,
  // then the fields as they were given.
  EXPECT_EQ(events[0].dump(), R"({"t":1.5,"frame":90,"event":"level-loaded","level":0,"name":"Across","stages":3})");
  EXPECT_EQ(events[1]["event"], "log");
  EXPECT_EQ(events[1]["severity"], "warning");
  EXPECT_EQ(events[1]["text"], "careful");
}

// The stored settings are read while the world is made: a warning about them comes before any world is running.
TEST(EventLogTest, ALineBeforeTheWorldIsAtTimeZero) {
  // No TestWorld is made here, so there is no clock to ask, and the line must still carry a time
  // and a frame.
  std::ostringstream out;
  EventLog log(out);
  sw::Log::Warning("settings damaged");
  EXPECT_EQ(sw::Json::parse(out.str()).dump(),
            R"({"t":0.0,"frame":0,"event":"log","severity":"warning","text":"settings damaged"})");
}

TEST(EventLogTest, EachLineIsInTheFileAtOnceAndAFailedWriteEndsTheRun) {
  sw::test::TestWorld world;
  sw::TempDir dir("event-log");
  const std::string path = (dir.GetPath() / "events.jsonl").string();
  EventLog log(path);
  log.Write("level-loaded", {{"level", 0}});
  // A second stream reads the file while the log is still open, so the line cannot have been
  // written out by closing it.
  std::ifstream in(path);
  std::string line;
  ASSERT_TRUE(std::getline(in, line)) << "nothing waits in a buffer for an exit that may never come";
  EXPECT_EQ(sw::Json::parse(line)["event"], "level-loaded");
  EXPECT_EQ(log.GetError(), std::nullopt);

  Options options;
  // This device opens normally but refuses each write, so the failure comes with the first event
  // and not when the log is opened.
  options.eventsPath = "/dev/full";
  ScriptedPlay play(options, std::nullopt);
  // Observe comes before the event is emitted, so that the play is already listening when it
  // arrives.
  play.Observe(*world);
  GameEvents::Emit("level-loaded", {{"level", 0}});
  try {
    // The failed write must surface here, at the start of the next frame. Emit stands outside the
    // try, so an exception from it would fail the test.
    play.BeforeFrame(*world, nullptr);
    FAIL() << "went on without its event log";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "cannot write the event log '/dev/full': No space left on device");
  }
}

}  // namespace
