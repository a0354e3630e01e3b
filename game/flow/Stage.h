#pragma once

#include "platform/fx/ParticleSystem.h"
#include "platform/object/Ref.h"
#include "platform/scene/Behaviour.h"

class ActionController;

// One puzzle spot of a level: where the player stands, its judge, its celebration effect.
class Stage : public sw::Behaviour {
  SW_TYPE(Stage, sw::Behaviour)

  static void Describe(sw::TypeBuilder<Stage>& t);

  bool IsFinal() const { return isFinal; }
  sw::Transform& PlayerPos() const { return *playerPos; }
  void PlayFx();
  bool HasFx() const { return static_cast<bool>(fx_phaogiay); }

  sw::Ref<ActionController> actionController;  // may be empty: a stage with nothing to scale

 private:
  sw::Ref<sw::Transform> playerPos;
  bool isFinal = false;
  sw::Ref<sw::ParticleSystem> fx_phaogiay;
};
