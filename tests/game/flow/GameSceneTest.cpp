/*
 * Plays the game's own scene from start to verdict, partly through scripted mouse and touch input
 * and partly by calling `GameController` directly. A stage runs from aiming at a plank, through
 * scaling it, to a verdict that either leads to the next stage or shows the lose panel. Time
 * passes only when the world is stepped, at 60 frames a second, so waits are written as frame
 * counts. Results are read from the scene's objects, the log, the stored settings and the events
 * that the fixture records with their times.
 */
#include <gtest/gtest.h>

#include "game/flow/GameController.h"
#include "game/flow/GameEvents.h"
#include "game/outcome/ActionController.h"
#include "game/player/CameraLook.h"
#include "game/scaling/LazeRaycast.h"
#include "game/scaling/Wood.h"
#include "game/ui/UIMainManager.h"
#include "platform/fx/ParticleSystem.h"
#include "platform/input/ScriptInputSource.h"
#include "platform/physics/RigidBody.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Template.h"
#include "platform/settings/Settings.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "tests/game/GameScene.h"
#include "tests/support/TestWorld.h"

namespace {

using GameSceneTest = sw::test::GameScene;

TEST_F(GameSceneTest, GrowingThePlankWinsTheStageAndWalksOn) {
  ASSERT_TRUE(GameController::Instance());
  Level* level = GameController::Instance()->GetLevelObject();
  ASSERT_NE(level, nullptr);
  EXPECT_EQ(level->GetCurrentStage(), 0);
  ScalableObject* plank = AimDown();
  ASSERT_NE(plank, nullptr) << "the laser finds the first plank";
  EXPECT_EQ(plank->GetGameObject().GetParent(), &level->GetStages()[0]->GetGameObject());
  EXPECT_TRUE(UIMainManager::Instance()->inGamePanel->GetScaleButtonZone()->IsActiveSelf());

  Next([](auto& f) { f.MouseDown(1); });  // grow
  Next([](auto& f) { f.MouseUp(1); });
  EXPECT_TRUE(plank->IsScaling());
  // 0.6 s is 36 frames; the rest is slack, still well short of the verdict.
  world->Step(40);  // 0.6 s tween
  EXPECT_TRUE(GameController::Instance()->IsEndStage());
  EXPECT_NEAR(plank->GetTransform().GetLocalScale().z, 4.4f, 1e-3f);
  // Collected before the verdict, so the same systems can be seen empty now and full after the
  // win.
  const auto confetti = level->GetStages()[0]->GetGameObject().GetComponentsInChildren<sw::ParticleSystem>();
  ASSERT_FALSE(confetti.empty());
  EXPECT_EQ(confetti[0]->GetParticleCount(), 0);
  world->Step(90);  // the verdict at 1.5 s
  EXPECT_EQ(level->GetCurrentStage(), 1);
  // One more frame for the particles that the win has started to appear.
  world->Step();
  EXPECT_GT(confetti[0]->GetParticleCount(), 0) << "the won stage celebrates";
  EXPECT_FALSE(GameController::Instance()->IsEndStage());
  // 5 s cover both the wait before the walk and the walk itself.
  world->Step(300);
  EXPECT_NEAR(PlayerPosition().z, 12.0f, 1e-3f) << "walked to the next stage's point";
  EXPECT_EQ(world->GetLog().Count(sw::LogLevel::Error), 0);
  EXPECT_EQ(world->GetLog().Count(sw::LogLevel::Info, "Nguoi choi di qua van go"), 1);
}

TEST_F(GameSceneTest, ShrinkingThePlankDropsItAndShowsTheLosePanel) {
  ScalableObject* plank = AimDown();
  ASSERT_NE(plank, nullptr);
  // Kept as a number, since the plank's own position changes once it falls.
  const float startY = plank->GetTransform().GetPosition().y;
  Next([](auto& f) { f.MouseDown(0); });  // shrink
  world->Step(40);
  EXPECT_EQ(world->GetLog().Count(sw::LogLevel::Info, "fall wood"), 1);
  EXPECT_NE(plank->GetComponent<sw::RigidBody>(), nullptr);
  world->Step(60);
  EXPECT_LT(plank->GetTransform().GetPosition().y, startY - 1.0f) << "the plank falls into the chasm";
  ASSERT_TRUE(UIMainManager::Instance());
  ASSERT_TRUE(UIMainManager::Instance()->losePanel);
  // About 100 frames after the click the plank is already falling, but the panel still waits.
  EXPECT_FALSE(UIMainManager::Instance()->losePanel->IsVisible());
  world->Step(100);
  EXPECT_TRUE(UIMainManager::Instance()->losePanel->IsVisible());
  EXPECT_LT(PlayerPosition().y, -5.0f) << "the player fell";
  for (const sw::ParticleSystem* fx : (*world)->GetScene().FindObjectsOfType<sw::ParticleSystem>()) {
    // An effect's particle systems may sit deeper in its hierarchy, so the name is taken from its
    // root.
    const std::string& effect = fx->GetTransform().GetRoot().GetGameObject().GetName();
    if (effect == "Dust" || effect == "Splinters") continue;  // the plank's landing, not a celebration
    EXPECT_EQ(fx->GetParticleCount(), 0) << "no celebration for a lost stage";
  }
  EXPECT_EQ(world->GetLog().Count(sw::LogLevel::Error), 0);
}

TEST_F(GameSceneTest, TappingTheGrowButtonGrowsTheAimedPlank) {
  ScalableObject* plank = AimDown();
  ASSERT_NE(plank, nullptr);
  const sw::Rect rect = Get<sw::RectTransform>("Grow Button").GetScreenRect();
  // The middle of the button as laid out on the screen, so the test survives a change of layout.
  const glm::vec2 centre(rect.x + rect.width / 2, rect.y + rect.height / 2);
  Next([&](auto& f) { f.TouchDown(0, centre); });
  EXPECT_TRUE(Get<sw::Button>("Grow Button").IsPressed());
  EXPECT_FALSE(plank->IsScaling()) << "a button acts when the finger lifts";
  Next([](auto& f) { f.TouchUp(0); });
  world->Step();
  EXPECT_TRUE(plank->IsScaling());
  EXPECT_EQ(plank->GetScaleType(), ScaleType::UP);
}

TEST_F(GameSceneTest, AWonStageAdvancesOnTheDesignedTimeline) {
  ASSERT_NE(AimDown(), nullptr);
  Next([](auto& f) { f.MouseDown(1); });
  // Lets the whole sequence play out; the distances are then taken from the events' own times.
  world->Step(300);
  const Event* ended = Find("stage-ended");
  const Event* next = Find("next-stage");
  // The second argument counts from 0: the level's first stage reported itself at loading, so the
  // one after the win is number 1.
  const Event* current = Find("stage-current", 1);
  ASSERT_TRUE(ended && next && current);
  EXPECT_EQ(ended->fields["isWin"], true);
  // One frame of tolerance, because an event can only fall on a frame.
  EXPECT_NEAR(next->t - ended->t, 1.5, 1.0 / 60);
  EXPECT_NEAR(current->t - next->t, 0.5, 1.0 / 60);
  EXPECT_EQ(current->fields["stage"], 1);
}

TEST_F(GameSceneTest, TheLosePanelsButtonReplaysTheSameLevel) {
  ScalableObject* plank = AimDown();
  ASSERT_NE(plank, nullptr);
  Next([](auto& f) { f.MouseDown(0); });
  world->Step(200);
  ASSERT_TRUE(UIMainManager::Instance()->losePanel->IsVisible());
  // Kept for comparing addresses, and not to be read after the retry has replaced the level.
  Level* lost = GameController::Instance()->GetLevelObject();
  Click("Retry Button");
  world->Step();
  EXPECT_FALSE(UIMainManager::Instance()->losePanel->IsVisible());
  Level* again = GameController::Instance()->GetLevelObject();
  EXPECT_NE(again, lost);
  EXPECT_EQ(GameController::Instance()->currentLevel, 0);
  EXPECT_EQ(PlayerPosition(), glm::vec3(0.0f)) << "back on the first stage's point";
  EXPECT_FALSE(GameController::Instance()->IsEndStage());
  // Occurrence 1 is the reload; occurrence 0 belongs to the scene's start.
  EXPECT_EQ(Find("level-loaded", 1)->fields["level"], 0);
}

TEST_F(GameSceneTest, PassingTheLastStageStoresTheNextLevelAndARestartBeginsThere) {
  GameController& game = *GameController::Instance();
  // The level has stages 0 to 2, so two calls reach the last stage and the third leaves the level.
  game.NextStage();
  world->Step(60);
  game.NextStage();
  world->Step(60);
  game.NextStage();  // past the final stage
  world->Step();
  EXPECT_EQ(game.currentLevel, 1);
  // The default of -1 could not be mistaken for a stored level.
  EXPECT_EQ(sw::Settings::GetInt("Current Level", -1), 1);

  // Builds the scene afresh while the settings stay, as when the game is started again.
  Start();
  EXPECT_EQ(GameController::Instance()->currentLevel, 1);
  EXPECT_EQ(Find("level-loaded", 0)->fields["name"], "The Guarded Gap");
}

TEST_F(GameSceneTest, AStoredIndexOutOfRangeIsBroughtIntoRangeWithAWarning) {
  const int count = static_cast<int>(GameController::Instance()->GetLevels().size());
  // Stored values wrap in both directions. With 5 levels, 11 would play level 1, -1 level 4 and -5
  // level 0.
  for (const auto& [stored, played] : {std::pair{2 * count + 1, 1}, std::pair{-1, count - 1}, std::pair{-count, 0}}) {
    sw::Settings::SetInt("Current Level", stored);
    GameController::Instance()->LoadLevel();
    world->Step();
    EXPECT_EQ(GameController::Instance()->currentLevel, played) << stored;
    EXPECT_TRUE(world->GetLog().Contains(sw::LogLevel::Warning, "Stored level " + std::to_string(stored)));
  }
  // Holds while there are more than three levels: -3 % 5 is -3, but -3 % 3 would be 0.
  GameController::Instance()->SetLevel(-3);
  EXPECT_EQ(sw::Settings::GetInt("Current Level", 0), -3) << "the remainder keeps the sign";
  GameController::Instance()->PreviousLevel();  // from level 0
  EXPECT_EQ(GameController::Instance()->currentLevel, count - 1) << "wraps to the last";
  EXPECT_EQ(sw::Settings::GetInt("Current Level", 0), count - 1);
  GameController::Instance()->NextLevel();
  EXPECT_EQ(GameController::Instance()->currentLevel, 0) << "wraps to the first";
}

TEST_F(GameSceneTest, LoadingALevelDuringTheStageWaitsCancelsTheWalkAndTheWinPanel) {
  GameController& game = *GameController::Instance();
  game.NextStage();
  // 12 frames are 0.2 s, so the walk is still pending when the level is replayed.
  world->Step(12);  // inside the 0.5 s before the walk
  game.Replay();
  world->Step(120);
  EXPECT_EQ(PlayerPosition(), glm::vec3(0.0f)) << "no walk";
  EXPECT_EQ(Find("stage-current", 1)->fields["stage"], 0) << "only the reloaded level's first stage";

  game.NextStage();
  world->Step(60);
  game.NextStage();  // on to the final stage
  // Halfway through the wait; the 300 frames after the replay go well past the moment the panel
  // was due.
  world->Step(120);  // inside the 4 s before the win panel
  game.Replay();
  world->Step(300);
  EXPECT_FALSE(UIMainManager::Instance()->winPanel->IsVisible());
  // The events are searched as well, since a panel that appeared and closed again would escape the
  // check above.
  for (const auto& e : events) EXPECT_FALSE(e.name == "panel" && e.fields["name"] == "win");
}

TEST_F(GameSceneTest, TheDeathCamStartsOncePerLevelLoad) {
  GameController& game = *GameController::Instance();
  game.SetDeathCam();
  game.SetDeathCam();
  world->Step(10);
  // Loading arms the camera again, so three calls make two starts.
  game.LoadLevel();
  world->Step();
  game.SetDeathCam();
  int starts = 0;
  for (const auto& e : events) starts += e.name == "death-cam";
  EXPECT_EQ(starts, 2);
  EXPECT_TRUE(CameraLook::Instance()->IsLockVision());
}

TEST_F(GameSceneTest, TheJudgeSkipsDestroyedObjectsAndObjectsWithoutAnAgent) {
  Level& level = *GameController::Instance()->GetLevelObject();
  ActionController& judge = *level.GetStages()[0]->actionController;
  ScalableObject* plank = judge.scalableObjects[0].Get();
  judge.StartAction(plank, ScaleType::NONE);
  EXPECT_EQ(Find("stage-ended"), nullptr) << "NONE: no reaction";
  // The null entry moves the plank from index 0 to 1, where the list of agents has nothing to
  // match it.
  judge.scalableObjects = {nullptr, judge.scalableObjects[0]};  // now past the end of the agents
  judge.StartAction(plank, ScaleType::UP);
  EXPECT_EQ(Find("stage-ended"), nullptr) << "no agent at its index: the stage stays open";
  (*world)->GetScene().DestroyNow(plank->GetGameObject());
  judge.SetActiveScalableObjects(false);  // the destroyed entries are left alone
  judge.SetActiveScalableObjects(true);
  EXPECT_EQ(world->GetLog().Count(sw::LogLevel::Error), 0);
}

// A maker's start at a later stage (level 0: two plank stages, then the final one): on its point with no walk, only
// its objects aimable, the stages before it passed; the load after it starts at the first stage again.
TEST_F(GameSceneTest, ALoadCanStartAtALaterStageOnce) {
  GameController& game = *GameController::Instance();
  auto winPanels = [&] {
    int n = 0;
    // Closing a panel is an event too, so those with visible false are left out.
    for (const auto& e : events) n += e.name == "panel" && e.fields["name"] == "win" && e.fields["visible"] == true;
    return n;
  };
  // Takes effect at the next load and is used up by it, so it has to come before `LoadLevel`.
  game.StartAtStage(1);
  game.LoadLevel();
  world->Step();
  EXPECT_EQ(game.GetLevelObject()->GetCurrentStage(), 1);
  // The tag decides what can be aimed at; the plank of a stage already passed has lost it.
  EXPECT_EQ(Id("plank0").GetTag(), "Untagged");
  EXPECT_EQ(Id("plank1").GetTag(), "ScalableObject");
  world->Step(60);
  EXPECT_NEAR(PlayerPosition().z, 12.0f, 1e-4f) << "on stage 1's point, with no walk";
  Id<ScalableObject>("plank1").SetScaleType(ScaleType::UP);
  // 40 frames hold the 0.6 s tween, 90 are 1.5 s, 30 are 0.5 s and 240 are 4 s, with 5 to spare.
  world->Step(40 + 90 + 30 + 240 + 5);  // the tween, the verdict, the walk's start, the wait for the win panel
  EXPECT_EQ(game.GetLevelObject()->GetCurrentStage(), 2);
  EXPECT_EQ(winPanels(), 1) << "won as if walked to";
  // The one step from stage 1 to 2; starting at stage 1 does not count as passing stage 0.
  EXPECT_EQ(Count("next-stage"), 1);

  game.LoadLevel();
  world->Step();
  EXPECT_EQ(game.GetLevelObject()->GetCurrentStage(), 0);
  EXPECT_NEAR(PlayerPosition().z, 0.0f, 1e-4f);

  // At the final stage, its win panel after the same 4 s as on arrival.
  game.StartAtStage(2);
  game.LoadLevel();
  // One frame short of 4 s, so the count is still the one from before; two more frames cross the
  // limit.
  world->Step(239);
  EXPECT_EQ(winPanels(), 1);
  world->Step(2);
  EXPECT_EQ(winPanels(), 2);

  game.StartAtStage(3);
  game.LoadLevel();
  world->Step();
  // A stage the level does not have is replaced by the first one, with a warning and no error.
  EXPECT_EQ(game.GetLevelObject()->GetCurrentStage(), 0);
  EXPECT_TRUE(world->GetLog().Contains(sw::LogLevel::Warning, "Start stage 3 is outside 0 to 2"));
  EXPECT_EQ(world->GetLog().Count(sw::LogLevel::Error), 0);
}

}  // namespace
