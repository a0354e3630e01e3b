/*
 * Draws lines through `Drawing::DrawLine` and checks the quads that the GUI records for them,
 * without rendering a picture. The fixture opens a GUI pass on its own draw list; `DrawOne` sets a
 * caller's matrix and tint, runs one draw and hands back the new quad, and `Read` turns that quad
 * into a bar with a length, thickness, angle and colour in screen terms. Further tests cover the
 * texture the lines share and a call made while no pass is open. The last test leaves the fixture
 * behind and draws from a component's overlay hook in a full frame of a test world.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "game/aids/Drawing.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Gui.h"
#include "tests/support/TestWorld.h"

namespace {

// What the GUI records for a line, read back in screen terms.
struct Bar {
  glm::vec2 min{0.0f}, max{0.0f};  // the transformed corners' span
  float length = 0.0f;             // how far the unit quad's x side was stretched
  float thickness = 0.0f;          // and its y side
  float degrees = 0.0f;            // the turn of its x side, clockwise on screen
  sw::Color tint;
};

// Takes all four corners through the matrix because, once the quad is turned, any of them may be
// the extreme one.
Bar Read(const sw::GuiDrawList::Quad& quad) {
  Bar bar;
  // The span starts inside out, so the first corner replaces both ends.
  bar.min = glm::vec2(1e9f);
  bar.max = glm::vec2(-1e9f);
  const sw::Rect& r = quad.rect;
  for (const glm::vec2 corner :
       {r.GetMin(), r.GetMax(), glm::vec2(r.x + r.width, r.y), glm::vec2(r.x, r.y + r.height)}) {
    const glm::vec2 p(quad.matrix * glm::vec3(corner, 1.0f));
    bar.min = glm::min(bar.min, p);
    bar.max = glm::max(bar.max, p);
  }
  // The first two columns are where the unit x and y steps land, so their lengths are the stretch
  // along the quad's sides. A 100 px line on a quad 1 wide has a first column 100 long, and 100 *
  // 1 gives the length.
  const glm::vec2 x(quad.matrix[0]), y(quad.matrix[1]);
  bar.length = glm::length(x) * r.width;
  bar.thickness = glm::length(y) * r.height;
  // Screen y grows downwards, which makes a positive angle clockwise. A column of zeros still
  // gives a number here, not NaN.
  bar.degrees = glm::degrees(std::atan2(x.y, x.x));
  bar.tint = quad.tint;
  return bar;
}

// The third component of 1 lets the matrix's translation take part.
glm::vec2 Apply(const glm::mat3& m, glm::vec2 p) { return glm::vec2(m * glm::vec3(p, 1.0f)); }

void ExpectNear(glm::vec2 actual, glm::vec2 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3f);
  EXPECT_NEAR(actual.y, expected.y, 1e-3f);
}

class DrawingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    sw::Gui::BeginPass(list, {1080, 1920});
    // No test passes this colour itself, so a bar that carries it shows that the overload filled
    // it in.
    sw::Gui::SetContentColor(content);
  }
  // Needs an open pass, so a test that ends the pass itself has to begin another before it
  // returns.
  void TearDown() override { sw::Gui::EndPass(); }

  // Draws inside the pass under a caller's own matrix and tint, and checks both are back afterwards.
  const sw::GuiDrawList::Quad& DrawOne(const std::function<void()>& draw) {
    const glm::mat3 callerMatrix(1.0f);
    const sw::Color callerTint{0.9f, 0.8f, 0.7f, 0.6f};
    sw::Gui::SetMatrix(callerMatrix);
    sw::Gui::SetColor(callerTint);
    // Compared as a difference, since a test may draw several times into the same list.
    const size_t before = list.quads.size();
    draw();
    EXPECT_EQ(list.quads.size(), before + 1);
    EXPECT_EQ(sw::Gui::GetMatrix(), callerMatrix);
    EXPECT_EQ(sw::Gui::GetColor(), callerTint);
    // The reference points into the list, and a later draw may move its elements, so read it
    // before drawing again.
    return list.quads.back();
  }

  sw::test::TestWorld world;
  sw::GuiDrawList list;
  const sw::Color content{0.2f, 0.4f, 0.6f, 1.0f};
};

TEST_F(DrawingTest, AHorizontalLineIsABarCentredHalfAPixelBelowItsPoints) {
  const Bar bar = Read(DrawOne([] { Drawing::DrawLine(glm::vec2(10, 10), glm::vec2(110, 10), 10.0f); }));
  ExpectNear(bar.min, {10.0f, 5.5f});
  ExpectNear(bar.max, {110.0f, 15.5f});
  EXPECT_NEAR(bar.degrees, 0.0f, 1e-4f);
}

// The half-pixel shift turns with the bar. Here it points right instead of down, so a 4 px bar on
// x = 10 spans 8.5 to 12.5, centred on 10.5.
TEST_F(DrawingTest, AnUpwardLineTurnsMinusNinetyAndRunsUpFromItsStart) {
  const sw::GuiDrawList::Quad& quad = DrawOne([] { Drawing::DrawLine(glm::vec2(10, 110), glm::vec2(10, 10), 4.0f); });
  const Bar bar = Read(quad);
  EXPECT_NEAR(bar.degrees, -90.0f, 1e-3f);
  ExpectNear(bar.min, {8.5f, 10.0f});
  ExpectNear(bar.max, {12.5f, 110.0f});
  // The quad's near side stays at the start point, its far side lands at the end.
  EXPECT_NEAR(Apply(quad.matrix, {10.0f, 110.5f}).y, 110.0f, 1e-3f);
  // One unit along the quad's x side, from 10 to 11, covers the whole 100 px up the screen.
  EXPECT_NEAR(Apply(quad.matrix, {11.0f, 110.5f}).y, 10.0f, 1e-3f);
}

TEST_F(DrawingTest, ASlopeDownTheScreenTurnsClockwiseAndEndsOnTheSecondPoint) {
  // Width 1: the quad's top edge is the line itself.
  const sw::GuiDrawList::Quad& quad = DrawOne([] { Drawing::DrawLine(glm::vec2(0, 0), glm::vec2(50, 20)); });
  // About 21.8 degrees, positive because the second point lies lower on the screen.
  EXPECT_NEAR(Read(quad).degrees, glm::degrees(std::atan2(20.0f, 50.0f)), 1e-3f);
  ExpectNear(Apply(quad.matrix, {0.0f, 0.0f}), {0.0f, 0.0f});
  ExpectNear(Apply(quad.matrix, {1.0f, 0.0f}), {50.0f, 20.0f});
}

TEST_F(DrawingTest, EqualPointsDrawNothingVisibleAndLeaveTheCallersStateAsItWas) {
  // A quad is still recorded, as `DrawOne` expects one more; it is invisible because its x side
  // has shrunk to nothing.
  const Bar bar = Read(DrawOne([] {
    Drawing::DrawLine(glm::vec2(30, 40), glm::vec2(30, 40), sw::Color{1, 0, 0, 1}, 3.0f);
  }));
  EXPECT_NEAR(bar.length, 0.0f, 1e-6f);
  EXPECT_NEAR(bar.max.x - bar.min.x, 0.0f, 1e-5f);
  // A division by the zero length while building the transform would leave NaN in the matrix and
  // surface here.
  EXPECT_FALSE(std::isnan(bar.degrees));
}

TEST_F(DrawingTest, EveryOverloadFillsInTheContentColourAndAWidthOfOne) {
  // Half transparent, so a lost alpha would fail the comparison too.
  const sw::Color red{1.0f, 0.0f, 0.0f, 0.5f};
  const sw::Rect rect{0.0f, 0.0f, 50.0f, 20.0f};
  const glm::vec2 a(5, 5), b(65, 85);  // 100 px apart
  // A rect stands for the line from its corner to the opposite one: the root of 2500 + 400, about
  // 53.85.
  const float diagonal = std::sqrt(50.0f * 50.0f + 20.0f * 20.0f);
  struct Case {
    std::string name;
    std::function<void()> draw;
    sw::Color tint;
    float width;
    float length;
  };
  const std::vector<Case> cases = {
      {"rect", [&] { Drawing::DrawLine(rect); }, content, 1.0f, diagonal},
      {"rect, colour", [&] { Drawing::DrawLine(rect, red); }, red, 1.0f, diagonal},
      {"rect, width", [&] { Drawing::DrawLine(rect, 6.0f); }, content, 6.0f, diagonal},
      {"rect, colour, width", [&] { Drawing::DrawLine(rect, red, 6.0f); }, red, 6.0f, diagonal},
      {"points", [&] { Drawing::DrawLine(a, b); }, content, 1.0f, 100.0f},
      {"points, colour", [&] { Drawing::DrawLine(a, b, red); }, red, 1.0f, 100.0f},
      {"points, width", [&] { Drawing::DrawLine(a, b, 6.0f); }, content, 6.0f, 100.0f},
      {"points, colour, width", [&] { Drawing::DrawLine(a, b, red, 6.0f); }, red, 6.0f, 100.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Going through `DrawOne` also checks, for each overload, that the caller's matrix and tint
    // come back.
    const Bar bar = Read(DrawOne(c.draw));
    EXPECT_EQ(bar.tint, c.tint);
    EXPECT_NEAR(bar.thickness, c.width, 1e-4f);
    EXPECT_NEAR(bar.length, c.length, 1e-3f);
  }
}

// The line ends at x + width, here 100 - 40 = 60, to the left of its start.
TEST_F(DrawingTest, ARectWithANegativeSizeRunsTheOtherWay) {
  const sw::GuiDrawList::Quad& quad = DrawOne([] { Drawing::DrawLine(sw::Rect{100, 50, -40, 0}); });
  // 180 and -180 are the same turn, and rounding may produce either sign.
  EXPECT_NEAR(std::abs(Read(quad).degrees), 180.0f, 1e-3f);
  ExpectNear(Apply(quad.matrix, {101.0f, 50.0f}), {60.0f, 50.0f});
}

TEST_F(DrawingTest, OneWhiteTextureServesEveryLineAndComesBackAfterItIsDestroyed) {
  Drawing::DrawLine(glm::vec2(0, 0), glm::vec2(10, 0));
  Drawing::DrawLine(glm::vec2(0, 5), glm::vec2(10, 5));
  ASSERT_EQ(list.quads.size(), 2u);
  sw::Texture* first = list.quads[0].texture.Get();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(list.quads[1].texture.Get(), first);
  EXPECT_EQ(Drawing::lineTex.Get(), first);
  EXPECT_EQ(first->GetWidth(), 1);
  EXPECT_EQ(first->GetHeight(), 1);
  EXPECT_EQ(first->GetPixel(0, 0), (sw::Color{1, 1, 1, 1}));
  // Copied while the texture is alive, because `first` must not be read after the destruction
  // below. An id is compared rather than the address, which a new texture could reuse.
  const int firstId = first->GetInstanceID();

  world->DestroyTexture(*first);
  // The static handle turns false once its texture is gone, and the next line then has to make a
  // new one.
  EXPECT_FALSE(Drawing::lineTex);
  Drawing::DrawLine(glm::vec2(0, 0), glm::vec2(10, 0));
  ASSERT_TRUE(Drawing::lineTex);
  EXPECT_NE(Drawing::lineTex->GetInstanceID(), firstId);
  EXPECT_EQ(list.quads.back().texture, Drawing::lineTex);
  EXPECT_EQ(Drawing::lineTex->GetPixel(0, 0), (sw::Color{1, 1, 1, 1}));
}

TEST_F(DrawingTest, OutsideTheOverlayPassItThrowsAndStillRestoresTheCallersState) {
  sw::Gui::EndPass();
  // Neither value is neutral, so a reset to the identity or to white would not pass for a restore.
  const glm::mat3 matrix(2.0f);
  const sw::Color tint{0.1f, 0.2f, 0.3f, 0.4f};
  sw::Gui::SetMatrix(matrix);
  sw::Gui::SetColor(tint);
  EXPECT_THROW(Drawing::DrawLine(glm::vec2(0, 0), glm::vec2(10, 10), sw::Color{1, 0, 0, 1}, 2.0f), std::logic_error);
  EXPECT_EQ(sw::Gui::GetMatrix(), matrix);
  EXPECT_EQ(sw::Gui::GetColor(), tint);
  // Gives `TearDown` a pass to end.
  sw::Gui::BeginPass(list, {1080, 1920});
}

// A line drawn from the overlay hook, as the hand overlay does.
class LineOverlay : public sw::Behaviour {
  SW_TYPE(LineOverlay, sw::Behaviour)
  static void Describe(sw::TypeBuilder<LineOverlay>&) {}
  // Straight down from the corner, which is why the frame test expects 90 degrees and a height of
  // 300.
  void OnOverlayGui() override { Drawing::DrawLine(glm::vec2(0, 0), glm::vec2(0, 300), sw::Color{0, 1, 0, 1}, 2.0f); }
};
SW_DEFINE_TYPE(LineOverlay, "Test.LineOverlay")

TEST(DrawingInTheFrameTest, TheOverlayPassRecordsTheLineUnderTheWorldsTexture) {
  sw::test::TestWorld world;
  world.GetScene().CreateGameObject("overlay").AddComponent<LineOverlay>();
  world.Step();
  // The world's own list, filled by the overlay pass of the step above; no pass is opened by hand
  // here.
  const sw::GuiDrawList& list = world->GetGuiDrawList();
  ASSERT_EQ(list.quads.size(), 1u);
  EXPECT_EQ(list.quads[0].texture, Drawing::lineTex);
  const Bar bar = Read(list.quads[0]);
  EXPECT_NEAR(bar.degrees, 90.0f, 1e-3f);
  EXPECT_NEAR(bar.max.y - bar.min.y, 300.0f, 1e-3f);
  EXPECT_EQ(bar.tint, (sw::Color{0, 1, 0, 1}));
  EXPECT_EQ(world.GetLog().Count(sw::LogLevel::Error), 0);
}

}  // namespace
