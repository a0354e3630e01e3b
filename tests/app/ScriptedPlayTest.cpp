#include <gtest/gtest.h>

#include "PlayerScript.h"
#include "aids/Inspector.h"
#include "game/GameScene.h"
#include "ui/UIMainManager.h"

namespace {

using ScriptedPlayTest = sw::test::GameScene;

// Runs the script frame by frame until it is done, at most `frames` frames.
void Play(PlayerScript& script, sw::World& world, sw::ScriptInputSource& input, int frames = 600) {
  for (int i = 0; i < frames && script.BeforeFrame(world, input); ++i) world.Step();
}

TEST_F(ScriptedPlayTest, ThePanelButtonAndAClickDriveTheGameAsTapsWould) {
  PlayerScript lose = PlayerScript::Parse("wait 0.2\naim plank0\nbutton down\nwait 4\nclick Retry\n", "lose.txt");
  Play(lose, **world, *script);
  EXPECT_EQ(Find("scale-start")->fields["type"], "DOWN");
  EXPECT_TRUE(UIMainManager::Instance()->losePanel->IsVisible());
  EXPECT_NE(Find("script-error"), nullptr) << "no button is named Retry";

  PlayerScript retry = PlayerScript::Parse("click Retry Button\nwait 0.5\n", "retry.txt");
  Play(retry, **world, *script);
  EXPECT_FALSE(UIMainManager::Instance()->losePanel->IsVisible());
  EXPECT_EQ(Find("level-loaded", 1)->fields["level"], 0);
}

TEST_F(ScriptedPlayTest, AimingAtWhatIsNotThereIsAScriptErrorAfterTwoSeconds) {
  PlayerScript script = PlayerScript::Parse("aim nowhere\naim plank1\n", "aim.txt");
  Play(script, **world, *this->script);
  int errors = 0;
  for (const auto& e : events) errors += e.name == "script-error";
  EXPECT_EQ(errors, 2) << "one missing, one out of reach of the laser's stage";
}

TEST_F(ScriptedPlayTest, FOneShowsTheInspectorWithTheStageJudgeAndTheAimedObject) {
  sw::GameObject& panel = *Get<Inspector>("Managers").panel;
  EXPECT_FALSE(panel.IsActiveSelf());
  PlayerScript show = PlayerScript::Parse("aim plank0\nkey f1\nwait 0.1\n", "inspect.txt");
  Play(show, **world, *script);
  ASSERT_TRUE(panel.IsActiveSelf());
  EXPECT_EQ(world->GetLog().Count(sw::LogLevel::Error), 0);
  const std::string text = Get<Inspector>("Managers").text->GetText();
  for (const char* part : {"level 0, stage 1 of 3", "[ActionController]", "trueObjs", "target plank0", "[Wood]"}) {
    EXPECT_NE(text.find(part), std::string::npos) << part << " in\n" << text;
  }
  PlayerScript hide = PlayerScript::Parse("key f1\nwait 0.1\n", "hide.txt");
  Play(hide, **world, *script);
  EXPECT_FALSE(panel.IsActiveSelf());
}

}  // namespace
