/*
 * Casts the view ray each frame, keeps the object it hits as the target and passes the chosen
 * scale type to it. A press only records UP or DOWN and sets isScaling; the next RayToObject that
 * rests on the target writes the type, which starts the tween. isScaling then holds back further
 * mouse presses until ResetTarget, StopScale or Reset clears it.
 */
#include "game/scaling/LazeRaycast.h"

#include "game/flow/GameController.h"
#include "game/flow/GameEvents.h"
#include "game/outcome/ActionController.h"
#include "game/ui/UIMainManager.h"
#include "platform/input/Input.h"
#include "platform/physics/Physics.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/render/Camera.h"
#include "platform/scene/RefCodec.h"

SW_DEFINE_TYPE(LazeRaycast, "LazeRaycast")

void LazeRaycast::Describe(sw::TypeBuilder<LazeRaycast>& t) {
  t.Field("source", &LazeRaycast::source).Required();
  t.Field("laze", &LazeRaycast::laze).Required();
  t.Operation("OnPressUpButton", &LazeRaycast::OnPressUpButton);
  t.Operation("OnPressDownButton", &LazeRaycast::OnPressDownButton);
}

void LazeRaycast::Init() {
  scaleType = ScaleType::NONE;
  isScaling = false;
}

void LazeRaycast::OnUpdate() {
  if (GameController::Instance()->IsEndStage()) {
    ResetTarget();
    return;
  }
  // The ray goes first, so a click is tested against what lies under the view in this frame.
  RayToObject();
  if (isScaling || !target) return;
  const bool right = sw::Input::GetMouseButtonDown(1);
  const bool left = sw::Input::GetMouseButtonDown(0);
  // Both buttons going down in the same frame count as neither.
  if (right && !left) {
    OnPressUpButton();
  } else if (left && !right) {
    OnPressDownButton();
  }
}

void LazeRaycast::RayToObject() {
  sw::Camera* camera = sw::Camera::GetMain(GetScene());
  const sw::Transform& view = camera->GetTransform();
  sw::RaycastHit hit;
  ScalableObject* s = nullptr;
  if (sw::Physics::Raycast(view.GetPosition(), view.GetForward(), hit, kRange, kLayerMask) &&
      hit.collider->CompareTag("ScalableObject")) {
    s = hit.transform->GetGameObject().GetComponent<ScalableObject>();
    // What is left of an ended stage stays as it is while the level moves on.
    if (s->GetActionController()->IsEnded()) s = nullptr;
  }
  if (s != nullptr) {
    // Moving straight from one object to another drops the press, so the second does not inherit
    // the first one's UP or DOWN.
    if (target && target != s) {
      target->OnRaycast(false);
      ResetTarget();
    }
    if (target != s) GameEvents::Emit("target", {{"object", GameEvents::NameOf(s->GetGameObject())}});
    target = s;
    // Repeated each frame while scaleType is set, but SetScaleType ignores a value it already
    // holds, so the tween starts once.
    if (scaleType != ScaleType::NONE) target->SetScaleType(scaleType);
    target->OnRaycast(true);
    laze->SetInfo(source->GetPosition(), hit.point, scaleType);
    return;
  }
  laze->DeActive();
  if (target) {
    target->OnRaycast(false);
    target = nullptr;
  }
}

void LazeRaycast::OnPressUpButton() {
  scaleType = ScaleType::UP;
  isScaling = true;
  StartRoutine(UIMainManager::Instance()->inGamePanel->PressUpAnim());
}

void LazeRaycast::OnPressDownButton() {
  isScaling = true;
  scaleType = ScaleType::DOWN;
  StartRoutine(UIMainManager::Instance()->inGamePanel->PressDownAnim());
}

void LazeRaycast::ResetTarget() {
  isScaling = false;
  scaleType = ScaleType::NONE;
  if (target) {
    target->OnRaycast(false);
    target = nullptr;
  }
}

// Reached from the scaled object's own StopScale when its tween completes.
void LazeRaycast::StopScale() {
  laze->DeActive();
  ResetTarget();
}

void LazeRaycast::Reset() {
  target = nullptr;
  scaleType = ScaleType::NONE;
  isScaling = false;
}
