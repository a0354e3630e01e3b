#pragma once

#include <string>

#include <glm/vec3.hpp>

#include "game/scaling/ScaleType.h"
#include "platform/object/Ref.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Behaviour.h"

// The wobble of a plank or a box as its grow or shrink ends, and the pop it makes (higher after a grow, lower after
// a shrink). Only the picture wobbles: the body's renderer hands over to a stand-in child of it, which is squashed
// and stretched about the body's anchor (its base) and then hands back, so the object's scale, and with it the
// collider, stays exactly where the tween left it.
class SquashSettle : public sw::Behaviour {
  SW_TYPE(SquashSettle, sw::Behaviour)

  static void Describe(sw::TypeBuilder<SquashSettle>& t);

  // Starts the settle after a scaling in that direction.
  void Play(ScaleType direction);
  // Ends it at once without handing the picture back (the object is breaking).
  void Stop();

  bool IsPlaying() const { return playing_; }
  // The stand-in while it shows, or null.
  sw::MeshRenderer* GetStandIn() const { return playing_ ? standIn_.Get() : nullptr; }

  void OnUpdate() override;
  void OnDisabled() override;

 private:
  void Finish();

  sw::Ref<sw::MeshRenderer> body;       // the look that wobbles; the object's own renderer when empty
  glm::vec3 anchor{0.0f, -0.5f, 0.0f};  // the point of the body's mesh that stays put, in its own units
  float amount = 0.14f;                 // the first stretch, a fraction of the size
  float duration = 0.38f;               // s
  float wobbles = 1.5f;                 // swings in that time
  std::string sound = "pop";
  float growPitch = 1.35f;   // rate factor of the pop after a grow
  float shrinkPitch = 0.7f;  // and after a shrink

  sw::Ref<sw::MeshRenderer> standIn_;  // made at the first settle
  bool playing_ = false;
  float time_ = 0.0f;  // s into the settle
  float sign_ = 1.0f;  // a grow stretches first, a shrink squashes first
};
