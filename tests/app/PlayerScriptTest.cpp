/*
 * Parses player scripts from text alone, with no world, and checks that a good script passes and
 * that each bad line is refused with its file, its line number and the form that was expected.
 */
#include <gtest/gtest.h>

#include "app/PlayerScript.h"
#include "platform/reflect/LoadError.h"

namespace {

TEST(PlayerScriptTest, ReadsEveryCommandAndRefusesBadLinesWithTheirNumber) {
  // Besides the commands, this covers comments, a blank line, a look of 1e6, which is the limit
  // itself, and numbers written as +1e6 and -.5.
  EXPECT_NO_THROW(
      PlayerScript::Parse("# a comment\nwait 0.5\naim plank0   # trailing\ngrow\nshrink\n"
                          "button up\nbutton down\nclick Retry\nlook 3 -2\nkey f1\n\nwait 5e-324\nlook +1e6 -.5\n",
                          "good.txt"));
  const std::pair<const char*, const char*> bad[] = {
      {"wait", "wait SECONDS"},
      {"wait -1", "wait SECONDS"},
      {"wait soon", "wait SECONDS"},
      {"aim", "aim ID"},
      {"grow 2", "grow with"},
      {"button left", "button up or"},
      {"look 1", "look DX DY"},
      {"jump", "one of wait"},
      {"key", "key NAME"},
      {"key hyperspace", "key NAME"},
      // Numbers are decimal, and a look stays far inside what the view's float arithmetic holds.
      {"wait 0x10", "wait SECONDS"},
      {"wait inf", "wait SECONDS"},
      {"wait 1e400", "wait SECONDS"},
      {"look 1e300 0", "look DX DY (numbers from -1e6 to 1e6)"},
      {"look 0 -1.5e6", "look DX DY"},
      {"look nan 0", "look DX DY"},
  };
  for (const auto& [line, expected] : bad) {
    SCOPED_TRACE(line);
    try {
      PlayerScript::Parse(std::string("wait 1\n") + line + "\n", "bad.txt");
      // This records the failure without leaving the loop, so the remaining lines are still tried.
      ADD_FAILURE() << "accepted";
    } catch (const sw::LoadError& e) {
      EXPECT_EQ(e.GetFile(), "bad.txt");
      EXPECT_EQ(e.GetPath(), "line 2");
      EXPECT_NE(e.GetExpected().find(expected), std::string::npos) << e.what();
    }
  }
}

}  // namespace
