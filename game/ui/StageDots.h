#pragma once

#include <vector>

#include "platform/math/Color.h"
#include "platform/object/Ref.h"
#include "platform/scene/Behaviour.h"
#include "platform/ui/Image.h"

// The row of dots under the level pill: one a stage of the current level, those won, the one being played (larger)
// and those to come each in their colour. Dots beyond the level's stage count are hidden; the row stays centred.
class StageDots : public sw::Behaviour {
  SW_TYPE(StageDots, sw::Behaviour)

  static void Describe(sw::TypeBuilder<StageDots>& t);

  enum class State { Done, Current, ToCome, Hidden };

  void OnUpdate() override;
  // What the dot shows now; Hidden past the level's stages.
  State StateOf(int dot) const;
  sw::Color ColorOf(State state) const;
  const std::vector<sw::Ref<sw::Image>>& GetDots() const { return dots; }

 private:
  void Show(int stages, int current);

  std::vector<sw::Ref<sw::Image>> dots;
  sw::Color doneColor{1.0f, 0.8f, 0.2f, 1.0f};
  sw::Color currentColor{1.0f, 1.0f, 1.0f, 1.0f};
  sw::Color toComeColor{1.0f, 1.0f, 1.0f, 0.35f};
  float spacing = 56.0f;       // canvas units between dot centres
  float currentScale = 1.35f;  // the current dot's size against the others

  int stages_ = -1;
  int current_ = -1;
};
