/*
 * Drives `HandController`, which shows a hand picture that follows and imitates the finger on the
 * screen, through scripted input and single frames. The controller's settings are static, so a
 * test sets them first and then calls `Start`, which clones the overlay from JSON, collects its
 * objects and runs one frame. After that a test scripts the coming frame with `Next`, steps the
 * world and reads the result through `Shown`, `HandAt` or `Watch`. The sprites are blank pictures
 * in a temporary folder, with their pivots in JSON files beside them.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/GameTypes.h"
#include "game/aids/HandController.h"
#include "platform/gl/PngWriter.h"
#include "platform/input/FingerEvents.h"
#include "platform/input/ScriptInputSource.h"
#include "platform/reflect/Json.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Template.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestWorld.h"

namespace {

// Three sprite pairs; only the pressed pictures' pivots matter. "b" has no pivot file: its centre.
void WriteSprite(const std::filesystem::path& dir, const std::string& name, int width, int height) {
  // Four bytes of 255 for each pixel. The cast comes first so that the product is computed as
  // size_t.
  sw::PngWriter::Write(dir / (name + ".png"), width, height,
                       std::vector<uint8_t>(static_cast<size_t>(width) * height * 4, 255));
}
void WritePivot(const std::filesystem::path& dir, const std::string& name, float x, float y) {
  // The pivot is given in pixels of the picture; the controller's rect holds it as a fraction, so
  // 10, 70 in a 40 x 80 picture becomes 0.25, 0.875.
  std::ofstream(dir / (name + ".json")) << "{ \"pivot\": [" << x << ", " << y << "] }";
}

// References such as "#hand" point to the ids of the children further down; the image and its
// shadow share one object, so both use "#image". The image starts as "b_down", so finding "a_down"
// later shows that the controller chose it. The click's particles live 5 s, longer than a test
// watches them, which makes their number a count of clicks: 5 for each burst.
constexpr const char* kOverlay = R"({ "root": { "name": "Overlay Root", "children": [
  { "name": "Main Camera", "tag": "MainCamera", "components": { "Camera": {} } },
  { "name": "Hand Overlay", "components": {
      "Canvas": { "sortingOrder": 100 }, "RectTransform": {},
      "HandController": { "clickEff": "#click", "handTrans": "#hand", "handImg": "#image", "handShadow": "#image",
                          "fingerUpSprites": ["a_up", "b_up", "c_up"], "fingerDownSprites": ["a_down", "b_down", "c_down"],
                          "tapTime": 0.3 } },
    "children": [
      { "id": "click", "name": "Click", "components": { "ParticleSystem": {
          "duration": 0.1, "looping": false, "playOnAwake": false, "startLifetime": 5, "startSpeed": 0,
          "burstCount": 5, "rateOverTime": 0 } } },
      { "id": "hand", "name": "Hand", "components": { "RectTransform": { "sizeDelta": [0, 0] } },
        "children": [ { "id": "image", "name": "Hand Image", "components": {
          "RectTransform": { "sizeDelta": [40, 80] }, "Image": { "sprite": "b_down", "raycastTarget": false },
          "Shadow": {} } } ] } ] } ] } })";

class HandControllerTest : public ::testing::Test {
 protected:
  // The overlay's JSON names the game's own component, so the game's types must be registered
  // before it is parsed.
  static void SetUpTestSuite() { RegisterGameTypes(); }
  // Static because it runs while `world` is being constructed: the files are in place before the
  // world gets their folder.
  static sw::WorldOptions Assets(const sw::TempDir& dir) {
    const std::filesystem::path sprites = dir.GetPath() / "sprites";
    std::filesystem::create_directories(sprites);
    for (const char* pair : {"a", "b", "c"}) WriteSprite(sprites, std::string(pair) + "_up", 40, 80);
    WriteSprite(sprites, "a_down", 40, 80);
    WritePivot(sprites, "a_down", 10, 70);
    WriteSprite(sprites, "b_down", 20, 20);
    WriteSprite(sprites, "c_down", 50, 100);
    WritePivot(sprites, "c_down", 5, 95);
    return sw::test::WithAssets(dir.GetPath());
  }

  void SetUp() override {
    // Reset before and after each test, since static settings outlive the world and would leak
    // into the next one.
    HandController::ResetSettings();
    // The input takes ownership of the source; `script` merely borrows it for as long as the world
    // keeps it.
    script = &world->GetInput().SetSource(std::make_unique<sw::ScriptInputSource>("touches"));
  }
  void TearDown() override { HandController::ResetSettings(); }

  // The overlay as the scene would hold it, through its first frame.
  void Start() {
    // Settings have to be in place by now. A second call, after `root` was destroyed, refills all
    // the pointers below.
    root = &world.GetScene().Clone(*sw::Template::FromJson(sw::Json::parse(kOverlay), "overlay.json", nullptr));
    hand = HandController::Instance().Get();
    handObject = world.GetScene().Find("Hand");
    image = world.GetScene().Find("Hand Image")->GetComponent<sw::Image>();
    click = world.GetScene().Find("Click")->GetComponent<sw::ParticleSystem>();
    world.Step();
  }
  // Addresses the frame that the next `Step` runs, so call it before stepping.
  sw::ScriptInputSource::FrameEvents Next() { return script->At(world->GetClock().FrameCount() + 1); }
  // The object's own flag, whatever its parents are.
  bool Shown() const { return handObject->IsActiveSelf(); }
  // Measured from the middle of the screen, so a finger at 540, 960 on the 1080 x 1920 screen
  // reads as 0, 0.
  glm::vec2 HandAt() const { return handObject->GetComponent<sw::RectTransform>()->GetAnchoredPosition(); }
  glm::vec2 ImagePivot() const { return image->GetGameObject().GetComponent<sw::RectTransform>()->GetPivot(); }
  // What shows after each of the next frames: the sprite, or "hidden".
  std::vector<std::string> Watch(int frames) {
    std::vector<std::string> seen;
    for (int i = 0; i < frames; ++i) {
      // Steps before it looks, so the first entry is the state at the end of the next frame, not
      // the present one.
      world.Step();
      seen.push_back(Shown() ? image->GetSprite() : "hidden");
    }
    return seen;
  }
  // Spells out run lengths for comparison with `Watch`: {2, "a"}, {1, "b"} becomes a, a, b.
  static std::vector<std::string> Runs(std::initializer_list<std::pair<int, const char*>> runs) {
    std::vector<std::string> out;
    for (const auto& [count, what] : runs) out.insert(out.end(), static_cast<size_t>(count), what);
    return out;
  }

  // Must stay above `world`, whose initialiser uses it; being destroyed in reverse order, the
  // folder also outlasts the world.
  sw::TempDir assets{"hand-sprites"};
  sw::test::TestWorld world{Assets(assets)};
  sw::ScriptInputSource* script = nullptr;
  sw::GameObject* root = nullptr;
  HandController* hand = nullptr;
  sw::GameObject* handObject = nullptr;
  sw::Image* image = nullptr;
  sw::ParticleSystem* click = nullptr;
};

TEST_F(HandControllerTest, WithTheInitialSettingsTouchesChangeNothing) {
  Start();
  EXPECT_FALSE(Shown());
  EXPECT_EQ(image->GetSprite(), "a_down") << "type 1 is the first pair";
  EXPECT_EQ(HandController::handTypeIndex, 0);
  EXPECT_NEAR(ImagePivot().x, 10.0f / 40.0f, 1e-6f);
  EXPECT_NEAR(ImagePivot().y, 70.0f / 80.0f, 1e-6f);
  EXPECT_FALSE(image->GetGameObject().GetComponent<sw::Shadow>()->IsEnabled());

  Next().TouchDown(0, {100, 200}).MouseAt({300, 300});
  world.Step(3);
  Next().TouchUp(0);
  // 40 frames are more than a whole tap takes to play (27 in the quick tap test), so a late hand
  // would be seen.
  EXPECT_EQ(Watch(40), Runs({{40, "hidden"}}));
  EXPECT_FALSE(hand->IsHolding());
  EXPECT_EQ(click->GetParticleCount(), 0);
  EXPECT_EQ(HandAt(), glm::vec2(0.0f));
  EXPECT_EQ(world.GetLog().Count(sw::LogLevel::Error), 0);
}

// The index is the remainder of (type - 1) / 3: type 6 gives 5 % 3 = 2, and type 4 gives 3 % 3 =
// 0, the first pair again.
TEST_F(HandControllerTest, SetHandTypeWrapsOverTheSpritePairs) {
  Start();
  struct Case {
    int type;
    int index;
    const char* sprite;
    glm::vec2 pivot;
  };
  const Case cases[] = {
      {1, 0, "a_down", {0.25f, 0.875f}}, {2, 1, "b_down", {0.5f, 0.5f}},
      {3, 2, "c_down", {0.1f, 0.95f}},   {4, 0, "a_down", {0.25f, 0.875f}},
      {6, 2, "c_down", {0.1f, 0.95f}},   {-2, 0, "a_down", {0.25f, 0.875f}},  // -3 leaves no remainder
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    // Moved away first, so that the zero expected below proves that `SetHandType` puts the picture
    // back.
    image->GetGameObject().GetComponent<sw::RectTransform>()->SetAnchoredPosition({7, 7});
    hand->SetHandType(c.type);
    EXPECT_EQ(HandController::handTypeIndex, c.index);
    EXPECT_EQ(image->GetSprite(), c.sprite);
    EXPECT_NEAR(ImagePivot().x, c.pivot.x, 1e-6f);
    EXPECT_NEAR(ImagePivot().y, c.pivot.y, 1e-6f);
    EXPECT_EQ(image->GetGameObject().GetComponent<sw::RectTransform>()->GetAnchoredPosition(), glm::vec2(0.0f));
  }
  // Below 1 the index is negative: the list refuses it and the sprite stays.
  EXPECT_THROW(hand->SetHandType(0), std::out_of_range);
  // (0 - 1) % 3 is -1, and the index is stored before the list refuses it. The sprite is still
  // that of the table's last row.
  EXPECT_EQ(HandController::handTypeIndex, -1);
  EXPECT_EQ(image->GetSprite(), "a_down");
}

TEST_F(HandControllerTest, AQuickTapShowsLiftedPressedLiftedThenHides) {
  HandController::isShowHand = true;
  Start();
  Next().TouchDown(0, {100, 200});
  const std::vector<std::string> down = Watch(1);
  EXPECT_EQ(down, Runs({{1, "a_up"}})) << "lifted at once";
  EXPECT_EQ(HandAt(), glm::vec2(100 - 540, 200 - 960)) << "on the finger, in the overlay's units";
  EXPECT_TRUE(hand->IsHolding());
  Next().TouchMove(0, {110, 190});
  world.Step();
  EXPECT_EQ(HandAt(), glm::vec2(110 - 540, 190 - 960)) << "following the finger";
  world.Step();
  // Three frames have already shown "a_up". With the three expected next that makes 6 frames, or
  // 0.1 s, before the press; 3 frames pressed reach 0.15 s, and 18 more are the tapTime of 0.3 s.
  Next().TouchUp(0);  // 0.05 s after it went down
  // From the finger going down: pressed and the click at 0.1 s, lifted at 0.15 s, gone at 0.15 s + tapTime.
  EXPECT_EQ(Watch(30), Runs({{3, "a_up"}, {3, "a_down"}, {18, "a_up"}, {6, "hidden"}}));
  EXPECT_FALSE(hand->IsHolding());
  EXPECT_EQ(click->GetParticleCount(), 5) << "one burst for one finger-down";
  EXPECT_EQ(glm::vec2(click->GetTransform().GetPosition()), glm::vec2(110, 190)) << "at the hand, in canvas units";
  EXPECT_EQ(world.GetLog().Count(sw::LogLevel::Error), 0);
}

TEST_F(HandControllerTest, TheScriptedTapPressesWithoutTheOffsetOrAClick) {
  HandController::handOffset = {30, 40};
  Start();
  // The routine runs to its first wait inside this call, so the hand is visible before any step.
  // That is also why 11 lifted frames are seen for a wait of 0.2 s: the press falls in the 12th
  // step.
  hand->StartRoutine(hand->CoHandTap({10, 20}));
  EXPECT_TRUE(Shown());
  EXPECT_EQ(HandAt(), glm::vec2(10, 20));
  EXPECT_EQ(Watch(50), Runs({{11, "a_up"}, {12, "a_down"}, {18, "a_up"}, {9, "hidden"}}));
  EXPECT_EQ(click->GetParticleCount(), 0);
}

TEST_F(HandControllerTest, ThePointerIsFollowedExceptWhileAFingerIsHeld) {
  HandController::isShowHand = true;
  HandController::isHandFollowMouse = true;
  HandController::handOffset = {10, -5};
  Start();
  EXPECT_TRUE(Shown()) << "shown from the start";
  Next().MouseAt({300, 400});
  world.Step();
  // Centre and offset together: 300 - 540 + 10 = -230 and 400 - 960 - 5 = -565.
  EXPECT_EQ(HandAt(), glm::vec2(300 - 540 + 10, 400 - 960 - 5));

  Next().TouchDown(0, {700, 900});
  world.Step();
  // Both move in the same frame, to places far apart, so the position tells which one the hand
  // obeyed.
  Next().MouseAt({50, 50}).TouchMove(0, {720, 920});
  world.Step();
  EXPECT_EQ(HandAt(), glm::vec2(720 - 540 + 10, 920 - 960 - 5)) << "the finger, not the pointer";
  Next().TouchUp(0);
  // The first step handles the lifted finger; after the second the hand is back at the pointer's
  // last place, 50, 50.
  world.Step();
  world.Step();
  EXPECT_EQ(HandAt(), glm::vec2(50 - 540 + 10, 50 - 960 - 5)) << "the pointer again";
  // Long enough for the tap's hiding moment to pass.
  world.Step(40);
  EXPECT_TRUE(Shown()) << "following the pointer, the hand stays after the tap";

  hand->SetHandFollowMouse(false);
  EXPECT_FALSE(Shown());
  // A new pointer position, so the unchanged hand below shows that following has really stopped.
  Next().MouseAt({60, 60});
  world.Step();
  EXPECT_EQ(HandAt(), glm::vec2(50 - 540 + 10, 50 - 960 - 5));
}

TEST_F(HandControllerTest, ATouchTheOverlayCannotPlaceHoldsButShowsNothing) {
  HandController::isShowHand = true;
  Start();
  world.GetScene().Find("Hand Overlay")->GetComponent<sw::Canvas>()->SetEnabled(false);  // no canvas to place it on
  Next().TouchDown(0, {100, 200});
  EXPECT_EQ(Watch(20), Runs({{20, "hidden"}}));
  // Holding records the finger itself and does not depend on finding a place for the hand.
  EXPECT_TRUE(hand->IsHolding());
  EXPECT_EQ(click->GetParticleCount(), 0);
}

// Height / 16 in whole numbers, times 9, gives the width, and half of what is left over gives x.
// On 1920 x 1080 that is 67 * 9 = 603 and (1920 - 603) / 2 = 658, while the height stays the
// screen's own.
TEST_F(HandControllerTest, TheFrameIsTheWidestOfItsProportionsThatFitsTheScreensHeight) {
  Start();
  struct Case {
    glm::ivec2 screen;
    glm::ivec2 frameSize;
    sw::Rect frame;
  };
  const Case cases[] = {
      {{1080, 1920}, {9, 16}, {0, 0, 1080, 1920}},
      {{1081, 1935}, {9, 16}, {0, 0, 1080, 1935}},    // 1935 / 16 truncates to 120, and 1 / 2 to 0
      {{1920, 1080}, {9, 16}, {658, 0, 603, 1080}},   // 1080 / 16 = 67
      {{1000, 1920}, {9, 16}, {-40, 0, 1080, 1920}},  // narrower than the frame
      {{1000, 1000}, {4, 3}, {-166, 0, 1332, 1000}},  // -333 / 2 truncates toward zero
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.screen.x << "x" << c.screen.y);
    world->GetInput().SetScreenSize(c.screen.x, c.screen.y);
    HandController::frameSize = c.frameSize;
    // Called directly, so the table needs no frames between its rows.
    hand->CalculateFrameRect();
    EXPECT_EQ(hand->GetFrameRect(), c.frame);
  }
  // The height is divided by the second number, so a zero there is refused with an exception.
  HandController::frameSize = {9, 0};
  EXPECT_THROW(hand->CalculateFrameRect(), std::invalid_argument);
}

TEST_F(HandControllerTest, TheOutlineIsTwoRedLinesAndANegativeXStopsItForGood) {
  HandController::isFrame16x9 = true;
  Start();
  const auto lines = [&] {
    int red = 0;
    // Pure red marks the outline; the total checked below shows that nothing else was drawn.
    for (const auto& quad : world->GetGuiDrawList().quads) red += quad.tint == sw::Color{1, 0, 0, 1} ? 1 : 0;
    return red;
  };
  EXPECT_EQ(lines(), 2);
  EXPECT_EQ(world->GetGuiDrawList().quads.size(), 2u);
  world.Step();
  EXPECT_EQ(lines(), 2) << "every pass";

  world->GetInput().SetScreenSize(1000, 1920);
  // This frame still draws because x was 0 when it was tested, and then stores (1000 - 1080) / 2 =
  // -40. The next frame finds the negative x and skips both the lines and the new calculation.
  world.Step();
  EXPECT_EQ(lines(), 2) << "tested before the new rectangle is made";
  EXPECT_EQ(hand->GetFrameRect().x, -40.0f);
  world.Step();
  EXPECT_EQ(lines(), 0);
  world->GetInput().SetScreenSize(1080, 1920);
  world.Step(3);
  EXPECT_EQ(lines(), 0) << "the negative x is never recomputed";
}

TEST_F(HandControllerTest, ALaterOverlayStartsWithTheSettingsNotWithWhatTheEarlierOneWasTurnedTo) {
  HandController::handRotation = 15.0f;
  // Read as a type when the overlay starts: type 2 becomes index 1, which is "b_down", and the
  // index is written back into the same setting.
  HandController::handTypeIndex = 2;
  HandController::isHandShadow = true;
  Start();
  // Reads `image` anew at each call, so it also works for the second overlay.
  const auto turn = [&] { return image->GetTransform().GetLocalEulerAngles().z; };
  EXPECT_NEAR(turn(), 15.0f, 1e-3f);
  EXPECT_EQ(image->GetSprite(), "b_down");
  EXPECT_TRUE(image->GetGameObject().GetComponent<sw::Shadow>()->IsEnabled());
  hand->SetHandRotation(30);
  EXPECT_NEAR(turn(), 30.0f, 1e-3f);
  // Turning the hand changes the picture and leaves the setting alone, whereas the shadow switch
  // below writes its setting.
  EXPECT_EQ(HandController::handRotation, 15.0f);
  hand->SetHandShadow(false);
  EXPECT_FALSE(HandController::isHandShadow);

  sw::FingerEvents& fingers = world->GetInput().GetFingerEvents();
  EXPECT_EQ(fingers.GetSubscriberCount(sw::FingerEventKind::Down), 1);
  // The overlay has to drop its subscriptions as it goes, or the next finger event would call a
  // destroyed controller.
  world.GetScene().DestroyNow(*root);
  EXPECT_EQ(fingers.GetSubscriberCount(sw::FingerEventKind::Down), 0);
  EXPECT_EQ(fingers.GetSubscriberCount(sw::FingerEventKind::Update), 0);
  EXPECT_EQ(fingers.GetSubscriberCount(sw::FingerEventKind::Up), 0);

  Start();
  EXPECT_NEAR(turn(), 15.0f, 1e-3f);
  // Index 1 taken for a type once more would give (1 - 1) % 3 = 0 and show "a_down".
  EXPECT_EQ(image->GetSprite(), "b_down") << "the same hand type, though the setting now holds its index";
  EXPECT_EQ(HandController::handTypeIndex, 1);
}

}  // namespace
