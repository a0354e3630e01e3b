/*
 * Checks how UI elements turn anchors, offsets, pivots and scales into pixel rectangles, and how
 * screen points map back into an element's local units. Each test builds a small tree under a
 * canvas with the fixture's helpers, then compares computed rectangles with numbers worked out by
 * hand. Rectangles are x, y, width and height, with y growing upwards from the lower-left corner.
 * Tests that never set a screen size count on the fixture starting at 1080 x 1920, where one
 * canvas unit is one pixel.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "tests/platform/ui/UiFixture.h"

namespace sw::test {
namespace {

class RectTransformTest : public UiFixture {};

// Apart from the scale, the expected values are in pixels. At 720 x 1280 the scale is 1280 / 1920
// = 2/3, so the button's left edge, 1080 - 40 - 200 = 840 units, lands at 560 pixels.
struct ScreenCase {
  int width;
  int height;
  float scale;          // expected pixels per canvas unit
  Rect topRightButton;  // 200 x 100 units, pivot at its top right, 40 units in from the top-right corner
  Rect stretchedBar;    // full width less 20 units each side, 300 units tall, on the bottom edge
  Rect child;           // 50 x 50 units at the bar's centre, scaled 2x by the bar's transform
};

// The layout matches the screen height; a landscape window gets a canvas wider than the reference.
const ScreenCase kScreens[] = {
    {1080, 1920, 1.0f, {840, 1780, 200, 100}, {20, 0, 1040, 300}, {490, 250, 100, 100}},
    {720,
     1280,
     2.0f / 3.0f,
     {560, 1186.667f, 133.333f, 66.667f},
     {13.333f, 0, 693.333f, 200},
     {326.667f, 166.667f, 66.667f, 66.667f}},
    {1920,
     1080,
     0.5625f,
     {1785, 1001.25f, 112.5f, 56.25f},
     {11.25f, 0, 1897.5f, 168.75f},
     {931.875f, 140.625f, 56.25f, 56.25f}},
};

TEST_F(RectTransformTest, ElementsLayOutInPixelsAtEachScreenSize) {
  GameObject& canvas = MakeCanvas("Canvas");
  GameObject& button = MakeElement("Button", canvas, {1, 1}, {-40, -40}, {200, 100}, {1, 1});
  GameObject& bar = MakeElement("Bar", canvas, {0, 0}, {0, 0}, {-40, 300}, {0.5f, 0});
  RectTransform& barRect = *bar.GetComponent<RectTransform>();
  // With the anchors spread across the canvas width, the size of -40 is added to that span: 1080 -
  // 40 = 1040 units.
  barRect.SetAnchorMax({1, 0});
  bar.GetTransform().SetLocalScale({2, 2, 1});
  GameObject& child = MakeElement("Child", bar, {0.5f, 0.5f}, {0, 0}, {50, 50});

  // The same objects are kept for all the sizes, so the layout has to follow each screen change
  // and not hold on to earlier results.
  for (const ScreenCase& c : kScreens) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    SetScreen(c.width, c.height);
    const Canvas& cv = *canvas.GetComponent<Canvas>();
    EXPECT_NEAR(cv.GetScaleFactor(), c.scale, 1e-5f);
    ExpectRect(cv.GetPixelRect(), {0, 0, static_cast<float>(c.width), static_cast<float>(c.height)});
    ExpectRect(ScreenRect(button), c.topRightButton);
    // The bar's own scale of 2 applies about its pivot (bottom centre) to it and its child.
    bar.GetTransform().SetLocalScale({1, 1, 1});
    ExpectRect(ScreenRect(bar), c.stretchedBar);
    // The child is measured with the scale back at 2. On the first screen the bar's centre (540,
    // 150) moves to (540, 300) about the bottom-centre pivot, and the child's 50 units become 100
    // pixels, so it starts at (490, 250).
    bar.GetTransform().SetLocalScale({2, 2, 1});
    ExpectRect(ScreenRect(child), c.child);
  }
}

TEST_F(RectTransformTest, ScreenPointsConvertToLocalPointsAboutThePivot) {
  SetScreen(720, 1280);
  GameObject& canvas = MakeCanvas("Canvas");
  GameObject& panel = MakeElement("Panel", canvas, {0.5f, 0.5f}, {100, 0}, {400, 200}, {0, 0});
  panel.GetTransform().SetLocalPosition({0, 60, 0});  // a slide moves it on top of its layout
  const RectTransform& rect = *panel.GetComponent<RectTransform>();
  // The local rectangle is measured from the pivot and ignores the slide; with the pivot at the
  // lower-left corner it starts at zero.
  ExpectRect(rect.GetRect(), {0, 0, 400, 200});

  // The pivot (bottom-left) sits at canvas (540 + 100, 960 + 60) = pixels (426.667, 680).
  glm::vec2 local{-1.0f};
  ASSERT_TRUE(RectTransform::ScreenPointToLocalPointInRectangle(rect, {426.667f + 20.0f, 680.0f + 40.0f}, local));
  // Pixels are divided by the scale of 2/3, so 20 and 40 pixels from the pivot become 30 and 60
  // units.
  EXPECT_NEAR(local.x, 30.0f, 1e-2f);
  EXPECT_NEAR(local.y, 60.0f, 1e-2f);

  // The panel covers x from 426.667 to 693.333 and y from 680 to 813.333 pixels, so these points
  // fall just either side of its edges.
  const struct {
    glm::vec2 point;
    bool inside;
  } cases[] = {{{427, 681}, true}, {{426, 681}, false}, {{693, 813}, true}, {{694, 813}, false}, {{500, 814}, false}};
  for (const auto& c : cases) {
    EXPECT_EQ(RectTransform::RectangleContainsScreenPoint(rect, c.point), c.inside) << c.point.x << ", " << c.point.y;
  }

  // A zero scale flattens the panel and cannot be inverted, so the conversion reports failure.
  panel.GetTransform().SetLocalScale({0, 1, 1});
  EXPECT_FALSE(RectTransform::ScreenPointToLocalPointInRectangle(rect, {430, 700}, local));
}

TEST_F(RectTransformTest, NestedCanvasIsLaidOutInItsParentAndElementsOutsideACanvasAreRefused) {
  GameObject& canvas = MakeCanvas("Canvas");
  GameObject& inner = MakeElement("Inner", canvas, {0, 0}, {100, 200}, {300, 400}, {0, 0});
  // A nested canvas keeps the rectangle its parent gives it. The dot is centred on its upper-right
  // corner, (400, 600), and so starts at (395, 595).
  inner.AddComponent<Canvas>().SetSortingOrder(5);
  GameObject& dot = MakeElement("Dot", inner, {1, 1}, {0, 0}, {10, 10});
  ExpectRect(inner.GetComponent<Canvas>()->GetPixelRect(), {100, 200, 300, 400});
  ExpectRect(ScreenRect(dot), {395, 595, 10, 10});
  EXPECT_FALSE(inner.GetComponent<Canvas>()->IsRootCanvas());

  GameObject& stray = scene.CreateGameObject("Stray");
  RectTransform& strayRect = stray.AddComponent<RectTransform>();
  EXPECT_EQ(strayRect.GetCanvas(), nullptr);
  try {
    // Without a canvas there are no pixels to measure in, so asking for the rectangle throws,
    // while the canvas lookup gives null and the hit test below just answers false.
    strayRect.GetScreenRect();
    ADD_FAILURE() << "expected a logic_error";
  } catch (const std::logic_error& e) {
    EXPECT_STREQ(e.what(), "\"Stray\" is under no Canvas");
  }
  EXPECT_FALSE(RectTransform::RectangleContainsScreenPoint(strayRect, {0, 0}));
}

TEST_F(RectTransformTest, OffsetsMoveOneCornerEach) {
  GameObject& canvas = MakeCanvas("Canvas");
  GameObject& element = MakeElement("Element", canvas, {0.5f, 0.5f}, {10, 20}, {100, 40}, {0.25f, 0.75f});
  RectTransform& rect = *element.GetComponent<RectTransform>();
  // The corners follow from position, size and pivot: 10 - 0.25 * 100 = -15 and 20 - 0.75 * 40 =
  // -10 for the lower left, then the size is added for the upper right.
  EXPECT_EQ(rect.GetOffsetMin(), glm::vec2(-15, -10));
  EXPECT_EQ(rect.GetOffsetMax(), glm::vec2(85, 30));
  ExpectRect(ScreenRect(element), {525, 950, 100, 40});

  // Moving one corner has to change both size and anchored position, or the opposite corner would
  // drift. Here the size becomes 120 x 50 and the upper right stays at (85, 30).
  rect.SetOffsetMin({-35, -20});
  ExpectRect(ScreenRect(element), {505, 940, 120, 50});
  rect.SetOffsetMax({95, 30});
  ExpectRect(ScreenRect(element), {505, 940, 130, 50});
  EXPECT_EQ(rect.GetOffsetMin(), glm::vec2(-35, -20));
  EXPECT_EQ(rect.GetOffsetMax(), glm::vec2(95, 30));
}

// A 400 x 400 frame scaled 2x about its centre at canvas (640, 960), and a 20 x 10 dot 50 units in from the
// frame's lower-left corner, its pivot at its own lower left.
TEST_F(RectTransformTest, ThePivotCanBePlacedOnScreenAndBoundsSeenFromAnotherElement) {
  GameObject& canvas = MakeCanvas("Canvas");
  GameObject& frame = MakeElement("Frame", canvas, {0.5f, 0.5f}, {100, 0}, {400, 400});
  frame.GetTransform().SetLocalScale({2, 2, 1});
  GameObject& dot = MakeElement("Dot", frame, {0, 0}, {50, 50}, {20, 10}, {0, 0});
  GameObject& other = MakeElement("Other", canvas, {0.5f, 0.5f}, {0, 0}, {100, 100});
  RectTransform& dotRect = *dot.GetComponent<RectTransform>();
  ExpectRect(ScreenRect(dot), {340, 660, 40, 20});
  EXPECT_NEAR(glm::distance(dotRect.GetPivotScreenPosition(), glm::vec2(340, 660)), 0.0f, 1e-3f);

  ExpectRect(dotRect.GetBoundsIn(*frame.GetComponent<RectTransform>()), {-150, -150, 20, 10});
  // Bounds are in the other element's units about its pivot. That pivot is at (540, 960), so the
  // dot at (340, 660) is seen at (-200, -300), with the frame's doubling included in its size.
  ExpectRect(dotRect.GetBoundsIn(*other.GetComponent<RectTransform>()), {-200, -300, 40, 20});
  ExpectRect(frame.GetComponent<RectTransform>()->GetBoundsIn(dotRect), {-50, -50, 400, 400});

  // The dot moves 360 pixels to the right, which is 180 units inside a frame scaled by 2. The move
  // goes into the local position and leaves the anchored layout alone.
  dotRect.SetPivotScreenPosition({700, 1000});
  ExpectRect(ScreenRect(dot), {700, 1000, 40, 20});
  EXPECT_EQ(dotRect.GetAnchoredPosition(), glm::vec2(50, 50)) << "moved by its transform";
  EXPECT_NEAR(dot.GetTransform().GetLocalPosition().x, 180.0f, 1e-3f) << "half the screen distance, in the frame";

  other.GetTransform().SetLocalScale({0, 1, 1});
  // An element flattened to zero width has no usable local space, so the answer is an empty
  // rectangle and not infinite values.
  ExpectRect(dotRect.GetBoundsIn(*other.GetComponent<RectTransform>()), {0, 0, 0, 0});
  RectTransform& canvasRect = canvas.AddComponent<RectTransform>();
  canvasRect.SetPivotScreenPosition({10, 10});
  EXPECT_EQ(canvas.GetTransform().GetLocalPosition(), glm::vec3(0)) << "a root canvas covers the screen and stays";
}

}  // namespace
}  // namespace sw::test
