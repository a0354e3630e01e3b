/*
 * Takes the first level's lesson from its start to a win and checks when the hand and the dimming
 * mask show. A stored done flag decides it: SetUp clears the flag before loading the level, and
 * winning sets it. A replay before the win therefore brings the hand back, and one after it does
 * not.
 */
#include <gtest/gtest.h>

#include "app/PlayerScript.h"
#include "game/ui/TutorialGuide.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiInput.h"
#include "tests/game/GameScene.h"

namespace {

// The first level with its lesson on, as a new player finds it.
class TutorialTest : public sw::test::GameScene {
 protected:
  void SetUp() override {
    GameScene::SetUp();
    sw::Settings::SetInt(TutorialGuide::kDoneKey, 0);
    GameController::Instance()->LoadLevel();
    world->Step();
    guide = &Get<TutorialGuide>("Tutorial");
  }
  void Play(const std::string& text) {
    PlayerScript s = PlayerScript::Parse(text, "tutorial.txt");
    // The longest script waits 0.3 + 4 + 8 = 12.3 s in all. At 60 frames a second 1500 frames are
    // 25 s, which leaves room for its aims.
    for (int i = 0; i < 1500 && s.BeforeFrame(**world, *script); ++i) world->Step();
  }
  sw::Button* ButtonAtCentreOf(const std::string& name) {
    // Looks up what a tap at the named button's centre would hit. Null means that no button can be
    // reached there, even though the named one exists.
    const glm::vec2 centre = Get<sw::RectTransform>(name).GetScreenRect().GetCenter();
    return sw::UiInput::FindButtonAt((*world)->GetScene(), centre);
  }

  TutorialGuide* guide = nullptr;
};

TEST_F(TutorialTest, TheHandShowsTheWayToGrowAndGoesAtThePressUntilTheLevelIsWon) {
  EXPECT_TRUE(guide->IsShowing()) << "a hand that drags the view";
  EXPECT_FALSE(guide->IsMaskShowing());

  Play("wait 0.3\naim plank0\nwait 0.2\n");
  ASSERT_TRUE(guide->IsMaskShowing()) << "the laser rests on the plank: the screen dims but for GROW";
  EXPECT_EQ(ButtonAtCentreOf("Shrink Button"), nullptr) << "covered";
  EXPECT_EQ(ButtonAtCentreOf("Grow Button"), &Get<sw::Button>("Grow Button"));

  Play("button up\nwait 0.3\n");
  EXPECT_NE(Find("scale-start"), nullptr);
  EXPECT_FALSE(guide->IsShowing()) << "gone at the first press";

  GameController::Instance()->Replay();
  world->Step();
  EXPECT_TRUE(guide->IsShowing()) << "back for a new attempt";

  Play("wait 0.3\naim plank0\ngrow\nwait 4\naim plank1\ngrow\nwait 8\n");
  ASSERT_NE(Find("panel"), nullptr);
  EXPECT_EQ(sw::Settings::GetInt(TutorialGuide::kDoneKey, 0), 1) << "the level is won";
  GameController::Instance()->Replay();
  world->Step();
  EXPECT_FALSE(guide->IsShowing()) << "never again";
}

}  // namespace
