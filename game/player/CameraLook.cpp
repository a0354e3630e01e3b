/*
 * Turns mouse movement into a clamped view: sideways motion turns the parent, up and down motion
 * tilts the main camera. Init must run before the first unlocked update, since it fetches both
 * transforms' owners. One flag, onLockVision, halts the per-frame work while the cursor is free or
 * the view is turning to an enemy.
 */
#include "game/player/CameraLook.h"

#include <algorithm>

#include "platform/input/Cursor.h"
#include "platform/input/Input.h"
#include "platform/math/Euler.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/tween/Tweens.h"

SW_DEFINE_TYPE(CameraLook, "CameraLook")

void CameraLook::Describe(sw::TypeBuilder<CameraLook>& t) {
  t.Field("cameraFieldOfViewMin", &CameraLook::cameraFieldOfViewMin);
  t.Field("cameraFieldOfViewMax", &CameraLook::cameraFieldOfViewMax);
  t.Field("fieldOfViewIncrement", &CameraLook::fieldOfViewIncrement);
  t.Field("cameraRotateXMin", &CameraLook::cameraRotateXMin);
  t.Field("cameraRotateXMax", &CameraLook::cameraRotateXMax);
  t.Field("cameraRotateYMin", &CameraLook::cameraRotateYMin);
  t.Field("cameraRotateYMax", &CameraLook::cameraRotateYMax);
  t.Field("mouseSmooth", &CameraLook::mouseSmooth);
  t.Operation("LockMouse", &CameraLook::LockMouse);
  t.Operation("UnLockMouse", &CameraLook::UnLockMouse);
  t.Operation("ResetRotation", &CameraLook::ResetRotation);
}

void CameraLook::Init() {
  m_parent = GetTransform().GetParent();
  m_camera = sw::Camera::GetMain(GetScene());
  if (m_camera) m_fieldOfView = m_camera->GetFieldOfView();
  LockMouse();
  // Needs m_parent, so it comes after the lookup above.
  ResetRotation();
}

void CameraLook::OnUpdate() {
  if (onLockVision) return;
  MouseInput();
  RotatePlayY();
  RotateCameraX();
}

void CameraLook::LockMouse() {
  onLockVision = false;
  sw::Cursor::SetLocked(true);
}

void CameraLook::UnLockMouse() {
  onLockVision = true;
  sw::Cursor::SetLocked(false);
}

void CameraLook::ResetRotation() {
  // A tween left running would go on turning the view away from the rest pose set below.
  sw::Tweens::Kill(GetTransform());  // a turn toward an enemy
  const glm::quat rest(1.0f, 0.0f, 0.0f, 0.0f);
  // The pivot first: set the other way round, the look would keep minus the pivot's turn and the view would drift.
  m_parent->SetRotation(rest);
  GetTransform().SetRotation(rest);
}

void CameraLook::LookAtEnemy(sw::Transform& target) {
  // Stops OnUpdate from writing rotations against the tween. The cursor's lock is left as it is,
  // and LockMouse hands control back to the mouse.
  onLockVision = true;
  const glm::vec3 direction = glm::normalize(target.GetPosition() - GetTransform().GetPosition());
  const glm::quat look = glm::quatLookAtLH(direction, glm::vec3(0, 1, 0));
  // Through Euler angles, as the look is described; the tween turns the short way.
  sw::Tweens::RotateTo(GetTransform(), sw::QuatFromEuler(sw::EulerFromQuat(look)), 0.7f).SetEase(sw::Ease::OutBack);
}

void CameraLook::MouseInput() {
  m_mouseX = sw::Input::GetAxisRaw("Mouse X") * mouseSmooth;
  m_mouseY = sw::Input::GetAxisRaw("Mouse Y") * mouseSmooth;
  m_mouseScrollWheel = sw::Input::GetAxisRaw("Mouse ScrollWheel");
}

void CameraLook::RotatePlayY() {
  // The clamped sum is what is kept, so motion past a limit is not stored up: with a limit of 60,
  // 58 plus 5 gives 60, and moving back by 5 gives 55 at once.
  m_rotateY = std::clamp(m_rotateY + m_mouseX, cameraRotateYMin, cameraRotateYMax);
  m_parent->SetLocalRotation(sw::QuatFromEuler({0.0f, m_rotateY, 0.0f}));
}

void CameraLook::RotateCameraX() {
  m_rotateX = std::clamp(m_rotateX + m_mouseY, cameraRotateXMin, cameraRotateXMax);
  // A negative X angle raises the view, hence the minus: a positive mouse Y looks up.
  m_camera->GetTransform().SetLocalRotation(sw::QuatFromEuler({-m_rotateX, 0.0f, 0.0f}));
}

void CameraLook::CameraZoom() {
  float candidate = m_fieldOfView;
  if (m_mouseScrollWheel > 0.0f) candidate = m_fieldOfView + fieldOfViewIncrement;
  if (m_mouseScrollWheel < 0.0f) candidate = m_fieldOfView - fieldOfViewIncrement;
  // A step that would leave the range is refused whole, not cut to the limit: at 58 with a step of
  // 5 and a maximum of 60, the view stays at 58.
  if (candidate == m_fieldOfView || candidate < cameraFieldOfViewMin || candidate > cameraFieldOfViewMax) return;
  m_fieldOfView = candidate;
  m_camera->SetFieldOfView(candidate);
}
