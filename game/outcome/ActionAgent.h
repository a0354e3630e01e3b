#pragma once

#include "game/scaling/ScaleType.h"
#include "platform/object/Ref.h"
#include "platform/scene/Behaviour.h"

class ActionController;

// The reaction of one stage design to one object's scaling: BigAction after a grow, SmallAction after a shrink.
class ActionAgent : public sw::Behaviour {
  SW_TYPE(ActionAgent, sw::Behaviour)

  static void Describe(sw::TypeBuilder<ActionAgent>& t);

  void OnCreate() override;

  virtual void BigAction() {}
  virtual void SmallAction() {}

  void SetInfo(ScaleType type);
  // The judge this agent acts for: set in data, or found on the parent on creation.
  const ActionController* GetJudge() const;
  // Starts the judge's verdict on this agent and raises the game's end-of-stage flag.
  void EndStage();

 protected:
  // True for the agents that live on a child of their judge's object and find it there on creation.
  virtual bool FindsControllerOnParent() const { return false; }

  sw::Ref<ActionController> actionController;
};
