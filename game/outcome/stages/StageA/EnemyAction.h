#pragma once

#include "game/outcome/ActionAgent.h"
#include "game/scaling/Wood.h"

namespace StageA {

// The enemy on the plank: grown once no other enemy waits for its answer, its weight breaks the plank.
class EnemyAction : public ActionAgent {
  SW_TYPE(EnemyAction, ActionAgent)

  static void Describe(sw::TypeBuilder<EnemyAction>& t);

  bool FindsControllerOnParent() const override { return true; }
  void BigAction() override;
  void SmallAction() override {}

 private:
  sw::Ref<sw::Transform> destination;  // not read by the reactions
  sw::Ref<Wood> wood;
  sw::Ref<Wood> bridge;            // not read by the reactions
  sw::Ref<sw::Transform> holePos;  // not read by the reactions
};

}  // namespace StageA
