/*
 * Checks how the panels, the look and the laser's beam answer to presses and to progress through
 * the stages. Presses go straight to the laser's handler or through Click, the world is stepped to
 * a chosen moment, and transforms, flags and events are read there. The step counts matter, as
 * they place a check before or after a delay or tween at 60 frames a second.
 */
#include <gtest/gtest.h>

#include "game/player/CameraLook.h"
#include "game/ui/UIMainManager.h"
#include "platform/render/LineRenderer.h"
#include "platform/settings/Settings.h"
#include "tests/game/GameScene.h"

namespace {

using PanelTest = sw::test::GameScene;

TEST_F(PanelTest, AGrowPressPulsesOnlyTheGrowButton) {
  ASSERT_NE(AimDown(), nullptr);
  sw::GameObject* zone = UIMainManager::Instance()->inGamePanel->GetScaleButtonZone();
  sw::Transform& grow = (*world)->GetScene().Find("Grow Button")->GetTransform();
  sw::Transform& shrink = (*world)->GetScene().Find("Shrink Button")->GetTransform();
  ASSERT_TRUE(zone->IsActiveInHierarchy());
  LazeRaycast::Instance()->OnPressUpButton();
  world->Step(30);  // the 0.5 s pulse out
  EXPECT_NEAR(grow.GetLocalScale().x, 1.2f, 1e-3f);
  EXPECT_NEAR(grow.GetLocalScale().z, 0.0f, 1e-3f) << "z goes to 0, not 1.2";
  EXPECT_EQ(shrink.GetLocalScale(), glm::vec3(1.0f));
  // 50 frames make 0.833 s, one frame short of 0.85 s, so the button is still large. Twelve more
  // make 1.033 s, when it must be back at 1.
  world->Step(20);  // 0.85 s after the press: the way back starts
  EXPECT_NEAR(grow.GetLocalScale().x, 1.2f, 1e-3f);
  world->Step(12);
  EXPECT_NEAR(grow.GetLocalScale().x, 1.0f, 1e-3f);
  EXPECT_NEAR(grow.GetLocalScale().z, 1.0f, 1e-3f);
}

TEST_F(PanelTest, APendingPressSwitchesTheBeamKindOneFrameLater) {
  ASSERT_NE(AimDown(), nullptr);
  sw::Scene& scene = (*world)->GetScene();
  // A beam is one clone, whatever lines it is drawn with.
  const auto beams = [&] {
    size_t roots = 0;
    for (const sw::LineRenderer* line : scene.FindObjectsOfType<sw::LineRenderer>()) {
      // Lines inside a beam have a parent and are left out; the one without a parent stands for
      // the clone.
      roots += line->GetTransform().GetParent() == nullptr;
    }
    return roots;
  };
  EXPECT_EQ(beams(), 1u) << "the aim line";
  // A Ref turns false once its object is destroyed, which a plain pointer could not show.
  sw::Ref<sw::LineRenderer> aimLine = scene.FindObjectOfType<sw::LineRenderer>();
  LazeRaycast::Instance()->OnPressUpButton();
  world->Step();  // the kind changes: the old clone moves this frame and goes at its end
  EXPECT_FALSE(aimLine);
  world->Step();
  ASSERT_EQ(beams(), 1u);
  EXPECT_EQ(scene.FindObjectOfType<sw::LineRenderer>()->GetGameObject().GetName(), "Laser grow");
}

TEST_F(PanelTest, WinAndLosePanelsFreezeTheLookWhileUp) {
  CameraLook& look = *CameraLook::Instance();
  LosePanel& lose = *UIMainManager::Instance()->losePanel;
  WinPanel& win = *UIMainManager::Instance()->winPanel;
  lose.ShowPanel();
  // Shown twice on purpose: the lock is a state, not a count, so the one HidePanel below releases
  // it.
  lose.ShowPanel();
  EXPECT_TRUE(look.IsLockVision());
  lose.HidePanel();
  EXPECT_FALSE(look.IsLockVision()) << "one hide releases it";
  look.UnLockMouse();
  win.HidePanel();  // not shown: still lets the look follow again and resets it
  EXPECT_FALSE(look.IsLockVision());
  EXPECT_EQ(look.GetTransform().GetRotation(), glm::quat(1, 0, 0, 0));
}

TEST_F(PanelTest, TheWinPanelsButtonGoesOnToTheNextLevel) {
  GameController& game = *GameController::Instance();
  game.NextStage();
  world->Step(60);
  game.NextStage();
  // Six seconds cover the move to the final stage and the 4 s wait after it.
  world->Step(60 * 6);
  ASSERT_TRUE(UIMainManager::Instance()->winPanel->IsVisible()) << "4 s after reaching the final stage";
  world->Step(30);
  Click("Next Button");
  world->Step(30);
  EXPECT_FALSE(UIMainManager::Instance()->winPanel->IsVisible());
  // Levels count from 0 here, so 1 is the second one.
  EXPECT_EQ(game.currentLevel, 1);
  EXPECT_EQ(Find("level-stored")->fields["value"], 1);
}

TEST_F(PanelTest, AFinalStageAtIndexZeroNeverShowsTheWinPanel) {
  // A level of two stages whose first, at index 0, is the final one; the ids written with # tie a
  // stage to its start position.
  const auto level = sw::Template::FromJson(sw::Json::parse(R"({ "name": "Short", "root": {
      "components": { "Level": { "stages": ["#s0", "#s1"] } },
      "children": [
        { "id": "s0", "components": { "Stage": { "playerPos": "#p0", "isFinal": true } },
          "children": [ { "id": "p0", "position": [0, 0, 0] } ] },
        { "id": "s1", "components": { "Stage": { "playerPos": "#p1" } },
          "children": [ { "id": "p1", "position": [0, 0, 3] } ] } ] } })"),
                                            "short.json", &(*world)->GetResources());
  GameController& game = *GameController::Instance();
  game.SetLevels({sw::AssetRef<sw::Template>("short.json", level)});
  // The list now holds a single level, so 0 is the one index that fits.
  sw::Settings::SetInt("Current Level", 0);
  game.LoadLevel();
  // Longer than the 4 s after which a final stage at a later index shows the panel.
  world->Step(60 * 6);
  game.NextStage();
  world->Step(60 * 6);
  EXPECT_FALSE(UIMainManager::Instance()->winPanel->IsVisible());
  EXPECT_EQ(game.GetLevelObject()->GetCurrentStage(), 1);
}

}  // namespace
