/*
 * Compares the current level's stage count and stage with the pair last drawn, and redraws the row
 * only when either differs. Show classifies each dot through StateOf, and that state decides its
 * visibility, colour and scale.
 */
#include "game/ui/StageDots.h"

#include "game/flow/GameController.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/scene/RefCodec.h"
#include "platform/ui/RectTransform.h"

SW_DEFINE_TYPE(StageDots, "StageDots")

void StageDots::Describe(sw::TypeBuilder<StageDots>& t) {
  t.Field("dots", &StageDots::dots);
  t.Field("doneColor", &StageDots::doneColor);
  t.Field("currentColor", &StageDots::currentColor);
  t.Field("toComeColor", &StageDots::toComeColor);
  t.Field("spacing", &StageDots::spacing);
  t.Field("currentScale", &StageDots::currentScale);
}

void StageDots::OnUpdate() {
  const sw::Ref<GameController> game = GameController::Instance();
  const Level* level = game ? game->GetLevelObject() : nullptr;
  const int stages = level != nullptr ? static_cast<int>(level->GetStages().size()) : 0;
  const int current = level != nullptr ? level->GetCurrentStage() : 0;
  // Both members start at -1, so the first update draws even with no level, when the pair is 0, 0.
  if (stages != stages_ || current != current_) Show(stages, current);
}

void StageDots::Show(int stages, int current) {
  // Stored before the loop, because StateOf reads these members.
  stages_ = stages;
  current_ = current;
  const int shown = std::min(stages, static_cast<int>(dots.size()));
  for (int i = 0; i < static_cast<int>(dots.size()); ++i) {
    sw::Image* dot = dots[static_cast<size_t>(i)].Get();
    if (dot == nullptr) continue;
    const State state = StateOf(i);
    dot->GetGameObject().SetActive(state != State::Hidden);
    if (state == State::Hidden) continue;
    dot->SetColor(ColorOf(state));
    if (sw::RectTransform* rect = dot->GetComponent<sw::RectTransform>()) {
      // With 3 dots shown and a spacing of 56 the centres fall at -56, 0 and 56; with 2, at -28
      // and 28.
      rect->SetAnchoredPosition({(static_cast<float>(i) - 0.5f * static_cast<float>(shown - 1)) * spacing, 0.0f});
    }
    dot->GetTransform().SetLocalScale(glm::vec3(state == State::Current ? currentScale : 1.0f));
  }
}

StageDots::State StageDots::StateOf(int dot) const {
  if (dot < 0 || dot >= stages_ || dot >= static_cast<int>(dots.size())) return State::Hidden;
  // Once current_ reaches stages_, no dot is Current and the whole visible row reads Done.
  if (dot < current_) return State::Done;
  return dot == current_ ? State::Current : State::ToCome;
}

sw::Color StageDots::ColorOf(State state) const {
  switch (state) {
    case State::Done:
      return doneColor;
    case State::Current:
      return currentColor;
    default:
      return toComeColor;
  }
}
