#pragma once

#include "core/singleton/Singleton.h"
#include "game/scaling/Laze.h"
#include "game/scaling/ScalableObject.h"
#include "platform/object/Ref.h"

// The laser: every frame a ray from the centre of the view picks the current stage's object under it;
// a grow or shrink press is written to that object from the next frame on.
class LazeRaycast : public Tovrek::Core::Runtime::Singleton::Singleton<LazeRaycast> {
  SW_TYPE(LazeRaycast, Tovrek::Core::Runtime::Singleton::Singleton<LazeRaycast>)

  static constexpr float kRange = 100.0f;   // m
  static constexpr int kLayerMask = -1025;  // every layer but the player's (10)

  static void Describe(sw::TypeBuilder<LazeRaycast>& t);

  void Init() override;
  void OnUpdate() override;

  void OnPressUpButton();
  void OnPressDownButton();
  void ResetTarget();
  // The scaling completed: the beam, the buttons and the target go.
  void StopScale();
  // After a verdict: target and press dropped, the highlight left as it is.
  void Reset();

  ScalableObject* GetTarget() const { return target.Get(); }
  ScaleType GetScaleType() const { return scaleType; }
  bool IsScaling() const { return isScaling; }

 private:
  void RayToObject();

  sw::Ref<sw::Transform> source;
  sw::Ref<Laze> laze;
  ScaleType scaleType = ScaleType::NONE;
  sw::Ref<ScalableObject> target;
  bool isScaling = false;
};
