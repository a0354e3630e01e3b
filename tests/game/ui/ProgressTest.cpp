/*
 * Plays shipped levels in the full game scene and checks what the UI tells the player and how it
 * takes stray taps. Play loads a chosen level and stage, Seconds or world->Step lets frames pass,
 * and the tests then read the dots, the win card, the camera or the event counts. The current
 * level object belongs to the GameController singleton and changes with each load, so stage counts
 * are read after the Play they describe.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/ui/StageDots.h"
#include "game/ui/UIMainManager.h"
#include "game/ui/WinPanel.h"
#include "platform/render/Camera.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "tests/game/GameScene.h"

namespace {

using State = StageDots::State;

// What the player is told of where he is: the stage dots, the win card, and what a stray tap does.
class ProgressTest : public sw::test::GameScene {
 protected:
  StageDots& Dots() { return Get<StageDots>("Stage Dots"); }
  // Reads six dots, the same number that ExpectDrawn loops over and that the expected lambda
  // fills; the three have to change together.
  std::vector<State> States() {
    std::vector<State> states;
    for (int i = 0; i < 6; ++i) states.push_back(Dots().StateOf(i));
    return states;
  }
  // Each dot is drawn as its state says, or not at all.
  void ExpectDrawn(const std::vector<State>& expected) {
    EXPECT_EQ(States(), expected);
    for (int i = 0; i < 6; ++i) {
      SCOPED_TRACE("dot " + std::to_string(i));
      sw::GameObject& dot = Dots().GetDots().at(static_cast<size_t>(i))->GetGameObject();
      // A hidden dot is an inactive object, so its colour is not looked at; a shown one must carry
      // the colour its state maps to.
      EXPECT_EQ(dot.IsActiveInHierarchy(), expected[i] != State::Hidden);
      if (expected[i] != State::Hidden) {
        EXPECT_EQ(dot.GetComponent<sw::Image>()->GetColor(), Dots().ColorOf(expected[i]));
      }
    }
  }
  // The level and the stage are both chosen before LoadLevel builds them. The 50 frames
  // afterwards, about 0.8 s, let the scene settle before a test looks at it.
  void Play(int level, int stage = 0) {
    GameController& game = *GameController::Instance();
    game.SetLevel(level);
    game.StartAtStage(stage);
    game.LoadLevel();
    world->Step(50);
  }
  // Turns game time into frames at 60 a second, dropping any fraction of a frame: 3 s is 180
  // steps.
  void Seconds(float s) { world->Step(static_cast<int>(s * 60.0f)); }
};

TEST_F(ProgressTest, StageDotsShowDoneCurrentAndToComeAcrossALevel) {
  // Builds the six states for a row: expected(3, 1) gives Done, Current, ToCome and then three
  // Hidden.
  const auto expected = [](int stages, int current) {
    std::vector<State> states(6, State::Hidden);
    for (int i = 0; i < stages; ++i) {
      states[static_cast<size_t>(i)] = i < current ? State::Done : i == current ? State::Current : State::ToCome;
    }
    return states;
  };
  // "The Guarded Gap": its first stage played to a win.
  Play(1);
  const int stages = static_cast<int>(GameController::Instance()->GetLevelObject()->GetStages().size());
  // A win can only move the current dot on if there is a second stage.
  ASSERT_GE(stages, 2);
  ExpectDrawn(expected(stages, 0));
  Id<ScalableObject>("bridge0").SetScaleType(ScaleType::DOWN);
  Seconds(3);
  Id<ScalableObject>("plank0").SetScaleType(ScaleType::UP);
  Seconds(3);
  ASSERT_EQ(Count("next-stage"), 1) << "the first stage is won";
  ExpectDrawn(expected(stages, 1));

  // A level of five stages, started at its fourth; then back to one of fewer: the row is redrawn, centred.
  int level = 0, longest = 0;
  // The stage count is read from the loaded level object, so each level has to be loaded to be
  // measured. The strict comparison keeps the first of several equally long levels.
  for (int i = 0; i < static_cast<int>(GameController::Instance()->GetLevels().size()); ++i) {
    Play(i);
    const int n = static_cast<int>(GameController::Instance()->GetLevelObject()->GetStages().size());
    if (n > longest) longest = n, level = i;
  }
  ASSERT_GE(longest, 5);
  // Stages count from zero, so 3 is the fourth: three dots Done, the fourth Current, the rest
  // ToCome.
  Play(level, 3);
  ExpectDrawn(expected(longest, 3));
  Play(1);
  ExpectDrawn(expected(stages, 0));
  const auto x = [&](int dot) {
    return Dots().GetDots().at(static_cast<size_t>(dot))->GetComponent<sw::RectTransform>()->GetAnchoredPosition().x;
  };
  const float a = x(0), b = x(stages - 1);
  EXPECT_FLOAT_EQ(a, -b) << "the shown dots are centred";
}

TEST_F(ProgressTest, TheWinCardNamesTheLevel) {
  GameController& game = *GameController::Instance();
  for (int level : {0, 4}) {
    SCOPED_TRACE(level);
    Play(level);
    const int stages = static_cast<int>(game.GetLevelObject()->GetStages().size());
    // The first Play only serves to learn the stage count; this one starts straight at the last
    // stage, so that the win follows without playing the others.
    Play(level, stages - 1);
    Seconds(5);  // the walk onto the final stage, then the card
    const WinPanel& win = *UIMainManager::Instance()->winPanel;
    ASSERT_TRUE(win.IsVisible());
    const std::string name = game.GetLevels()[static_cast<size_t>(level)]->GetName();
    EXPECT_FALSE(name.empty());
    EXPECT_EQ(win.GetLevelName()->GetText(), name);
    Click("Next Button");
    world->Step(30);
  }
  EXPECT_EQ(game.GetLevels()[0]->GetName(), "Across the Gaps");
}

TEST_F(ProgressTest, ATapOffTheButtonsScalesNothingAndTurnsNothing) {
  Play(0);
  // The laser has to rest on an object from the start, or the taps would have nothing to scale and
  // the last expectation nothing to keep.
  ASSERT_NE(AimDown(), nullptr);
  world->Step(5);
  const glm::quat view = sw::Camera::GetMain((*world)->GetScene())->GetTransform().GetRotation();
  const glm::vec2 spots[] = {{540, 1500}, {100, 960}, {980, 300}, {540, 960}};
  for (const glm::vec2 spot : spots) {
    // Down and up fall in separate frames at the same spot, so the touch is seen as a tap with no
    // movement in it.
    Next([&](auto& f) { f.TouchDown(0, spot); });
    Next([&](auto& f) { f.TouchUp(0, spot); });
    world->Step(5);
  }
  EXPECT_EQ(Count("scale-start"), 0);
  const glm::quat after = sw::Camera::GetMain((*world)->GetScene())->GetTransform().GetRotation();
  // The dot product of two equal unit quaternions is 1, and any turn of the view brings it below
  // that.
  EXPECT_NEAR(glm::dot(view, after), 1.0f, 1e-6f) << "a tap without a drag leaves the view where it was";
  EXPECT_NE(LazeRaycast::Instance()->GetTarget(), nullptr) << "and the laser on its object";
}

}  // namespace
