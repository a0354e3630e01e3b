#include "platform/input/Fingers.h"

#include <string>

#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "platform/log/Log.h"

namespace sw {

namespace {
const std::vector<Finger> noFingers;
}

FingerSubscription Fingers::Subscribe(FingerEventKind kind, FingerCallback callback) {
  InputSystem* system = Input::GetSystem();
  if (system == nullptr) {
    Log::Error(std::string("Fingers.") + FingerEvents::KindName(kind) +
               ": no world is running, so there are no fingers to follow; the subscription does nothing");
    return FingerSubscription();
  }
  return system->GetFingerEvents().Subscribe(kind, std::move(callback));
}

FingerSubscription Fingers::OnDown(FingerCallback callback) {
  return Subscribe(FingerEventKind::Down, std::move(callback));
}
FingerSubscription Fingers::OnUpdate(FingerCallback callback) {
  return Subscribe(FingerEventKind::Update, std::move(callback));
}
FingerSubscription Fingers::OnUp(FingerCallback callback) {
  return Subscribe(FingerEventKind::Up, std::move(callback));
}

const std::vector<Finger>& Fingers::GetFingers() {
  const InputSystem* system = Input::GetSystem();
  return system != nullptr ? system->GetFingers() : noFingers;
}

bool Fingers::GetSimulateFingersWithMouse() {
  const InputSystem* system = Input::GetSystem();
  return system != nullptr && system->GetSimulateFingersWithMouse();
}

void Fingers::SetSimulateFingersWithMouse(bool simulate) {
  if (InputSystem* system = Input::GetSystem()) system->SetSimulateFingersWithMouse(simulate);
}

}  // namespace sw
