/*
 * Runs the guide mask on a parsed UI tree and checks its two faces together: the mesh it draws and
 * the touches it lets pass. Play lays the pass-through area over a target, the hole is measured
 * from that area, and the touch test asks whether a point falls in it. Each test starts from a
 * fresh clone with the mask hidden. Hole corners are in units from the mask's centre, while taps
 * are in screen pixels from the bottom left, so screen point (740, 760) is (200, -200) on the
 * mask.
 */
#include "core/tutorial/GuideMask.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/CoreTypes.h"
#include "platform/reflect/LoadError.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasBatcher.h"
#include "platform/ui/UiInput.h"
#include "tests/platform/ui/UiFixture.h"

namespace Tovrek::Core::Runtime::Tutorial {
namespace {

// On a 1080 x 1920 screen: a 300 x 120 "Play" button in a panel raised 100 units, 200 right of and 300 below
// the panel's centre (screen rectangle 590..890 x 700..820), an "Other" button near the top, a 200 x 120 "Far"
// button anchored 1000 units up and right of a panel moved 800 down and left (screen rectangle 640..840 x
// 1100..1220), and a hidden screen-covering mask whose pass-through area is its own child.
const char* const kScreen = R"({ "root": { "name": "UI", "components": { "Canvas": {} }, "children": [
    { "name": "Panel", "components": { "RectTransform": { "anchoredPosition": [0, 100], "sizeDelta": [1080, 600] } },
      "children": [ { "id": "play", "name": "Play", "components": {
          "RectTransform": { "anchoredPosition": [200, -300], "sizeDelta": [300, 120] }, "Image": {}, "Button": {} } } ] },
    { "id": "other", "name": "Other", "components": {
        "RectTransform": { "anchoredPosition": [0, 700], "sizeDelta": [300, 120] }, "Image": {}, "Button": {} } },
    { "name": "Shifted", "components": { "RectTransform": { "anchoredPosition": [-800, -800] } },
      "children": [ { "name": "Far", "components": {
          "RectTransform": { "anchoredPosition": [1000, 1000], "sizeDelta": [200, 120] }, "Image": {}, "Button": {} } } ] },
    { "id": "mask", "name": "Mask", "active": false, "components": {
        "RectTransform": { "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0] },
        "Tovrek.Core.Runtime.Tutorial.GuideMask": { "color": [0, 0, 0, 0.7], "_targetArea": "#area" } },
      "children": [ { "id": "area", "name": "Area", "components": { "RectTransform": {} } } ] } ] } })";

// Same colour as the mask's in kScreen. The tests compare its alpha alone, so the two 0.7 values
// have to change together.
const sw::Color kShade{0, 0, 0, 0.7f};

// Clones kScreen for each test and keeps pointers into the clone. The scene owns those objects, so
// the pointers are good only while the clone exists.
class GuideMaskTest : public sw::test::UiFixture {
 protected:
  // Has to come before SetUp parses kScreen, which names GuideMask by its registered type name.
  static void SetUpTestSuite() { RegisterCoreTypes(); }
  void SetUp() override {
    SetScreen(1080, 1920);
    sw::GameObject& ui = scene.Clone(*sw::test::ParseTemplate(kScreen));
    // Children are picked by their position in kScreen: 0 Panel, 1 Other, 2 Shifted, 3 Mask.
    // Adding or reordering nodes there shifts these indexes.
    play = ui.GetTransform().GetChild(0).GetChild(0).GetGameObject().GetComponent<sw::Button>();
    other = ui.GetTransform().GetChild(1).GetGameObject().GetComponent<sw::Button>();
    far = ui.GetTransform().GetChild(2).GetChild(0).GetGameObject().GetComponent<sw::Button>();
    maskObject = &ui.GetTransform().GetChild(3).GetGameObject();
    uiRoot = &ui;
    mask = maskObject->GetComponent<GuideMask>();
    area = mask->GetTargetArea();
  }

  sw::RectTransform& PlayRect() const { return *play->GetComponent<sw::RectTransform>(); }
  // Gives the button a touch at this screen point would reach, or null when the mask catches it
  // first.
  sw::Button* TapAt(glm::vec2 point) const { return sw::UiInput::FindButtonAt(scene, point); }

  sw::Button* play = nullptr;
  sw::Button* other = nullptr;
  sw::Button* far = nullptr;
  sw::GameObject* uiRoot = nullptr;
  sw::GameObject* maskObject = nullptr;
  GuideMask* mask = nullptr;
  sw::RectTransform* area = nullptr;
};

void ExpectVec(glm::vec2 actual, glm::vec2 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3f);
  EXPECT_NEAR(actual.y, expected.y, 1e-3f);
}

// Both cases use the same mask, so the second Play also checks that an already shown mask moves
// its hole to the target's new place.
TEST_F(GuideMaskTest, PlayCutsTheHoleOverTheTargetWithEightVerticesAndEightTriangles) {
  struct Case {
    const char* what;
    glm::vec2 move;  // of the target's panel
    // Opposite corners of the hole, from the mask's centre. In the first case x is 200 - 150 = 50
    // to 200 + 150 = 350, and y is 100 - 300 - 60 = -260 to -140.
    glm::vec2 holeMin, holeMax;
  };
  const Case cases[] = {
      {"inside the mask", {0, 0}, {50, -260}, {350, -140}},
      {"reaching past its right edge", {400, 0}, {450, -260}, {750, -140}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The local position is added to the anchored one, so a move of {0, 0} leaves the panel at its
    // anchored height of 100. A move of 400 shifts the hole's x range from 50..350 to 450..750.
    play->GetGameObject().GetParent()->GetTransform().SetLocalPosition({c.move, 0});
    mask->Play(&PlayRect());

    EXPECT_TRUE(maskObject->IsActiveSelf());
    // The mask reports its own area as the target, not the rectangle given to Play; that area has
    // been laid exactly over it.
    EXPECT_EQ(mask->GetTarget(), area);
    sw::test::ExpectRect(area->GetScreenRect(), PlayRect().GetScreenRect());
    ExpectVec(mask->GetTargetMin(), c.holeMin);
    ExpectVec(mask->GetTargetMax(), c.holeMax);

    const float x0 = c.holeMin.x, y0 = c.holeMin.y, x1 = c.holeMax.x, y1 = c.holeMax.y;
    // Outer and hole corners, in the order the index list expects: 0, 3, 5, 7 are the mask's
    // corners and 1, 2, 4, 6 the hole's. The hole is not clipped to the mask: in the second case
    // x1 is 750 although the mask ends at 540.
    const glm::vec2 positions[8] = {{-540, -960}, {x0, y0},   {x1, y0}, {540, -960},
                                    {x1, y1},     {540, 960}, {x0, y1}, {-540, 960}};
    const sw::UiMesh& mesh = mask->GetMesh();
    ASSERT_EQ(mesh.GetVertexCount(), 8);
    for (int i = 0; i < 8; ++i) {
      SCOPED_TRACE("vertex " + std::to_string(i));
      const sw::UiMesh::Vertex& v = mesh.GetVertices()[static_cast<size_t>(i)];
      ExpectVec(glm::vec2(v.position), positions[i]);
      EXPECT_EQ(v.position.z, 0.0f);
      EXPECT_EQ(v.uv, glm::vec2(0.0f));
      EXPECT_EQ(v.color.a, kShade.a);
    }
    // Two triangles for each side of the frame: bottom (0 to 3), right (2 to 5), top (4 to 7) and
    // left (0, 1, 6, 7). Together they surround the hole and leave it undrawn.
    EXPECT_EQ(mesh.GetIndices(),
              (std::vector<int>{0, 1, 2, 2, 3, 0, 3, 2, 4, 4, 5, 3, 6, 7, 5, 5, 4, 6, 7, 6, 1, 1, 0, 7}));
  }

  sw::CanvasBatcher batcher;
  sw::GuiDrawList list;
  batcher.Build(scene, {1080, 1920}, list);
  int shaded = 0;
  // The mask's alpha of 0.7 picks its quads out of the list, and each of its triangles arrives as
  // one quad with corners of its own.
  for (const sw::GuiDrawList::Quad& q : list.quads) shaded += q.corners && q.tint.a == kShade.a ? 1 : 0;
  EXPECT_EQ(shaded, 8) << "drawn as its eight triangles";
  EXPECT_TRUE(world.GetLog().Empty());
}

TEST_F(GuideMaskTest, TouchesReachOnlyWhatLiesUnderThePassThroughArea) {
  // Centres of the two buttons in pixels. Other is anchored 700 above the centre, so its y is 960
  // + 700 = 1660.
  const glm::vec2 onPlay{740, 760}, onOther{540, 1660};
  EXPECT_EQ(TapAt(onOther), other) << "hidden, the mask takes nothing";

  mask->Play(&PlayRect());
  EXPECT_EQ(TapAt(onPlay), play);
  EXPECT_EQ(TapAt(onOther), nullptr);
  // False means the mask does not claim the point, so the touch goes on to the button below; true
  // means the mask takes it.
  EXPECT_FALSE(mask->IsRaycastLocationValid(onPlay, nullptr));
  EXPECT_TRUE(mask->IsRaycastLocationValid(onOther, nullptr));

  mask->Close();
  EXPECT_FALSE(maskObject->IsActiveSelf());
  EXPECT_EQ(TapAt(onOther), other);
}

// The first Play gives the area a real hole, so the second has something to undo.
TEST_F(GuideMaskTest, WithoutATargetTheWholeRectangleIsCoveredAndEveryTouchCaught) {
  mask->Play(&PlayRect());
  mask->Play(nullptr);
  EXPECT_EQ(mask->GetTarget(), nullptr);
  // The area is parked 1000 units right of and above the mask's centre, where the mask reaches
  // only 540 and 960.
  EXPECT_EQ(area->GetAnchoredPosition(), glm::vec2(1000, 1000));
  world.Step();
  // Equal corners stand for no hole.
  ExpectVec(mask->GetTargetMin(), {0, 0});
  ExpectVec(mask->GetTargetMax(), {0, 0});
  EXPECT_EQ(TapAt({740, 760}), nullptr);
  EXPECT_EQ(TapAt({540, 1660}), nullptr);
}

// Nothing of the last target stays once Play is given none: not the offset its pivot placement added (which, for
// "Far", puts the area right back over it at the anchored position (1000, 1000)), not its stretching anchors.
TEST_F(GuideMaskTest, PlayWithoutATargetAfterOneCatchesEveryTouch) {
  sw::GameObject& cover = scene.CreateGameObject("Cover", &uiRoot->GetTransform());
  sw::RectTransform& stretched = cover.AddComponent<sw::RectTransform>();
  stretched.SetAnchorMin({0, 0});
  stretched.SetAnchorMax({1, 1});
  stretched.SetSizeDelta({0, 0});
  struct Case {
    const char* what;
    sw::RectTransform* target;
  };
  const Case cases[] = {
      {"a target its pivot placement moved", far->GetComponent<sw::RectTransform>()},
      {"a stretched target", &stretched},
      {"the first target", &PlayRect()},
  };
  // Read before the first Play, so each case is compared with the area as the scene file set it,
  // not with what the previous case left.
  const glm::vec3 restPosition = area->GetTransform().GetLocalPosition();
  const glm::vec2 restAnchorMin = area->GetAnchorMin(), restAnchorMax = area->GetAnchorMax();
  const glm::vec2 restSize = area->GetSizeDelta(), restPivot = area->GetPivot();
  // Centre of Far: 540 - 800 + 1000 = 740 and 960 - 800 + 1000 = 1160. A leftover offset of (-800,
  // -800) on the parked area would bring it to this same point, which is why this target exposes
  // the mistake.
  const glm::vec2 onFar{740, 1160};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    mask->Play(c.target);
    mask->Play(nullptr);
    world.Step();
    EXPECT_EQ(mask->GetTarget(), nullptr);
    EXPECT_EQ(area->GetAnchoredPosition(), glm::vec2(1000, 1000));
    EXPECT_EQ(area->GetTransform().GetLocalPosition(), restPosition) << "no offset from the pivot placement";
    EXPECT_EQ(area->GetAnchorMin(), restAnchorMin);
    EXPECT_EQ(area->GetAnchorMax(), restAnchorMax);
    EXPECT_EQ(area->GetSizeDelta(), restSize);
    EXPECT_EQ(area->GetPivot(), restPivot);
    // Scans the screen every 20 pixels, edges included: 55 columns by 97 rows. Counting first
    // gives one failure message for a stray hole instead of one for each point.
    int passed = 0;
    for (float x = 0; x <= 1080; x += 20) {
      for (float y = 0; y <= 1920; y += 20) passed += mask->IsRaycastLocationValid({x, y}, nullptr) ? 0 : 1;
    }
    EXPECT_EQ(passed, 0) << "touches let through";
    EXPECT_EQ(TapAt(onFar), nullptr);
    EXPECT_EQ(TapAt({740, 760}), nullptr);
  }

  // A target again cuts its hole and lets its touches through.
  mask->Play(far->GetComponent<sw::RectTransform>());
  EXPECT_EQ(TapAt(onFar), far);
  EXPECT_EQ(TapAt({740, 760}), nullptr);
  EXPECT_TRUE(world.GetLog().Empty());
}

// Drawing and touch follow different rules: the hole needs an active area, while the touch test
// goes by the area's rectangle even when it is inactive.
TEST_F(GuideMaskTest, AnInactiveAreaCutsNoHoleYetStillLetsTouchesThrough) {
  mask->Play(&PlayRect());
  area->GetGameObject().SetActive(false);
  world.Step();
  ExpectVec(mask->GetTargetMin(), {0, 0});
  ExpectVec(mask->GetTargetMax(), {0, 0});
  EXPECT_EQ(TapAt({740, 760}), play);
}

TEST_F(GuideMaskTest, OnlyAHoleThatMovesRebuildsTheMesh) {
  mask->Play(&PlayRect());
  // Reading the mesh builds it and clears the dirty flag; without this call the flag set by Play
  // could still be up in the check below.
  mask->GetMesh();
  world.Step(2);
  EXPECT_FALSE(mask->IsDirty()) << "the hole stayed";

  // A shift of 0.01 is small, yet ten times the 1e-3 tolerance below, so a stale edge at 50 would
  // fail against 50.01.
  area->GetTransform().SetLocalPosition(area->GetTransform().GetLocalPosition() + glm::vec3(0.01f, 0, 0));
  world.Step();
  EXPECT_TRUE(mask->IsDirty());
  ExpectVec(mask->GetTargetMin(), {50.01f, -260});
  EXPECT_NEAR(mask->GetMesh().GetVertices()[1].position.x, 50.01f, 1e-3f);
}

TEST_F(GuideMaskTest, InitStoresTheMainCameraAndTheMask) {
  sw::GameObject& eye = scene.CreateGameObject("Eye");
  // The camera is tagged and added before Init, because Init looks up the main camera and keeps
  // it.
  eye.SetTag(sw::Camera::kMainCameraTag);
  sw::Camera& camera = eye.AddComponent<sw::Camera>();
  mask->Init();
  EXPECT_EQ(mask->GetCamera(), &camera);
  EXPECT_EQ(GuideMask::Self(), mask);
}

// The refusal comes while the template is parsed, before any object is created, and its message
// has to name the absent field.
TEST_F(GuideMaskTest, AMaskWithoutAPassThroughAreaIsRefused) {
  try {
    sw::test::ParseTemplate(R"({ "root": { "components": { "Tovrek.Core.Runtime.Tutorial.GuideMask": {} } } })",
                            "mask.json");
    ADD_FAILURE() << "expected a LoadError";
  } catch (const sw::LoadError& e) {
    EXPECT_NE(std::string(e.what()).find("_targetArea"), std::string::npos) << e.what();
  }
}

}  // namespace
}  // namespace Tovrek::Core::Runtime::Tutorial
