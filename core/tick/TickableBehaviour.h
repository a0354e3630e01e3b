#pragma once

#include <vector>

#include "core/tick/ITickable.h"
#include "platform/object/Ref.h"
#include "platform/reflect/TypeMacros.h"
#include "platform/scene/Behaviour.h"

namespace Tovrek::Core::Runtime::TickManager {

class TickManager;

// A behaviour that the TickManager updates while it is enabled, in place of its own OnUpdate.
// Subclasses put their per-frame work in OnTickableUpdated and override GetId to form a group of their own.
// However a subclass handles the hooks, and whatever its id has become, a destroyed behaviour leaves every
// group it is in, under the ids it was added with: the manager never calls a destroyed member.
class TickableBehaviour : public sw::Behaviour, public ITickable {
  SW_TYPE(TickableBehaviour, sw::Behaviour)

  ~TickableBehaviour() override;

  // Registration follows the enabled state; override the OnTickable hooks instead.
  void OnEnabled() final { OnTickableEnabled(); }
  void OnDisabled() final { OnTickableDisabled(); }
  // Leaves every group it is still in, then calls OnTickableDestroyed.
  void OnDestroyed() final;

  virtual void OnTickableDisabled();
  virtual void OnTickableEnabled();
  // When the component is destroyed, after it has left the manager.
  virtual void OnTickableDestroyed() {}
  void OnTickableUpdated(float dt) override;
  // One id for the class itself, so every behaviour that keeps it shares one group.
  int GetId() override;

  void SetListIndex(int index) final { listIndex = index; }
  int GetListIndex() const { return listIndex; }
  bool IsAdded() const { return isAdded; }

 protected:
  bool isAdded = false;

 private:
  friend class TickManager;

  // One place in a manager's lists, kept by the manager itself on every add and removal.
  struct Registration {
    sw::Ref<TickManager> manager;
    int id;  // the group it was added to
  };
  void LeaveEveryGroup();

  int listIndex = -1;
  std::vector<Registration> registrations;
};

}  // namespace Tovrek::Core::Runtime::TickManager
