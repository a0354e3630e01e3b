/*
 * Checks that an event sink belongs to the world it was set in: events of a nested world do not
 * reach it, and it ends with its own.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/flow/GameEvents.h"
#include "platform/reflect/Json.h"
#include "tests/support/TestWorld.h"

namespace {

TEST(GameEventsTest, TheSinkIsTheWorldsAndEndsWithIt) {
  std::vector<std::string> heard;
  {
    sw::test::TestWorld world;
    GameEvents::SetSink(
        [&](std::string_view event, sw::Json fields) { heard.push_back(std::string(event) + " " + fields.dump()); });
    GameEvents::Emit("first", {{"level", 2}});
    {
      sw::test::TestWorld inner;
      GameEvents::Emit("inner");
    }
    // Heard again once the inner world is gone; without fields it dumps as {}.
    GameEvents::Emit("after");
  }
  sw::test::TestWorld next;
  GameEvents::Emit("next");
  EXPECT_EQ(heard, (std::vector<std::string>{"first {\"level\":2}", "after {}"}));
}

}  // namespace
