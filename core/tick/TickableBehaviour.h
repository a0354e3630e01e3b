#pragma once

#include "reflect/TypeBuilder.h"
#include "scene/Behaviour.h"
#include "tick/ITickable.h"

namespace Tovrek::Core::Runtime::TickManager {

// A behaviour that the TickManager updates while it is enabled, in place of its own OnUpdate.
// Subclasses put their per-frame work in OnTickableUpdated and override GetId to form a group of their own.
class TickableBehaviour : public sw::Behaviour, public ITickable {
  SW_TYPE(TickableBehaviour, sw::Behaviour)

  // Registration follows the enabled state; override the OnTickable hooks instead.
  void OnEnabled() final { OnTickableEnabled(); }
  void OnDisabled() final { OnTickableDisabled(); }

  virtual void OnTickableDisabled();
  virtual void OnTickableEnabled();
  void OnTickableUpdated(float dt) override;
  // One id for the class itself, so every behaviour that keeps it shares one group.
  int GetId() override;

  void SetListIndex(int index) final { listIndex = index; }
  int GetListIndex() const { return listIndex; }
  bool IsAdded() const { return isAdded; }

 protected:
  bool isAdded = false;

 private:
  int listIndex = -1;
};

}  // namespace Tovrek::Core::Runtime::TickManager
