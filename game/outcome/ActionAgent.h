#pragma once

#include "scaling/ScaleType.h"
#include "scene/Behaviour.h"
#include "scene/Ref.h"

class ActionController;

// The reaction of one stage design to one object's scaling: BigAction after a grow, SmallAction after a shrink.
class ActionAgent : public sw::Behaviour {
  SW_TYPE(ActionAgent, sw::Behaviour)

  static void Describe(sw::TypeBuilder<ActionAgent>& t);

  virtual void BigAction() {}
  virtual void SmallAction() {}

  void SetInfo(ScaleType type);
  // Starts the judge's verdict on this agent and raises the game's end-of-stage flag.
  void EndStage();

 protected:
  // For agents that live on a child of their judge's object.
  void FindControllerOnParent();

  sw::Ref<ActionController> actionController;
};
