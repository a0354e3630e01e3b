#pragma once

#include "core/singleton/Singleton.h"
#include "platform/object/Ref.h"
#include "platform/render/Camera.h"

// Mouse look: horizontal motion turns the pivot (this object's parent), vertical motion tilts
// the main camera, each within its limits. Panels and the death camera freeze it.
class CameraLook : public Tovrek::Core::Runtime::Singleton::Singleton<CameraLook> {
  SW_TYPE(CameraLook, Tovrek::Core::Runtime::Singleton::Singleton<CameraLook>)

  static void Describe(sw::TypeBuilder<CameraLook>& t);

  void Init() override;
  void OnUpdate() override;

  // Mouse look runs again, and the desktop cursor is captured for it.
  void LockMouse();
  // Mouse look is frozen, and the desktop cursor is free.
  void UnLockMouse();
  void ResetRotation();
  // Freezes the look and turns this object toward the target.
  void LookAtEnemy(sw::Transform& target);

  bool IsLockVision() const { return onLockVision; }
  void SetLockVision(bool value) { onLockVision = value; }
  float GetRotateX() const { return m_rotateX; }
  float GetRotateY() const { return m_rotateY; }

  float cameraFieldOfViewMin = 40.0f;  // degrees
  float cameraFieldOfViewMax = 80.0f;  // degrees
  float fieldOfViewIncrement = 2.0f;   // degrees
  float cameraRotateXMin = -30.0f;     // degrees
  float cameraRotateXMax = 30.0f;      // degrees
  float cameraRotateYMin = -60.0f;     // degrees
  float cameraRotateYMax = 60.0f;      // degrees
  float mouseSmooth = 1.0f;            // degrees per unit of axis value

 private:
  void MouseInput();
  void RotatePlayY();
  void RotateCameraX();
  // Not called by the game: the field of view keeps the camera's own value.
  void CameraZoom();

  float m_mouseX = 0.0f;
  float m_mouseY = 0.0f;
  float m_rotateX = 0.0f;  // degrees
  float m_rotateY = 0.0f;  // degrees
  float m_mouseScrollWheel = 0.0f;
  sw::Ref<sw::Transform> m_parent;
  sw::Ref<sw::Camera> m_camera;
  float m_fieldOfView = 60.0f;  // degrees
  bool onLockVision = false;
};
