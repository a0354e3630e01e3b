#pragma once

#include "game/flow/Level.h"
#include "platform/math/Color.h"
#include "platform/object/Ref.h"
#include "platform/scene/Behaviour.h"
#include "platform/ui/Image.h"

// The cut between levels: each time a level is loaded after the run's first (the next one, a retry) a full-screen
// image in the fade's colour clears over `duration`, so the new stage comes out of it rather than popping in.
class LevelTransition : public sw::Behaviour {
  SW_TYPE(LevelTransition, sw::Behaviour)

  static void Describe(sw::TypeBuilder<LevelTransition>& t);

  void OnUpdate() override;

 private:
  sw::Ref<sw::Image> cover;
  sw::Color color{0.08f, 0.04f, 0.14f, 1.0f};
  float duration = 0.45f;  // s

  sw::Ref<Level> level_;  // the level clone last seen
  bool seenOne_ = false;
  bool fading_ = false;
  float time_ = 0.0f;  // s into the fade
};
