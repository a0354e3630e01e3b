/*
 * Forwards the static calls to the running world's input system, found again on each call. A
 * subscription goes into the event lists of the world running at that moment, so it has to be made
 * again for another world.
 */
#include "platform/input/Fingers.h"

#include <string>

#include "platform/input/InputSystem.h"
#include "platform/service/WorldServices.h"

namespace sw {

namespace {
InputSystem& Bound(const char* call) { return *WorldServices::Get(call).input; }
}  // namespace

// An empty callback is logged by Subscribe and gives back an inactive subscription, while a call
// with no world running throws before Subscribe is reached.
FingerSubscription Fingers::OnDown(FingerCallback callback) {
  return Bound("Fingers::OnDown").GetFingerEvents().Subscribe(FingerEventKind::Down, std::move(callback));
}
FingerSubscription Fingers::OnUpdate(FingerCallback callback) {
  return Bound("Fingers::OnUpdate").GetFingerEvents().Subscribe(FingerEventKind::Update, std::move(callback));
}
FingerSubscription Fingers::OnUp(FingerCallback callback) {
  return Bound("Fingers::OnUp").GetFingerEvents().Subscribe(FingerEventKind::Up, std::move(callback));
}

const std::vector<Finger>& Fingers::GetFingers() { return Bound("Fingers::GetFingers").GetFingers(); }

bool Fingers::GetSimulateFingersWithMouse() {
  return Bound("Fingers::GetSimulateFingersWithMouse").GetSimulateFingersWithMouse();
}
void Fingers::SetSimulateFingersWithMouse(bool simulate) {
  Bound("Fingers::SetSimulateFingersWithMouse").SetSimulateFingersWithMouse(simulate);
}

}  // namespace sw
