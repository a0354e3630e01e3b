#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "core/singleton/Singleton.h"
#include "platform/routine/Routine.h"

// A shake of the view that only the picture sees: the camera is offset after every other update has run and put
// back at the end of the frame, so the laser's ray, the player and everything the game reads of the camera stay
// where they were. Impacts add trauma (0 to 1); the shake grows with its square and fades at `decay` a second.
class CameraShake : public Tovrek::Core::Runtime::Singleton::Singleton<CameraShake> {
  SW_TYPE(CameraShake, Tovrek::Core::Runtime::Singleton::Singleton<CameraShake>)

  static void Describe(sw::TypeBuilder<CameraShake>& t);

  // Adds to the running instance's trauma, if there is one.
  static void Add(float trauma);

  void Init() override {}
  void OnStart() override;
  void OnUpdate() override;
  void OnDisabled() override;
  int ExecutionOrder() const override { return kExecutionOrder; }

  static constexpr int kExecutionOrder = 1 << 30;  // after the game's updates, the laser's ray among them

 private:
  sw::Routine RestoreAtEndOfFrames();
  void Restore();

  float maxOffset = 0.06f;  // m, on each axis at full trauma
  float maxRoll = 2.0f;     // degrees, at full trauma
  float frequency = 17.0f;  // Hz
  float decay = 1.8f;       // trauma per second

  float trauma_ = 0.0f;
  float time_ = 0.0f;  // s, the shake's own clock
  bool shaken_ = false;
  glm::vec3 restPosition_{0.0f};
  glm::quat restRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 shakenPosition_{0.0f};
  glm::quat shakenRotation_{1.0f, 0.0f, 0.0f, 0.0f};
};
