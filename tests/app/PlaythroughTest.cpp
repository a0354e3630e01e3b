#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "app/PlayerScript.h"
#include "game/flow/GameController.h"
#include "game/player/DeathCam.h"
#include "game/ui/UIMainManager.h"
#include "platform/physics/BoxCollider.h"
#include "platform/reflect/Json.h"
#include "tests/game/GameScene.h"

// The shipped levels played as a player would, through scripts: what must never leave the game stuck.
namespace {

class PlaythroughTest : public sw::test::GameScene {
 protected:
  void PlayLevel(int level) {
    GameController& game = *GameController::Instance();
    game.SetLevel(level);
    game.LoadLevel();
    world->Step();
  }
  void Play(const std::string& text, int frames = 1200) {
    PlayerScript script = PlayerScript::Parse(text, "test.txt");
    for (int i = 0; i < frames && script.BeforeFrame(**world, *this->script); ++i) world->Step();
  }
  int CountWith(const std::string& name, const std::string& key, const sw::Json& value) const {
    int n = 0;
    for (const Event& e : events) n += e.name == name && e.fields.value(key, sw::Json()) == value;
    return n;
  }
  glm::vec3 FirstPoint() {
    return GameController::Instance()->GetLevelObject()->GetStages().front()->PlayerPos().GetPosition();
  }
  sw::Transform& DeathCamera() { return Get<DeathCam>("Main Camera").GetTransform(); }
};

// Two scalings in one stage: the laser swept off a scaling object onto another carries its press there, or the
// right answers come quickly; the first to end the stage gives its only verdict.
TEST_F(PlaythroughTest, AStageThatEndsTwiceGivesOneVerdict) {
  const struct {
    int level;
    const char* script;
    bool isWin;
    bool finalNext;  // the next stage is the final one: its win panel comes
  } cases[] = {
      {1, "wait 0.5\naim bridge0\ngrow\nwait 0.1\nlook 0 40\nwait 0.05\naim plank0\nwait 9\n", false, true},
      // The right canister, then an enemy it is about to kill; then the wrong canister, left over, is aimed at while
      // the level moves on.
      {13, "wait 0.5\naim s0/gas\ngrow\nwait 0.1\nlook 0 40\nwait 0.05\naim s0/enemy1\nwait 1\naim s0/decoy\nwait 4\n",
       true, false},
      {2, "wait 0.5\naim box0\nshrink\naim plank0\ngrow\nwait 9\n", true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.script);
    Start();
    PlayLevel(c.level);
    Play(c.script);
    EXPECT_EQ(Count("scale-start"), 2) << "both objects scaled";
    ASSERT_EQ(Count("stage-ended"), 1);
    EXPECT_EQ(Find("stage-ended")->fields["isWin"], c.isWin);
    EXPECT_EQ(Count("next-stage"), c.isWin ? 1 : 0);
    EXPECT_EQ(CountWith("panel", "name", "win"), c.isWin && c.finalNext ? 1 : 0)
        << "the final stage is reached, not skipped";
    EXPECT_EQ(CountWith("panel", "name", "lose"), c.isWin ? 0 : 1);
    EXPECT_EQ(Count("level-loaded"), 2) << "the level stays until a button is pressed";
    bool ended = false;
    for (const Event& e : events) {
      ended = ended || e.name == "stage-ended";
      EXPECT_FALSE(ended && e.name == "target") << "an ended stage's objects cannot be aimed: " << e.fields.dump();
    }
  }
}

// A load in the middle of the last attempt's tweens: the player, the look and the death camera start the new one at
// rest, and it can be played.
TEST_F(PlaythroughTest, ALoadDuringRunningTweensStartsTheLevelAtRest) {
  const struct {
    const char* what;
    int level;
    const char* script;  // ends at the moment of the load
    const char* load;    // a panel button, or a controller operation as a button bound to it would call
    const char* replay;  // a stage of the loaded level, played again
  } cases[] = {
      {"retry during the drop into the chasm", 1, "wait 0.5\naim plank0\nshrink\nwait 3.4\n", "Retry Button",
       "wait 0.5\naim plank0\ngrow\nwait 2\n"},
      {"retry while the death camera shakes", 1, "wait 0.5\naim bridge0\ngrow\nwait 3.2\n", "Retry Button",
       "wait 0.5\naim plank0\ngrow\nwait 2\n"},
      {"replay during the walk over a plank", 0, "wait 0.5\naim plank0\ngrow\nwait 1.5\n", "Replay",
       "wait 0.5\naim plank0\ngrow\nwait 2\n"},
      {"next level during the walk to the final stage", 0,
       "wait 0.5\naim plank0\ngrow\nwait 4\naim plank1\ngrow\nwait 3.2\n", "NextLevel",
       "wait 0.5\naim plank0\nshrink\nwait 2\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Start();
    PlayLevel(c.level);
    Play(c.script);
    const std::string load = c.load;
    GameController& game = *GameController::Instance();
    if (load == "Replay") {
      game.Replay();
    } else if (load == "NextLevel") {
      game.NextLevel();
    } else {
      const LosePanel& panel = *UIMainManager::Instance()->losePanel;
      ASSERT_TRUE(panel.IsVisible());
      while (panel.UiElement()->IsAnimating()) world->Step();  // a finger lifted off a growing button misses it
      Play("click " + load + "\nwait 0.2\n");
    }
    world->Step(150);
    EXPECT_LT(glm::length(PlayerPosition() - FirstPoint()), 1e-4f) << "the old walk or fall has ended";
    EXPECT_TRUE(Get<sw::BoxCollider>("Player").IsEnabled());
    EXPECT_EQ(DeathCamera().GetLocalPosition(), glm::vec3(0.0f)) << "the sink and shake have ended";
    events.clear();
    Play(c.replay);
    EXPECT_EQ(Find("script-error"), nullptr) << "the new attempt can be aimed";
    EXPECT_EQ(Count("stage-ended"), 1);
  }
}

}  // namespace
