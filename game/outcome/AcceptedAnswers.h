#pragma once

#include <vector>

#include "core/utils/Pair.h"
#include "game/scaling/ScalableObject.h"
#include "game/scaling/ScaleType.h"
#include "platform/object/Ref.h"
#include "platform/scene/Component.h"

// Beside a judge: the single scalings, other than its declared answer, that the level maker means to win the stage
// too. The game plays by the agents alone; the solver holds each of these to winning.
class AcceptedAnswers : public sw::Component {
  SW_TYPE(AcceptedAnswers, sw::Component)

  template <class K, class V>
  using Pair = Tovrek::Core::Runtime::Utils::Pair<K, V>;

  static void Describe(sw::TypeBuilder<AcceptedAnswers>& t);

  const std::vector<Pair<sw::Ref<ScalableObject>, ScaleType>>& GetAnswers() const { return answers; }

 private:
  std::vector<Pair<sw::Ref<ScalableObject>, ScaleType>> answers;
};
