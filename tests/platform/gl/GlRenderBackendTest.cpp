/*
 * Renders small scenes with the real GL backend and judges them by reading pixels back from the
 * finished frame. The fixture opens a window, builds a world on it and hands the backend over to
 * that world, keeping a plain pointer for the frame probe. Most tests place a camera and a few
 * blocks, step the world once or more to draw, and compare colours at points projected through the
 * camera. The GUI test skips the scene and calls the backend's frame functions itself. Comparisons
 * use ratios or small tolerances, since shading and tone curves change the exact values.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/mat3x3.hpp>

#include "platform/fx/ParticleSystem.h"
#include "platform/gl/GlRenderBackend.h"
#include "platform/loop/Window.h"
#include "platform/render/Atmosphere.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Texture.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/GuiDrawList.h"
#include "tests/platform/render/FrameProbe.h"
#include "tests/support/TestWorld.h"

namespace sw::test {
namespace {

// Scenes built in code, drawn by the GLES 3 backend on a hidden 540 x 960 window.
class GlRenderBackendTest : public ::testing::Test {
 protected:
  void SetUp() override {
    window = OpenTestWindow();
    // A fatal check: the backend below dereferences the window, so set-up must stop here when none
    // could be opened.
    ASSERT_NE(window, nullptr);
    world = std::make_unique<TestWorld>();
    auto owned = std::make_unique<GlRenderBackend>(*window);
    // The plain pointer is taken before ownership moves to the world. It stays usable for as long
    // as the world keeps this backend.
    frame.backend = owned.get();
    // Asked for before the first frame, because the tests read their pixels after the frame has
    // been drawn.
    frame.backend->SetKeepPixels(true);
    (*world)->SetRenderBackend(std::move(owned));
  }
  void TearDown() override {
    world.reset();  // the backend goes before its window
    window.reset();
  }

  Scene& GetScene() { return world->GetScene(); }
  Camera& Eye(glm::vec3 position, glm::vec3 target) {
    GameObject& eye = GetScene().CreateGameObject("Eye");
    eye.SetTag(Camera::kMainCameraTag);
    eye.GetTransform().SetPosition(position);
    eye.GetTransform().LookAt(target);
    return eye.AddComponent<Camera>();
  }
  Light& Sun(glm::vec3 forward, bool shadows) {
    GameObject& sun = GetScene().CreateGameObject("Sun");
    // The new object stands at the origin, so looking at the point `forward` turns the light along
    // that direction.
    sun.GetTransform().LookAt(forward);
    Light& light = sun.AddComponent<Light>();
    light.SetShadows(shadows);
    return light;
  }
  MeshRenderer& Block(glm::vec3 position, glm::vec3 scale, Color color) {
    GameObject& block = GetScene().CreateGameObject("Block");
    block.GetTransform().SetPosition(position);
    block.GetTransform().SetLocalScale(scale);
    MeshRenderer& renderer = block.AddComponent<MeshRenderer>();
    Material material;
    material.color = color;
    renderer.SetMaterial(material);
    return renderer;
  }
  // A dark wall across the view, so that what is drawn over it stands out.
  void Backdrop() { Block({0, 1, 8}, {30, 20, 1}, {0.08f, 0.08f, 0.08f, 1}); }

  // Declared before the world, so that even without TearDown the members would be destroyed in the
  // right order: the world and its backend first, the window last.
  std::unique_ptr<Window> window;
  std::unique_ptr<TestWorld> world;
  FrameProbe frame;
};

TEST_F(GlRenderBackendTest, TheFaceTurnedToTheLightIsTheBrighterOne) {
  const Camera& eye = Eye({0, 3, -4}, {0, 0.5f, 0});
  Block({0, 0.5f, 0}, glm::vec3(1.5f), {0.7f, 0.7f, 0.7f, 1});
  Light& sun = Sun({0, -0.6f, -0.8f}, false);  // from behind the block: lights its top, not the face toward us
  // The block is a 1.5 m cube centred at y = 0.5, so its top lies at 0.5 + 0.75 = 1.25 and its
  // near face at z = -0.75.
  const glm::vec3 top(0, 1.25f, 0), front(0, 0.5f, -0.75f);

  world->Step();
  frame.Keep("light-top.png");
  const float topLit = FrameProbe::Luma(frame.PixelAt(eye, top));
  const float frontLit = FrameProbe::Luma(frame.PixelAt(eye, front));
  EXPECT_GT(topLit, frontLit * 1.5f) << "top " << topLit << ", front " << frontLit;

  // The target is given relative to the sun's position, which makes the added vector the light's
  // direction. It is nearly level, so it meets the front almost head on and only grazes the top.
  sun.GetTransform().LookAt(sun.GetTransform().GetPosition() + glm::vec3(0, -0.2f, 1));  // now from behind us
  world->Step();
  frame.Keep("light-front.png");
  const float topNow = FrameProbe::Luma(frame.PixelAt(eye, top));
  const float frontNow = FrameProbe::Luma(frame.PixelAt(eye, front));
  EXPECT_GT(frontNow, topNow * 1.2f) << "top " << topNow << ", front " << frontNow;
  // Also compares the front with itself in the earlier frame, so a top that merely got darker
  // would not be enough to pass.
  EXPECT_GT(frontNow, frontLit * 1.5f);
}

TEST_F(GlRenderBackendTest, AFloatingBoxShadowsTheGroundWhereTheLightSaysOnlyWhenItCasts) {
  const Camera& eye = Eye({0, 4, -6}, {0, 0, 3});
  // One metre thick and centred at -0.5, which puts the ground's surface at y = 0.
  Block({0, -0.5f, 0}, {20, 1, 20}, {0.6f, 0.6f, 0.6f, 1});
  const glm::vec3 boxAt(0, 1.5f, 2);
  MeshRenderer& box = Block(boxAt, glm::vec3(1.0f), {0.8f, 0.5f, 0.3f, 1});
  const glm::vec3 forward = glm::normalize(glm::vec3(0, -1, 0.35f));
  Light& sun = Sun(forward, true);
  // The box is 1.5 m up and the light moves 0.35 m in z for each metre down, so the point is at z
  // = 2 + 1.5 × 0.35 = 2.525.
  const glm::vec3 under = boxAt + forward * (boxAt.y / -forward.y);  // where the light through the box meets y = 0
  // The box is 1 m wide and the light has no sideways part, so a point 3 m to the side is outside
  // its shadow.
  const glm::vec3 aside = under + glm::vec3(3, 0, 0);

  struct Case {
    const char* name;
    bool shadows;
    bool casts;
    bool dark;
  };
  // The light's setting and the box's setting must both be on for a shadow; the second and third
  // cases turn off one of them each.
  for (const Case& c : {Case{"casting", true, true, true}, Case{"light-without-shadows", false, true, false},
                        Case{"box-not-casting", true, false, false}}) {
    SCOPED_TRACE(c.name);
    sun.SetShadows(c.shadows);
    box.SetCastShadows(c.casts);
    world->Step();
    frame.Keep(std::string("shadow-") + c.name + ".png");
    const float shaded = FrameProbe::Luma(frame.PixelAt(eye, under));
    const float lit = FrameProbe::Luma(frame.PixelAt(eye, aside));
    if (c.dark) {
      EXPECT_LT(shaded, lit * 0.7f) << "under the box " << shaded << ", beside it " << lit;
    } else {
      // Allows a tenth of difference, since two places on the ground need not be shaded exactly
      // alike even without a shadow.
      EXPECT_GT(shaded, lit * 0.9f) << "under the box " << shaded << ", beside it " << lit;
    }
  }
}

TEST_F(GlRenderBackendTest, ABeamGlowsAndItsDashesScrollAlongIt) {
  const Camera& eye = Eye({0, 1, -2}, {0, 1, 3});
  Backdrop();
  LineRenderer& beam = GetScene().CreateGameObject("Beam").AddComponent<LineRenderer>();
  const glm::vec3 from(-2, 1, 3), to(2, 1, 3);
  beam.SetPosition(0, from);
  beam.SetPosition(1, to);
  beam.SetStartWidth(0.08f);
  beam.SetEndWidth(0.08f);
  beam.SetColor({1, 0.3f, 0.2f, 1});

  world->Step();
  frame.Keep("beam-solid.png");
  // Taken 0.6 m above the beam, as a measure of the wall behind it without the glow.
  const glm::vec3 backdrop = frame.PixelAt(eye, {0, 1.6f, 3});
  const glm::vec3 core = frame.PixelAt(eye, {0, 1, 3});
  EXPECT_GT(core.x, 0.9f) << "a hot core";
  // The beam's own green is just 0.3, so green well above the wall shows that the core is drawn
  // towards white.
  EXPECT_GT(core.y, backdrop.y + 0.3f) << "whiter than its colour";
  // The beam is 0.08 m wide, so its edge is 0.04 m from the middle. This sample is 1 cm beyond it,
  // where only the glow reaches.
  const glm::vec3 glow = frame.PixelAt(eye, {0, 1.05f, 3});
  EXPECT_GT(glow.x, backdrop.x + 0.1f) << "a glow around the core";
  EXPECT_GT(glow.x, glow.z) << "in the beam's colour";

  beam.SetDashLength(0.25f);
  beam.SetDashSpeed(2.0f);
  // Along the middle of the beam: which samples are lit, frame after frame.
  const auto lit = [&] {
    std::vector<bool> on;
    for (int i = 0; i <= 48; ++i) {
      // Takes 49 points over the middle half of the beam, x from -1 to 1, away from its ends. They
      // are about 4 cm apart, so a dash of 0.25 m covers around six of them.
      const glm::vec3 p = glm::mix(from, to, 0.25f + 0.5f * static_cast<float>(i) / 48.0f);
      // The margin is wide enough that faint light in a gap does not count as a dash.
      on.push_back(frame.PixelAt(eye, p).x > backdrop.x + 0.4f);
    }
    return on;
  };
  world->Step();
  frame.Keep("beam-dashed.png");
  const std::vector<bool> before = lit();
  const auto count = [](const std::vector<bool>& v) { return std::count(v.begin(), v.end(), true); };
  // Between a quarter and three quarters of the samples must be lit. A solid beam would light too
  // many and a missing one too few.
  EXPECT_GT(count(before), 12) << "dashes";
  EXPECT_LT(count(before), 36) << "and gaps";
  world->Step(7);  // 0.12 s: the pattern moves a quarter of a dash and a gap
  // Compares the whole pattern, not the number lit, which can stay the same while the dashes move.
  EXPECT_NE(lit(), before) << "the dashes scroll";
}

TEST_F(GlRenderBackendTest, AParticleIsARoundSpriteOfItsColour) {
  const Camera& eye = Eye({0, 1, -2}, {0, 1, 3});
  Backdrop();
  GameObject& emitter = GetScene().CreateGameObject("Emitter");
  emitter.GetTransform().SetPosition({0, 1, 3});
  ParticleSystem& particles = emitter.AddComponent<ParticleSystem>();
  particles.SetStartSpeed(0);
  particles.SetRateOverTime(0);
  // With no rate and no speed, this single particle is the whole effect and stays at the emitter.
  // Its lifetime of 10 s far outlasts the ten steps.
  particles.SetBurstCount(1);
  particles.SetStartLifetime(10);
  particles.SetStartSize(1);
  particles.SetStartColor({0.2f, 0.45f, 1, 1});
  particles.Play();

  world->Step(10);
  frame.Keep("particle.png");
  // Makes sure that exactly one particle was drawn before its colours are judged.
  ASSERT_EQ(frame.backend->GetFrameStats().particles, 1);
  const glm::vec3 centre = frame.PixelAt(eye, {0, 1, 3});
  EXPECT_GT(centre.z, 0.8f);
  EXPECT_LT(centre.x, 0.35f);
  // The sprite is 1 m across. This point is 0.45 m off on both axes, inside the half width of 0.5,
  // but about 0.64 m from the centre.
  const glm::vec3 corner = frame.PixelAt(eye, {0.45f, 1.45f, 3});  // inside the quad, outside the circle
  const glm::vec3 backdrop = frame.PixelAt(eye, {0, 2.5f, 3});
  EXPECT_LT(glm::distance(corner, backdrop), 0.05f);
}

TEST_F(GlRenderBackendTest, AParticleUnderACanvasIsDrawnOverTheViewNotInIt) {
  // The returned camera is not needed for projecting points here, but the scene still needs one
  // for its 3D view.
  Eye({0, 1, -2}, {0, 1, 3});
  Backdrop();
  GameObject& canvas = GetScene().CreateGameObject("Canvas");
  canvas.AddComponent<Canvas>();
  // Being a child of the canvas is what makes the emitter's position and particle size count in
  // layout units instead of metres.
  GameObject& emitter = GetScene().CreateGameObject("Click", &canvas.GetTransform());
  emitter.GetTransform().SetPosition({540, 960, 0});  // the middle of the 1080 x 1920 layout
  ParticleSystem& particles = emitter.AddComponent<ParticleSystem>();
  particles.SetStartSpeed(0);
  particles.SetRateOverTime(0);
  particles.SetBurstCount(1);
  particles.SetStartLifetime(10);
  particles.SetStartSize(100);
  particles.SetStartColor({1, 0.3f, 0.1f, 1});
  particles.Play();

  world->Step(10);
  frame.Keep("canvas-particle.png");
  EXPECT_EQ(frame.backend->GetFrameStats().particles, 0) << "not in the 3D pass";
  // The window is half the layout's size in both directions, so (540, 960) in the layout becomes
  // pixel (270, 480).
  const glm::vec3 centre = frame.Pixel(270, 480);
  EXPECT_GT(centre.x, 0.9f);
  EXPECT_LT(centre.z, 0.2f);
  // Half of 50 px is 25, so a point 30 px to the side is just outside the sprite.
  EXPECT_LT(frame.Pixel(270 + 30, 480).x, 0.2f) << "50 px across: 100 units on a screen half the layout's size";
}

TEST_F(GlRenderBackendTest, TheGuiPassDrawsQuadsInScreenPixelsFromTheTopLeft) {
  // Two texels side by side, red on the left and blue on the right, so a colour tells which half
  // was sampled.
  Texture& picture = (*world)->CreateTexture("two", 2, 1);
  picture.SetPixel(0, 0, {1, 0, 0, 1});
  picture.SetPixel(1, 0, {0, 0, 1, 1});
  // As a font page keeps its glyphs: one byte a texel, rows of an odd length.
  Texture coverage("coverage", 3, 1, TextureFormat::WhiteAlpha);
  // Only the third texel is covered. The colour given is black, yet a covered quad must show its
  // tint, because this format keeps coverage alone.
  coverage.SetPixel(2, 0, {0, 0, 0, 1});
  // Draws one quad in a frame of its own by calling the backend directly, without stepping the
  // world.
  const auto draw = [&](const GuiDrawList::Quad& quad) {
    GuiDrawList list;
    list.quads = {quad};
    frame.backend->BeginFrame();
    frame.backend->DrawGui(list);
    frame.backend->EndFrame();
  };
  glm::mat3 moved(1.0f);
  // glm stores matrices by column, so the third column holds the shift: 200 px to the right. The
  // box then spans x from 210 to 310, and the case looks at 260.
  moved[2] = glm::vec3(200, 0, 1);
  const glm::vec3 clear = [&] {
    // A default quad leaves the background at this point, and its colour is the reference for
    // places where nothing should be drawn.
    draw({});
    return frame.Pixel(300, 500);
  }();

  struct Case {
    const char* name;
    GuiDrawList::Quad quad;
    glm::ivec2 inside;
    glm::vec3 expected;
  };
  const Rect box{10, 20, 100, 50};  // px from the top-left
  // The third entry of a quad is the part of the texture used, as left, top, width and height in
  // fractions. {0.5, 0, 0.5, 1} is the right half, hence blue. The tint multiplies the texture:
  // red times (0, 1, 1) is black. A tint with alpha 0.5 lands half way between the background and
  // white.
  const Case cases[] = {
      {"plain", {glm::mat3(1.0f), box, {0, 0, 1, 1}, {1, 0.5f, 0, 1}, nullptr}, {60, 45}, {1, 0.5f, 0}},
      {"right half of the texture",
       {glm::mat3(1.0f), box, {0.5f, 0, 0.5f, 1}, {1, 1, 1, 1}, &picture},
       {60, 45},
       {0, 0, 1}},
      {"tinted", {glm::mat3(1.0f), box, {0, 0, 0.5f, 1}, {0, 1, 1, 1}, &picture}, {60, 45}, {0, 0, 0}},
      {"moved by its matrix", {moved, box, {0, 0, 1, 1}, {0, 1, 0, 1}, nullptr}, {260, 45}, {0, 1, 0}},
      {"covered: the tint",
       {glm::mat3(1.0f), box, {2 / 3.0f, 0, 1 / 3.0f, 1}, {0, 1, 1, 1}, &coverage},
       {60, 45},
       {0, 1, 1}},
      {"not covered: nothing", {glm::mat3(1.0f), box, {0, 0, 1 / 3.0f, 1}, {0, 1, 1, 1}, &coverage}, {60, 45}, clear},
      {"half see-through",
       {glm::mat3(1.0f), box, {0, 0, 1, 1}, {1, 1, 1, 0.5f}, nullptr},
       {60, 45},
       glm::mix(clear, glm::vec3(1.0f), 0.5f)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    draw(c.quad);
    const glm::vec3 got = frame.Pixel(c.inside.x, c.inside.y);
    EXPECT_LT(glm::distance(got, c.expected), 0.05f) << got.x << " " << got.y << " " << got.z;
    // The box starts at y = 20, so row 12 is 8 px above it. A picture drawn upside down or shifted
    // would fail here or at the inside point.
    EXPECT_LT(glm::distance(frame.Pixel(c.inside.x, 12), clear), 0.02f) << "nothing above the quad";
  }

  // A quad given its corners: here a triangle that repeats its last corner.
  GuiDrawList::Quad triangle{glm::mat3(1.0f), box, {0, 0, 1, 1}, {1, 0, 1, 1}, nullptr};
  // The slanted edge runs from (110, 20) to (10, 70). With the offsets from the top-left corner
  // taken as shares of width and height, (20, 30) gives 0.1 + 0.2, below 1 and inside; (100, 65)
  // gives 0.9 + 0.9, outside.
  triangle.corners = {{{10, 20}, {110, 20}, {10, 70}, {10, 70}}};
  draw(triangle);
  EXPECT_LT(glm::distance(frame.Pixel(20, 30), glm::vec3(1, 0, 1)), 0.05f) << "inside the triangle";
  EXPECT_LT(glm::distance(frame.Pixel(100, 65), clear), 0.02f) << "inside its box, outside the triangle";

  // This texture has already been drawn, so the backend must notice the change and not go on using
  // its earlier copy.
  picture.SetPixel(1, 0, {0, 1, 0, 1});
  draw(cases[1].quad);
  EXPECT_LT(glm::distance(frame.Pixel(60, 45), glm::vec3(0, 1, 0)), 0.05f) << "a changed texture is sent again";
  coverage.EditPixels()[0] = 255;
  // Writing through EditPixels goes straight to the bytes, so the change is announced separately.
  // The first texel, uncovered until now, then shows the tint.
  coverage.MarkChanged();
  draw({glm::mat3(1.0f), box, {0, 0, 1 / 3.0f, 1}, {1, 0, 1, 1}, &coverage});
  EXPECT_LT(glm::distance(frame.Pixel(60, 45), glm::vec3(1, 0, 1)), 0.05f) << "and so is one written in place";
}

TEST_F(GlRenderBackendTest, AStandingPostIsDarkerAtItsFootUnlessContactDarkeningIsOff) {
  Camera& eye = Eye({0, 1, -3}, {0, 1, 3});
  Block({0, -0.5f, 0}, {20, 1, 20}, {0.6f, 0.6f, 0.6f, 1});
  Block({0, 1, 3}, {0.4f, 2, 0.4f}, {0.7f, 0.7f, 0.7f, 1});
  // The light casts no shadows, which leaves contact darkening as the cause of any difference
  // between foot and middle.
  Sun({0, -0.6f, 0.8f}, false);  // from behind the eye, lighting the post's face toward it
  // The post is 0.4 m deep around z = 3, so its near face is at 2.8. Both samples lie 1 cm in
  // front of it, one 5 cm above the ground and the other well up the post.
  const glm::vec3 foot(0, 0.05f, 2.79f), middle(0, 1.2f, 2.79f);
  for (const bool contact : {true, false}) {
    SCOPED_TRACE(contact ? "contact" : "no contact");
    Atmosphere air;
    air.quality.contact = contact;
    eye.SetAtmosphere(air);
    world->Step();
    frame.Keep(std::string("contact-") + (contact ? "on" : "off") + ".png");
    const float low = FrameProbe::Luma(frame.PixelAt(eye, foot));
    const float high = FrameProbe::Luma(frame.PixelAt(eye, middle));
    if (contact) {
      // With contact darkening the foot must be at least 7% darker than the middle; without it the
      // two must agree to within 3% on that side.
      EXPECT_LT(low, high * 0.93f) << "at the foot " << low << ", halfway up " << high;
    } else {
      EXPECT_GT(low, high * 0.97f) << "at the foot " << low << ", halfway up " << high;
    }
  }
}

TEST_F(GlRenderBackendTest, CloudsBreakUpTheSkyUnlessTheSkyIsPlain) {
  // Looks steeply upward, so that the sky fills the picture.
  Camera& eye = Eye({0, 0, 0}, {0, 10, 3});
  eye.SetClearColor({0.4f, 0.6f, 0.9f, 1});
  Sun({0, -0.6f, 0.8f}, false);
  // Slot 0 adds up the changes with clouds, slot 1 those of the plain sky.
  float change[2] = {};
  for (const bool detail : {true, false}) {
    Atmosphere air;
    air.cloudAmount = 0.6f;
    air.quality.sky = detail;
    eye.SetAtmosphere(air);
    world->Step();
    frame.Keep(std::string("sky-") + (detail ? "clouds" : "plain") + ".png");
    // How much the sky changes from one sample to the next along a few rows: a smooth gradient barely does.
    float& sum = change[detail ? 0 : 1];
    // On the 960 px high window this takes rows 200, 400, 600 and 800. In a row, x starts at 8
    // because a sample is compared with the one 8 px to its left.
    for (int y = 200; y < frame.Size().y; y += 200) {
      for (int x = 8; x < frame.Size().x; x += 8) {
        sum += std::abs(FrameProbe::Luma(frame.Pixel(x, y)) - FrameProbe::Luma(frame.Pixel(x - 8, y)));
      }
    }
  }
  // The plain sky is the yardstick: its gradient and rounding give a small sum of their own, which
  // the clouds must exceed three times over.
  EXPECT_GT(change[0], change[1] * 3.0f) << "with clouds " << change[0] << ", plain " << change[1];
}

// The backend makes each texture's smaller levels itself: a face far away samples them and must look as the same
// face does near, not dark.
TEST_F(GlRenderBackendTest, AWoodenFaceFarAwayIsAsBrightAsNear) {
  Camera& eye = Eye({0, 10, 0}, {0, 10, 1});  // high enough for no haze from the chasm below
  Atmosphere air;
  // Fog is off, so distance alone cannot change the far wall's brightness.
  air.fogDensity = 0.0f;
  eye.SetAtmosphere(air);
  float mean[2] = {};
  for (const bool far : {false, true}) {
    // About 2 texels a pixel near, about 30 far.
    MeshRenderer& wall =
        far ? Block({0, 10, 60}, {30, 30, 1}, {1, 1, 1, 1}) : Block({0, 10, 4}, {3, 3, 0.2f}, {1, 1, 1, 1});
    // Works on a copy of the material and sets it back, keeping the colour that Block gave it.
    Material wood = wall.GetMaterial();
    wood.texture = MaterialTexture::WoodGrain;
    // Without lighting, the brightness comes from the texture and not from the angle or distance
    // of the wall.
    wood.unlit = true;
    wall.SetMaterial(wood);
    world->Step();
    frame.Keep(far ? "wood-far.png" : "wood-near.png");
    const glm::ivec2 centre = frame.Size() / 2;
    // Averages a square of 200 × 200 pixels around the middle, so that single dark or light lines
    // of the grain even out.
    for (int y = centre.y - 100; y < centre.y + 100; ++y) {
      for (int x = centre.x - 100; x < centre.x + 100; ++x) mean[far ? 1 : 0] += FrameProbe::Luma(frame.Pixel(x, y));
    }
    mean[far ? 1 : 0] /= 200.0f * 200.0f;
    // Removed at once, not at a later step: the near wall would otherwise stand in front of the
    // far one in the next frame.
    GetScene().DestroyNow(wall.GetGameObject());
  }
  // Guards the comparison below, which two equally dark walls would also satisfy.
  EXPECT_GT(mean[0], 0.5f);
  EXPECT_NEAR(mean[1], mean[0], mean[0] * 0.1f) << "near " << mean[0] << ", far " << mean[1];
}

// The picture is finished one of two ways: plain, a soft shoulder over 0.8 and the display's gamma; graded, a filmic
// curve and tints that warm the light tones, so that a grey does not stay grey.
TEST_F(GlRenderBackendTest, AnUnlitGreyReachesTheScreenThroughTheChosenCurve) {
  Camera& eye = Eye({0, 10, 0}, {0, 10, 1});  // high enough for no haze from the chasm below
  MeshRenderer& wall = Block({0, 10, 4}, {3, 3, 0.2f}, {1, 1, 1, 1});
  // A colour is given as seen, so it is linear light to the power 1 / 2.2; what the shoulder leaves comes back.
  const auto plain = [](float grey) {
    // For 0.95 the linear value is about 0.893, so 0.093 lies over the knee. The shoulder shrinks
    // that to 0.064, and 0.864 goes back to about 0.936 on the screen. However bright the input,
    // the excess stays below 0.2, so the result stays below 1.
    const float linear = std::pow(grey, 2.2f);
    const float over = std::max(linear - 0.8f, 0.0f);
    return std::pow(std::min(linear, 0.8f) + over / (1.0f + over * 5.0f), 1 / 2.2f);
  };
  struct Case {
    float grey;
    float plain;  // on the screen, without the grade
  };
  // The first grey is about 0.22 in linear light, under the knee, so it must come back unchanged.
  // The second is just over it, and the third is brighter than the screen can show.
  const Case cases[] = {{0.5f, 0.5f}, {0.95f, plain(0.95f)}, {2.0f, plain(2.0f)}};
  for (const Case& c : cases) {
    for (const bool grade : {false, true}) {
      SCOPED_TRACE(testing::Message() << "grey " << c.grey << (grade ? ", graded" : ", plain"));
      Atmosphere air;
      air.fogDensity = 0.0f;
      air.quality.grade = grade;
      eye.SetAtmosphere(air);
      Material grey = wall.GetMaterial();
      grey.color = {c.grey, c.grey, c.grey, 1};
      grey.unlit = true;
      wall.SetMaterial(grey);
      world->Step();
      const glm::vec3 p = frame.Pixel(frame.Size().x / 2, frame.Size().y / 2);
      if (grade) {
        // Red above blue is the warm tint; the exact graded colour is left open.
        EXPECT_GT(p.x - p.z, 0.01f) << p.x << ", " << p.y << ", " << p.z;
      } else {
        // One and a half steps of an 8-bit channel, which leaves room for rounding on the way to
        // the screen and back.
        for (int i = 0; i < 3; ++i) EXPECT_NEAR(p[i], c.plain, 1.5f / 255.0f) << "channel " << i;
      }
    }
  }
}

}  // namespace
}  // namespace sw::test
