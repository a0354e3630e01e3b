/*
 * Decides in each update which hint belongs on screen, then moves the hand for it. The checks
 * narrow down in order: the right level with the lesson unfinished, a new attempt, the final stage
 * reached, a press already made. Show keeps the current hint and its clock, which restarts when
 * the hint changes, so a gesture begins from its start.
 */
#include "game/ui/TutorialGuide.h"

#include <cmath>

#include "game/flow/GameController.h"
#include "game/scaling/LazeRaycast.h"
#include "game/ui/UIMainManager.h"
#include "platform/input/Input.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/scene/RefCodec.h"
#include "platform/settings/Settings.h"
#include "platform/time/Time.h"

SW_DEFINE_TYPE(TutorialGuide, "TutorialGuide")

namespace {

constexpr float kDragTime = 1.4f;   // s, one stroke of the drag hint
constexpr float kDragReach = 0.3f;  // of the screen's height, from a little above the middle down
constexpr float kTapTime = 0.9f;    // s, one tap
constexpr float kTapPress = 0.82f;  // the hand's scale at the bottom of a tap

}  // namespace

void TutorialGuide::Describe(sw::TypeBuilder<TutorialGuide>& t) {
  t.Field("mask", &TutorialGuide::mask).Required();
  t.Field("hand", &TutorialGuide::hand).Required();
  t.Field("target", &TutorialGuide::target).Required();
  t.Field("level", &TutorialGuide::level);
}

void TutorialGuide::OnStart() { Show(Showing::Nothing); }

void TutorialGuide::Show(Showing what) {
  // Repeating a hint must not reset the clock, or the hand would stand still. Nothing goes through
  // regardless, so the call from OnStart hides the hand although showing_ already says Nothing.
  if (what == showing_ && what != Showing::Nothing) return;
  showing_ = what;
  shownFor_ = 0.0f;
  hand->GetGameObject().SetActive(what != Showing::Nothing);
  if (what == Showing::Tap) {
    mask->Play(target.Get());
  } else {
    mask->Close();
  }
}

void TutorialGuide::OnUpdate() {
  const GameController* game = GameController::Instance().Get();
  const Level* current = game != nullptr ? game->GetLevelObject() : nullptr;
  const LazeRaycast* laser = LazeRaycast::Instance().Get();
  if (current == nullptr || laser == nullptr || game->currentLevel != level || sw::Settings::GetInt(kDoneKey, 0) != 0) {
    Show(Showing::Nothing);
    return;
  }
  if (current != attempt_) {  // a new attempt: the lesson again
    attempt_ = current;
    pressed_ = false;
  }
  const auto& stages = current->GetStages();
  const int stage = current->GetCurrentStage();
  if (stage < static_cast<int>(stages.size()) && stages[static_cast<size_t>(stage)]->IsFinal()) {
    sw::Settings::SetInt(kDoneKey, 1);  // won: never again
    Show(Showing::Nothing);
    return;
  }
  // Sticks once set: letting go of the button does not bring the hint back until attempt_ changes.
  pressed_ = pressed_ || laser->IsScaling();
  const InGamePanel* panel = UIMainManager::Instance()->inGamePanel.Get();
  const bool buttonShown = panel != nullptr && panel->GetScaleButtonZone()->IsActiveSelf();
  if (pressed_ || game->IsEndStage() || stage > 0) {
    Show(Showing::Nothing);
    return;
  }
  Show(buttonShown ? Showing::Tap : Showing::Drag);

  shownFor_ += sw::Time::Delta();
  if (showing_ == Showing::Tap) {
    const float phase = std::fmod(shownFor_, kTapTime) / kTapTime;
    // Rises from 0 to 1 and falls back within one tap. At 0.225 s the phase is 0.25 and press 0.5,
    // a hand scale of 0.91; the low point, 0.82, comes at 0.45 s.
    const float press = phase < 0.5f ? phase * 2.0f : (1.0f - phase) * 2.0f;
    hand->SetPivotScreenPosition(target->GetPivotScreenPosition());
    hand->GetTransform().SetLocalScale(glm::vec3(1.0f - (1.0f - kTapPress) * press));
  } else {
    const float phase = std::fmod(shownFor_, kDragTime) / kDragTime;
    const glm::vec2 screen(sw::Input::GetScreenWidth(), sw::Input::GetScreenHeight());
    // Runs from 0.62 to 0.32 of the screen's height, then jumps back for the next stroke.
    hand->SetPivotScreenPosition({screen.x * 0.5f, screen.y * (0.62f - kDragReach * phase)});
    hand->GetTransform().SetLocalScale(glm::vec3(1.0f));
  }
}
