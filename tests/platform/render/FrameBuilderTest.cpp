/*
 * Checks what FrameBuilder collects from a scene for drawing: sorted mesh lists, shadow casters,
 * outlines, beams and quality settings. The fixture sets up an eye and a sun, each test adds boxes
 * or lines, and Build turns the scene into a Frame. Boxes are told apart by their z position,
 * which Depths reads back from the model matrices. The tests look at the Frame's data alone, so
 * nothing has to be rendered.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/render/Atmosphere.h"
#include "platform/render/Camera.h"
#include "platform/render/FrameBuilder.h"
#include "platform/render/Light.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Outline.h"
#include "platform/scene/Scene.h"
#include "tests/support/TestWorld.h"

namespace sw::test {
namespace {

// A small room read without GL: the eye at the origin looking along +z, the sun overhead.
class FrameBuilderTest : public ::testing::Test {
 protected:
  // The eye needs the main camera tag, because Build yields an empty frame without one. It keeps
  // its default place and rotation, so a box's z is also its distance from the eye.
  void SetUp() override {
    GameObject& eye = scene.CreateGameObject("Eye");
    eye.SetTag(Camera::kMainCameraTag);
    eye.AddComponent<Camera>();
    GameObject& sun = scene.CreateGameObject("Sun");
    sun.GetTransform().LookAt({0, -1, 0.2f});
    sun.AddComponent<Light>().SetShadows(true);
  }
  // An alpha below 1 sends the box to the transparent list. The renderer is returned so a test can
  // change it further or reach its object.
  MeshRenderer& Box(float z, float alpha = 1.0f) {
    GameObject& box = scene.CreateGameObject("Box");
    box.GetTransform().SetPosition({0, 0, z});
    MeshRenderer& renderer = box.AddComponent<MeshRenderer>();
    Material material;
    material.color.a = alpha;
    renderer.SetMaterial(material);
    return renderer;
  }
  static std::vector<float> Depths(const std::vector<Frame::MeshItem>& items) {
    std::vector<float> z;
    // Column 3 of a model matrix holds the translation, so its z is the box's position along the
    // view.
    for (const Frame::MeshItem& item : items) z.push_back(item.model[3].z);
    return z;
  }

  TestWorld world;
  // Taken from world, so it has to be declared after it.
  Scene& scene = world.GetScene();
  FrameBuilder builder{1024};
};

TEST_F(FrameBuilderTest, ItemsInViewAreSortedForTheirPassesAndTheCulledOnesOnlyCastShadows) {
  Box(6);
  Box(2);
  Box(8, 0.3f);
  Box(4, 0.3f);
  Box(-5);                                  // behind the eye
  Box(3).SetEnabled(false);                 // not drawn at all
  Box(5).GetGameObject().SetActive(false);  // nor this
  Box(7).SetCastShadows(false);
  const Frame& f = builder.Build(scene, {540, 960});
  ASSERT_TRUE(f.hasCamera);
  EXPECT_TRUE(f.hasLight);
  EXPECT_TRUE(f.shadows);
  // The box at 7 casts no shadow but is still drawn. Boxes were added as 6 then 2, so this order
  // comes from sorting.
  EXPECT_EQ(Depths(f.opaque), (std::vector<float>{2, 6, 7}));    // near to far
  // Blending needs the farther surface drawn first, hence the opposite order.
  EXPECT_EQ(Depths(f.transparent), (std::vector<float>{8, 4}));  // far to near
  // Counts the box behind the eye; the disabled and inactive ones are left out before culling and
  // do not add to it.
  EXPECT_EQ(f.culled, 1);
  std::vector<float> casters;
  for (const Frame::ShadowCaster& c : f.shadowCasters) casters.push_back(c.model[3].z);
  // The box at -5 is out of view, but its shadow could still fall into it, so it stays a caster.
  EXPECT_EQ(casters, (std::vector<float>{-5, 2, 6}));  // see-through and non-casting ones do not cast
}

TEST_F(FrameBuilderTest, OutlinesBeamsAndTheirSizesFollowTheScreen) {
  Box(3).GetGameObject().AddComponent<Outline>();  // not highlighted
  Outline& outline = Box(4).GetGameObject().AddComponent<Outline>();
  outline.SetHighlighted(true);
  outline.SetWidth(6.0f);
  LineRenderer& line = scene.CreateGameObject("Beam").AddComponent<LineRenderer>();
  line.SetPosition(0, {0, 0, 2});
  line.SetPosition(1, {0, 0, 10});
  line.SetStartWidth(0.05f);
  const Frame& f = builder.Build(scene, {540, 960});
  ASSERT_EQ(f.outlines.size(), 1u);
  EXPECT_FLOAT_EQ(f.outlines[0].model[3].z, 4.0f);
  // The width scales with the target's height: 6 * 960 / 1920 = 3.
  EXPECT_FLOAT_EQ(f.outlines[0].width, 3.0f);  // widths are given for a 1920 px high screen
  EXPECT_EQ(f.beams, 1);
  EXPECT_EQ(f.beamQuads, 3);  // the ribbon and a flare at each end
  // Three quads of four vertices each; the buffer is a flat list of floats, so its size is a count
  // of floats and not of vertices.
  EXPECT_EQ(f.beamVertices.size(), static_cast<size_t>(3 * 4 * Frame::kBeamFloatsPerVertex));
}

TEST_F(FrameBuilderTest, WithoutAMainCameraTheFrameIsEmpty) {
  Box(4);
  // The camera component is still there and enabled; losing the tag is enough to leave the frame
  // without one.
  scene.Find("Eye")->SetTag("Untagged");
  const Frame& f = builder.Build(scene, {540, 960});
  EXPECT_FALSE(f.hasCamera);
  EXPECT_TRUE(f.opaque.empty());
  EXPECT_TRUE(f.shadowCasters.empty());
}

TEST_F(FrameBuilderTest, TheCamerasQualityTurnsEffectsOff) {
  MeshRenderer& cliff = Box(4);
  Material rock;
  rock.texture = MaterialTexture::Rock;
  cliff.SetMaterial(rock);
  Material wood;
  wood.texture = MaterialTexture::WoodGrain;
  Box(6).SetMaterial(wood);
  Camera& eye = *scene.Find("Eye")->GetComponent<Camera>();
  // The default quality has the effects on. This frame is checked in full before Build runs again,
  // since the builder may reuse its storage.
  const Frame& on = builder.Build(scene, {540, 960});
  EXPECT_TRUE(on.shadows);
  EXPECT_TRUE(on.air.softShadows && on.air.skyDetail && on.air.grade);
  EXPECT_GT(on.air.rim, 0.0f);
  EXPECT_GT(on.air.contact, 0.0f);
  EXPECT_EQ(on.opaque[0].material.texture, MaterialTexture::Rock);

  Atmosphere air;
  RenderQuality& q = air.quality;
  // One chained assignment clears all seven switches; the air reaches the builder through the
  // camera's SetAtmosphere.
  q.shadows = q.softShadows = q.contact = q.rim = q.sky = q.textures = q.grade = false;
  eye.SetAtmosphere(air);
  const Frame& off = builder.Build(scene, {540, 960});
  EXPECT_FALSE(off.shadows);
  EXPECT_FALSE(off.air.softShadows || off.air.skyDetail || off.air.grade);
  EXPECT_EQ(off.air.rim, 0.0f);
  EXPECT_EQ(off.air.contact, 0.0f);
  // Opaque items run near to far, so index 0 is the rock at 4 and index 1 the wood at 6.
  EXPECT_EQ(off.opaque[0].material.texture, MaterialTexture::None);       // the world-laid patterns go
  EXPECT_EQ(off.opaque[1].material.texture, MaterialTexture::WoodGrain);  // the wood stays
}

TEST_F(FrameBuilderTest, ASteadyFrameReusesItsBuffers) {
  // Even steps are opaque and odd ones half see-through, which gives ten of each, so both lists
  // have storage to compare.
  for (int i = 0; i < 20; ++i) Box(static_cast<float>(i) + 1.0f, i % 2 == 0 ? 1.0f : 0.5f);
  LineRenderer& line = scene.CreateGameObject("Beam").AddComponent<LineRenderer>();
  line.SetPosition(0, {0, 0, 2});
  line.SetPosition(1, {0, 0, 10});
  const Frame& first = builder.Build(scene, {540, 960});
  // Addresses are saved before the second Build, because the first reference may show the new
  // frame afterwards. An equal address means the buffer was not moved to a new allocation.
  const Frame::MeshItem* opaque = first.opaque.data();
  const Frame::MeshItem* transparent = first.transparent.data();
  const float* beams = first.beamVertices.data();
  const Frame& second = builder.Build(scene, {540, 960});
  EXPECT_EQ(second.opaque.data(), opaque);
  EXPECT_EQ(second.transparent.data(), transparent);
  EXPECT_EQ(second.beamVertices.data(), beams);
  // Ten and not twenty: the list was refilled, not added to.
  EXPECT_EQ(second.opaque.size(), 10u);
}

}  // namespace
}  // namespace sw::test
