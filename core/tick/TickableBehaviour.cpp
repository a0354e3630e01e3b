#include "core/tick/TickableBehaviour.h"

#include <typeinfo>

#include "core/tick/TickManager.h"
#include "platform/log/Log.h"
#include "platform/reflect/TypeBuilder.h"

namespace Tovrek::Core::Runtime::TickManager {

SW_DEFINE_TYPE(TickableBehaviour, "Tovrek.Core.Runtime.TickManager.TickableBehaviour")

// A behaviour that never got its creation hook gets no OnDestroyed either: this catches it before its memory goes.
TickableBehaviour::~TickableBehaviour() { LeaveEveryGroup(); }

void TickableBehaviour::OnDestroyed() {
  LeaveEveryGroup();
  OnTickableDestroyed();
}

void TickableBehaviour::LeaveEveryGroup() {
  while (!registrations.empty()) {
    const Registration last = registrations.back();
    registrations.pop_back();
    // A destroyed manager took its lists with it.
    if (TickManager* manager = last.manager.Get()) manager->EraseMember(this, last.id);
  }
  isAdded = false;
}

void TickableBehaviour::OnTickableDisabled() {
  if (!isAdded) return;
  // A manager destroyed before this behaviour took its lists with it: nothing is left to remove from.
  if (const sw::Ref<TickManager> manager = TickManager::Instance()) manager->RemoveTickable(this);
  isAdded = false;
}

void TickableBehaviour::OnTickableEnabled() {
  const sw::Ref<TickManager> manager = TickManager::Instance();
  if (!manager) {
    sw::Log::Error(GetType().GetName() + " on \"" + GetName() +
                   "\" was not registered: there is no TickManager instance");
    return;
  }
  manager->AddTickable(this);
  isAdded = true;
}

void TickableBehaviour::OnTickableUpdated(float) {}

int TickableBehaviour::GetId() { return static_cast<int>(typeid(TickableBehaviour).hash_code()); }

}  // namespace Tovrek::Core::Runtime::TickManager
