#pragma once

#include <functional>

#include <glm/vec3.hpp>

#include "game/scaling/ScaleType.h"
#include "platform/object/Ref.h"
#include "platform/render/Outline.h"
#include "platform/scene/Behaviour.h"
#include "platform/tween/Sequence.h"

class ActionController;

// Everything the laser can grow or shrink. Each object scales at most once: a linear tween of its
// local scale by its factor, reported to its stage's judge when it starts and when it ends.
class ScalableObject : public sw::Behaviour {
  SW_TYPE(ScalableObject, sw::Behaviour)

  static void Describe(sw::TypeBuilder<ScalableObject>& t);

  // Writing a new value starts a grow (UP) or a shrink (DOWN); NONE clears isScaling.
  ScaleType GetScaleType() const { return scaleType; }
  void SetScaleType(ScaleType value);
  bool IsScaling() const { return isScaling; }
  ScalableObjectType ObjType() const { return objType; }
  bool IsScaled() const { return isScaled; }
  ActionController* GetActionController() const { return actionController.Get(); }

  virtual void ScaleUp();
  virtual void ScaleDown();
  // The first completion step: the sequence ends, the object leaves the laser's reach and the laser is freed.
  void StopScale();
  // The outline highlight, on while the laser rests on the object.
  void OnRaycast(bool value);

  bool Scalable = true;  // shown in data; nothing reads it

 protected:
  // Whether the object's joint keeper (UpdateJointRagdoll) is told it scales, for the time of the tween.
  enum class Joints { Held, Untouched };
  // The grow or shrink sequence with the given factor and direction; afterResult runs last on completion, after the
  // judge has heard the result.
  void RunScale(float factor, ScaleType direction, Joints joints = Joints::Held,
                std::function<void()> afterResult = nullptr);

  sw::Ref<ActionController> actionController;
  bool isScaling = false;
  float maxScale = 2.0f;   // grow factor
  float minScale = 0.5f;   // shrink factor
  float scaleTime = 0.6f;  // s
  sw::Ref<sw::Outline> outline;
  ScalableObjectType objType = ScalableObjectType::Wood;
  glm::vec3 desScale{1.0f};
  sw::Sequence sequence;
  bool isScaled = false;
  ScaleType scaleType = ScaleType::NONE;
};
