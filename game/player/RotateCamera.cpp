/*
 * Turns the rig by the first touch. The frame a touch begins stores its point and the angles held
 * then; each moved frame adds the whole drag since that point to those stored angles and sets the
 * world rotation anew. ResetRotation, SetRotation and LookAt change the rotation but not the
 * angles, so the next drag goes on from the angles last dragged to.
 */
#include "game/player/RotateCamera.h"

#include <cmath>

#include "platform/input/Input.h"
#include "platform/math/Euler.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/tween/Tweens.h"

SW_DEFINE_TYPE(RotateCamera, "RotateCamera")

namespace {

const glm::quat kRest(1.0f, 0.0f, 0.0f, 0.0f);

}  // namespace

void RotateCamera::Describe(sw::TypeBuilder<RotateCamera>& t) {
  t.Field("isLockCam", &RotateCamera::isLockCam);
  t.Field("minXAngle", &RotateCamera::minXAngle);
  t.Field("maxXAngle", &RotateCamera::maxXAngle);
  t.Field("minYAngle", &RotateCamera::minYAngle);
  t.Field("maxYAngle", &RotateCamera::maxYAngle);
  t.Operation("ResetRotation", &RotateCamera::ResetRotation);
  t.Operation("SetRotation", &RotateCamera::SetRotation);
}

void RotateCamera::OnStart() {
  xAngle = 0.0f;
  yAngle = 0.0f;
  GetTransform().SetRotation(kRest);
}

void RotateCamera::OnUpdate() {
  if (isLockCam || sw::Input::GetTouchCount() == 0) return;
  const sw::Touch touch = sw::Input::GetTouch(0);
  if (touch.phase == sw::TouchPhase::Began) {
    firstPoint = glm::vec3(touch.position, 0.0f);
    xAngleTemp = xAngle;
    yAngleTemp = yAngle;
  }
  if (touch.phase != sw::TouchPhase::Moved) return;
  secondPoint = glm::vec3(touch.position, 0.0f);
  // On a screen 1000 px wide, a drag of 100 px to larger x adds 100 * 10 / 1000 = 1 rad of yaw.
  xAngle =
      xAngleTemp + (secondPoint.x - firstPoint.x) * kRadiansPerScreen / static_cast<float>(sw::Input::GetScreenWidth());
  // The sign is reversed here: a growing y lowers the pitch.
  yAngle = yAngleTemp -
           (secondPoint.y - firstPoint.y) * kRadiansPerScreen / static_cast<float>(sw::Input::GetScreenHeight());
  // Tilt about world X, then turn about world Y, no roll.
  const float p = yAngle * 0.5f, q = xAngle * 0.5f;
  // This is the turn (cos q, 0, sin q, 0) times the tilt (cos p, sin p, 0, 0), multiplied out in
  // w, x, y, z order; p and q are half angles, as quaternions need.
  const glm::quat rotation(std::cos(p) * std::cos(q), std::sin(p) * std::cos(q), std::cos(p) * std::sin(q),
                           -std::sin(p) * std::sin(q));
  GetTransform().SetRotation(rotation);
}

void RotateCamera::ResetRotation() {
  isLockCam = false;
  sw::Tweens::RotateTo(GetTransform(), sw::QuatFromEuler(glm::vec3(0.0f)), kResetTime).SetEase(sw::Ease::Linear);
}

void RotateCamera::SetRotation() { GetTransform().SetRotation(kRest); }

void RotateCamera::LookAt(glm::vec3 target) {
  isLockCam = true;
  GetTransform().LookAt(target, glm::vec3(0.0f, 1.0f, 0.0f));
}
