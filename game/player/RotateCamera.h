#pragma once

#include <glm/vec3.hpp>

#include "core/singleton/Singleton.h"

// Turns its object (a camera rig) by one finger dragged across the screen: a horizontal drag turns it about the
// world's vertical axis, a vertical drag tilts it about the world's X axis. The angle is always worked out from
// where the touch began, so the rig follows the finger without drifting.
class RotateCamera : public Tovrek::Core::Runtime::Singleton::Singleton<RotateCamera> {
  SW_TYPE(RotateCamera, Tovrek::Core::Runtime::Singleton::Singleton<RotateCamera>)

  static void Describe(sw::TypeBuilder<RotateCamera>& t);

  static constexpr float kRadiansPerScreen = 10.0f;  // rad of turn for a drag across the whole screen
  static constexpr float kResetTime = 0.6f;          // s

  void Init() override {}
  void OnStart() override;
  void OnUpdate() override;

  // Unlocks, then tweens the rig back to its rest orientation; the held angles stay.
  void ResetRotation();
  // The rest orientation at once; the held angles stay.
  void SetRotation();
  // Locks, then points the rig's forward at the world point, world up as up.
  void LookAt(glm::vec3 target);

  float GetXAngle() const { return xAngle; }
  float GetYAngle() const { return yAngle; }

  bool isLockCam = false;  // while true, touches do not turn the rig
  // Carried with the rig's data; the drag is not clamped to them.
  float minXAngle = 0.0f;
  float maxXAngle = 0.0f;
  float minYAngle = 0.0f;
  float maxYAngle = 0.0f;

 private:
  glm::vec3 firstPoint{0.0f};   // px, where the current touch began
  glm::vec3 secondPoint{0.0f};  // px, where it was in its latest moved frame
  float xAngle = 0.0f;          // rad, yaw
  float xAngleTemp = 0.0f;      // rad, yaw when the touch began
  float yAngle = 0.0f;          // rad, pitch
  float yAngleTemp = 0.0f;      // rad, pitch when the touch began
};
