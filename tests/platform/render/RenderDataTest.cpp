/*
 * Follows render components from JSON to live objects and back. Text is parsed into a Template,
 * the scene clones that into objects whose getters are compared with the text, and TreeWriter
 * turns the objects into JSON again. Bad values surface earlier, as a LoadError thrown while the
 * text is parsed, before there is anything to clone. The tests share one room description and
 * reach its objects by child index.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/reflect/Json.h"
#include "platform/reflect/LoadError.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Outline.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Template.h"
#include "platform/scene/TreeWriter.h"
#include "tests/support/TestWorld.h"

namespace sw::test {
namespace {

// Each test gets its own world, and scene is a shortcut into it, so it has to be declared after
// world.
class RenderDataTest : public ::testing::Test {
 protected:
  TestWorld world;
  Scene& scene = world.GetScene();

  // The file name is a label for error messages; no such file is opened, and the bad value test
  // expects the same label back from GetFile.
  std::shared_ptr<const Template> Parse(const std::string& text) { return ParseTemplate(text, "room.json"); }
};

// The order of the children matters, because the tests address them by index: Eye 0, Sun 1, Bulb
// 2, Plank 3, Beam 4, with Half as child 0 of Plank. A new object belongs at the end, or the
// indices below have to move with it.
constexpr const char* kRoom = R"({ "root": { "name": "Room", "children": [
  { "name": "Eye", "tag": "MainCamera", "position": [0, 1.6, 0], "components": {
    "Camera": { "fieldOfView": 45, "nearClip": 0.3, "farClip": 200, "clearColor": [0.1, 0.2, 0.3],
                "depthTextureMode": 3, "aspect": 0.5 } } },
  { "name": "Sun", "rotation": [50, -30, 0], "components": {
    "Light": { "type": "Directional", "color": [1, 0.95, 0.8], "intensity": 1.2, "shadows": true } } },
  { "name": "Bulb", "components": { "Light": { "type": "Point", "intensity": 0, "range": 4, "enabled": false } } },
  { "name": "Plank", "scale": [3, 0.2, 1], "components": {
    "MeshRenderer": { "mesh": "Cube", "castShadows": false,
                      "material": { "color": [0.6, 0.4, 0.2, 1], "texture": "WoodGrain", "unlit": false } },
    "Outline": { "highlighted": true, "color": [0, 1, 0], "width": 6 } },
    "children": [ { "name": "Half", "components": { "MeshRenderer": { "mesh": "Quad", "enabled": false,
                                                                      "material": { "texture": "Stripes" } } } } ] },
  { "name": "Beam", "components": { "LineRenderer": { "positions": [[0, 1, 0], [0, 0.5, 12]], "startWidth": 0.05,
      "endWidth": 0, "color": [1, 0, 0, 0.5], "dashLength": 0.2, "dashSpeed": -1.5 } } } ] } })";

TEST_F(RenderDataTest, EveryComponentIsReadByNameAndWrittenBackTheSame) {
  // The pointer to the parsed template is gone after this statement; the cloned objects live on in
  // the scene.
  GameObject& room = scene.Clone(*Parse(kRoom));
  const auto child = [&](int i) -> GameObject& { return room.GetTransform().GetChild(i).GetGameObject(); };

  const Camera& camera = *child(0).GetComponent<Camera>();
  EXPECT_EQ(Camera::GetMain(), &camera);
  EXPECT_EQ(camera.GetFieldOfView(), 45.0f);
  EXPECT_EQ(camera.GetNearClip(), 0.3f);
  EXPECT_EQ(camera.GetFarClip(), 200.0f);
  // The text gives three numbers, and the colour read from them has an alpha of 1. The light and
  // the outline below rely on the same rule, while the line gives four numbers and keeps its alpha
  // of 0.5.
  EXPECT_EQ(camera.GetClearColor(), (Color{0.1f, 0.2f, 0.3f, 1}));
  // The text holds the plain integer 3, which must equal the two flags combined.
  EXPECT_EQ(camera.GetDepthTextureMode(), Camera::kDepthTextureDepth | Camera::kDepthTextureDepthNormals);
  EXPECT_EQ(camera.GetAspect(), 0.5f);

  const Light& sun = *child(1).GetComponent<Light>();
  EXPECT_EQ(sun.GetLightType(), LightType::Directional);
  EXPECT_EQ(sun.GetColor(), (Color{1, 0.95f, 0.8f, 1}));
  EXPECT_EQ(sun.GetIntensity(), 1.2f);
  EXPECT_TRUE(sun.GetShadows());
  const Light& bulb = *child(2).GetComponent<Light>();
  EXPECT_EQ(bulb.GetLightType(), LightType::Point);
  EXPECT_EQ(bulb.GetRange(), 4.0f);
  // Bulb is disabled in the text. It also has an intensity of 0, which parses because 0 is the
  // lowest value allowed.
  EXPECT_FALSE(bulb.IsEnabled());

  GameObject& plank = child(3);
  const MeshRenderer& mesh = *plank.GetComponent<MeshRenderer>();
  EXPECT_EQ(mesh.GetMesh(), PrimitiveMesh::Cube);
  EXPECT_FALSE(mesh.GetCastShadows());
  EXPECT_EQ(mesh.GetMaterial(), (Material{{0.6f, 0.4f, 0.2f, 1}, MaterialTexture::WoodGrain, false}));
  // Plank's renderer has no "enabled" entry in the text, so this also shows that a component is
  // enabled by default.
  EXPECT_TRUE(mesh.IsVisible());
  const Outline& outline = *plank.GetComponent<Outline>();
  EXPECT_TRUE(outline.IsHighlighted());
  EXPECT_EQ(outline.GetColor(), (Color{0, 1, 0, 1}));
  EXPECT_EQ(outline.GetWidth(), 6.0f);
  const MeshRenderer& half = *plank.GetTransform().GetChild(0).GetGameObject().GetComponent<MeshRenderer>();
  EXPECT_EQ(half.GetMesh(), PrimitiveMesh::Quad);
  // Half names only a texture, so the colour and the unlit flag must come from the material's
  // defaults, not from the parent Plank's material.
  EXPECT_EQ(half.GetMaterial(), (Material{Color{}, MaterialTexture::Stripes, false}));
  EXPECT_FALSE(half.IsVisible());

  const LineRenderer& line = *child(4).GetComponent<LineRenderer>();
  EXPECT_EQ(line.GetPosition(0), glm::vec3(0, 1, 0));
  EXPECT_EQ(line.GetPosition(1), glm::vec3(0, 0.5f, 12));
  EXPECT_EQ(line.GetStartWidth(), 0.05f);
  EXPECT_EQ(line.GetEndWidth(), 0.0f);
  EXPECT_EQ(line.GetColor(), (Color{1, 0, 0, 0.5f}));
  EXPECT_EQ(line.GetDashLength(), 0.2f);
  EXPECT_EQ(line.GetDashSpeed(), -1.5f);

  // The second writing is compared with the first rather than with kRoom. That shows that nothing
  // the writer puts out is lost or altered on the way through parsing and cloning, without
  // requiring the writer to reproduce the layout of the original text.
  const Json written = TreeWriter::Write(room);
  GameObject& again = scene.Clone(*Template::FromJson(written, "written", Resources::Bound()));
  EXPECT_EQ(TreeWriter::Write(again), written);
  // This clone is made from the live object with no JSON in between, so it exercises a different
  // copying path from the template clones above.
  GameObject& copy = scene.Clone(room);
  EXPECT_EQ(copy.GetTransform().GetChild(4).GetGameObject().GetComponent<LineRenderer>()->GetPosition(1),
            glm::vec3(0, 0.5f, 12));
  // The scene now holds three cameras tagged MainCamera: the original, the one read back from the
  // written JSON and the direct copy.
  EXPECT_EQ(Camera::GetMain(), &camera) << "the first main camera stays the main one";
}

TEST_F(RenderDataTest, RendererVisibilityIsItsEnabledFlagUnderActiveObjects) {
  GameObject& plank = scene.Clone(*Parse(kRoom)).GetTransform().GetChild(3).GetGameObject();
  MeshRenderer& mesh = *plank.GetComponent<MeshRenderer>();
  MeshRenderer& half = *plank.GetTransform().GetChild(0).GetGameObject().GetComponent<MeshRenderer>();
  // Half is disabled in kRoom, so it must be enabled before its visibility can say anything about
  // its parent.
  half.SetEnabled(true);
  EXPECT_TRUE(half.IsVisible());
  mesh.SetEnabled(false);
  EXPECT_FALSE(mesh.IsVisible());
  EXPECT_TRUE(half.IsVisible()) << "each renderer has its own flag";
  // Deactivating the object hides everything below it, unlike disabling its renderer, which left
  // Half visible. Half's own flag is untouched, so IsEnabled stays true while IsVisible turns
  // false.
  plank.SetActive(false);
  EXPECT_FALSE(half.IsVisible());
  EXPECT_TRUE(half.IsEnabled());
}

// One refused input. The components text goes inside the braces of a "components" object, path
// must match the reported path exactly, and expected need only occur somewhere in the reported
// expectation.
struct BadCase {
  const char* what;
  const char* components;
  const char* path;
  const char* expected;
};

TEST_F(RenderDataTest, BadValuesAreRefusedWithTheirPath) {
  // The path points at the narrowest place to blame. Crossed clips, near 5 and far 2, are reported
  // at farClip; three points are reported at the whole positions list, but a point with two
  // numbers at its own element, positions[1].
  const BadCase cases[] = {
      {"field of view", R"("Camera": {"fieldOfView": 0})", "$.root.components.Camera.fieldOfView",
       "more than 0 and less than 180"},
      {"clips crossed", R"("Camera": {"nearClip": 5, "farClip": 2})", "$.root.components.Camera.farClip",
       "more than the near clip"},
      {"near clip", R"("Camera": {"nearClip": -1})", "$.root.components.Camera.nearClip", "more than 0"},
      {"flags", R"("Camera": {"depthTextureMode": -1})", "$.root.components.Camera.depthTextureMode", "0 or more"},
      {"flags kind", R"("Camera": {"depthTextureMode": 1.5})", "$.root.components.Camera.depthTextureMode",
       "an integer"},
      {"aspect", R"("Camera": {"aspect": -2})", "$.root.components.Camera.aspect", "0 to follow the screen"},
      {"clear colour", R"("Camera": {"clearColor": [1, 0]})", "$.root.components.Camera.clearColor", "a colour"},
      {"abstract renderer", R"("Renderer": {})", "$.root.components.Renderer", "can be added"},
      {"mesh", R"("MeshRenderer": {"mesh": "Cone"})", "$.root.components.MeshRenderer.mesh",
       R"(one of "Cube", "Sphere", "Capsule", "Cylinder", "Plane", "Quad")"},
      {"texture", R"("MeshRenderer": {"material": {"texture": "Marble"}})",
       "$.root.components.MeshRenderer.material.texture", R"(one of "None", "WoodGrain", "CrateBoards", "Stripes")"},
      {"material field", R"("MeshRenderer": {"material": {"colour": [1, 1, 1]}})",
       "$.root.components.MeshRenderer.material.colour", "a field of Material"},
      {"unlit", R"("MeshRenderer": {"material": {"unlit": 1}})", "$.root.components.MeshRenderer.material.unlit",
       "true or false"},
      {"shadows flag", R"("MeshRenderer": {"castShadows": "yes"})", "$.root.components.MeshRenderer.castShadows",
       "true or false"},
      {"three points", R"("LineRenderer": {"positions": [[0, 0, 0], [1, 1, 1], [2, 2, 2]]})",
       "$.root.components.LineRenderer.positions", "exactly 2 positions, got 3"},
      {"flat point", R"("LineRenderer": {"positions": [[0, 0, 0], [1, 1]]})",
       "$.root.components.LineRenderer.positions[1]", "3 numbers"},
      {"width", R"("LineRenderer": {"endWidth": -0.1})", "$.root.components.LineRenderer.endWidth",
       "a width of 0 or more"},
      {"dash", R"("LineRenderer": {"dashLength": -1})", "$.root.components.LineRenderer.dashLength",
       "a dash length of 0 or more"},
      {"light type", R"("Light": {"type": "Spot"})", "$.root.components.Light.type",
       R"(one of "Directional", "Point")"},
      {"intensity", R"("Light": {"intensity": -1})", "$.root.components.Light.intensity", "0 or more"},
      {"range", R"("Light": {"range": 0})", "$.root.components.Light.range", "more than 0"},
      {"highlight flag", R"("Outline": {"highlighted": "on"})", "$.root.components.Outline.highlighted",
       "true or false"},
      {"outline width", R"("Outline": {"width": -3})", "$.root.components.Outline.width", "0 or more"},
      {"unknown field", R"("Outline": {"thickness": 3})", "$.root.components.Outline.thickness", "a field of Outline"},
  };
  for (const BadCase& c : cases) {
    SCOPED_TRACE(c.what);
    try {
      // The opening text leaves three braces open and the closing "}}}" ends them, so a row
      // supplies just the component's name and its fields.
      Parse(std::string(R"({"root": {"components": {)") + c.components + "}}}");
      // Records a failure without leaving the loop, so the remaining rows are still tried. Only
      // LoadError is caught; another kind of exception would end the test.
      ADD_FAILURE() << "accepted";
    } catch (const LoadError& e) {
      EXPECT_EQ(e.GetFile(), "room.json");
      EXPECT_EQ(e.GetPath(), c.path);
      EXPECT_NE(e.GetExpected().find(c.expected), std::string::npos) << e.what();
    }
  }
  // Parsing by itself adds no objects to the scene, whether it succeeds or throws.
  EXPECT_EQ(scene.GetObjectCount(), 0u);
}

}  // namespace
}  // namespace sw::test
