/*
 * Sends lines through Log and checks who receives them: the innermost live LogCapture takes a
 * line, while a LogListener hears it whichever capture is active, except for a line logged from
 * inside its own callback.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/log/Log.h"

namespace sw {
namespace {

TEST(LogTest, CapturesNestAndListenersHearEveryLine) {
  // Declared before the listener, whose callback refers to it, so that it is destroyed after the
  // listener.
  std::vector<std::string> heard;
  LogListener listener([&](LogLevel level, std::string_view text) {
    heard.push_back(std::string(Log::LevelName(level)) + ":" + std::string(text));
    if (text == "loop") Log::Error("said by the listener");  // not told again
  });
  LogCapture outer;
  {
    LogCapture inner;
    Log::Warning("w");
    EXPECT_EQ(inner.Count(LogLevel::Warning, "w"), 1);
  }
  Log::Info("i");
  Log::Error("loop");
  EXPECT_EQ(outer.Lines().size(), 3u) << "the inner capture took the warning; the listener's own line is captured";
  EXPECT_EQ(outer.Count(LogLevel::Info, "i"), 1);
  EXPECT_EQ(heard, (std::vector<std::string>{"warning:w", "info:i", "error:loop"}));
}

}  // namespace
}  // namespace sw
