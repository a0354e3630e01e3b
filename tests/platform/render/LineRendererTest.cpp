/*
 * Checks that a line's two end points are kept in world space and that bad indices, widths and
 * dash values are refused without altering what was stored. The component is added from code to
 * one object in a fresh world, so whatever a test leaves unset still has its default value.
 */
#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>

#include "platform/render/LineRenderer.h"
#include "platform/scene/Scene.h"
#include "tests/support/TestWorld.h"

namespace sw::test {
namespace {

class LineRendererTest : public ::testing::Test {
 protected:
  TestWorld world;
  // Members are initialised in the order they are declared, so this must stay below world, whose
  // scene creates the object.
  LineRenderer& line = world.GetScene().CreateGameObject("beam").AddComponent<LineRenderer>();
};

TEST_F(LineRendererTest, HoldsTwoWorldPointsWhateverItsTransform) {
  // With the object moved and scaled first, a point handled in local space would come back
  // changed.
  line.GetTransform().SetPosition({5, 5, 5});
  line.GetTransform().SetLocalScale({2, 2, 2});
  EXPECT_EQ(line.GetPositionCount(), 2);
  line.SetPosition(0, {1, 2, 3});
  line.SetPosition(1, {-4, 0, 9});
  EXPECT_EQ(line.GetPosition(0), glm::vec3(1, 2, 3));
  EXPECT_EQ(line.GetPosition(1), glm::vec3(-4, 0, 9));
  line.SetPosition(1, {0, 0, 100});
  EXPECT_EQ(line.GetPosition(0), glm::vec3(1, 2, 3)) << "the other end stays";
  EXPECT_EQ(line.GetPosition(1), glm::vec3(0, 0, 100));
}

TEST_F(LineRendererTest, BadIndicesAndValuesThrowAndChangeNothing) {
  line.SetPosition(0, {1, 1, 1});
  line.SetPosition(1, {2, 2, 2});
  // Valid indices are 0 and 1, so the list takes both neighbours of that range and the far
  // negative end of int.
  for (int index : {-1, 2, 3, std::numeric_limits<int>::min()}) {
    SCOPED_TRACE(index);
    EXPECT_THROW(line.SetPosition(index, {9, 9, 9}), std::out_of_range);
    EXPECT_THROW(line.GetPosition(index), std::out_of_range);
  }
  try {
    line.GetPosition(2);
  } catch (const std::out_of_range& e) {
    EXPECT_STREQ(e.what(), "line position index must be 0 or 1, got 2 on \"beam\"");
  }
  const float nan = std::numeric_limits<float>::quiet_NaN();
  EXPECT_THROW(line.SetPosition(1, {0, nan, 0}), std::invalid_argument);
  EXPECT_THROW(line.SetStartWidth(-0.1f), std::invalid_argument);
  EXPECT_THROW(line.SetEndWidth(nan), std::invalid_argument);
  EXPECT_THROW(line.SetDashLength(-1), std::invalid_argument);
  EXPECT_THROW(line.SetDashSpeed(std::numeric_limits<float>::infinity()), std::invalid_argument);
  EXPECT_EQ(line.GetPosition(0), glm::vec3(1, 1, 1));
  EXPECT_EQ(line.GetPosition(1), glm::vec3(2, 2, 2));
  // No setter has succeeded on these four, so they must still hold their defaults; a value stored
  // before its check would show here.
  EXPECT_EQ(line.GetStartWidth(), 0.1f);
  EXPECT_EQ(line.GetEndWidth(), 0.1f);
  EXPECT_EQ(line.GetDashLength(), 0.0f);
  EXPECT_EQ(line.GetDashSpeed(), 0.0f);
  line.SetDashSpeed(-2);
  EXPECT_EQ(line.GetDashSpeed(), -2.0f) << "backwards scrolling is allowed";
}

}  // namespace
}  // namespace sw::test
