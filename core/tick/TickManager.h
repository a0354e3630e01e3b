#pragma once

#include <unordered_map>
#include <vector>

#include "core/singleton/Singleton.h"
#include "core/tick/ITickable.h"
#include "platform/reflect/TypeMacros.h"

namespace Tovrek::Core::Runtime::TickManager {

// One engine update for every registered ITickable: groups in the order they were first created,
// members in the order they were added. Made from the "UpdateManager" template when the scene has
// none, and kept across scene loads.
class TickManager : public Singleton::Singleton<TickManager> {
  SW_TYPE(TickManager, ::Tovrek::Core::Runtime::Singleton::Singleton<TickManager>)

  static void Describe(sw::TypeBuilder<TickManager>& t);

  static constexpr int kExecutionOrder = -4997;  // before ordinary updates
  static constexpr int kContainerRoom = 1000;
  static constexpr int kGroupRoom = 500;

  void Init() override;
  int ExecutionOrder() const override { return kExecutionOrder; }
  void OnUpdate() override;

  // Both throw std::invalid_argument, changing nothing, without a tickable.
  void AddTickable(ITickable* tickable);
  // Takes out the first occurrence from the group of its id. Throws std::out_of_range, changing nothing, when
  // the id never had a group. A TickableBehaviour is looked for under the id it was added with: its current id
  // when it was added under that one, else the earliest.
  void RemoveTickable(ITickable* tickable);

  const std::unordered_map<int, std::vector<ITickable*>>& GetTickableDict() const { return TickableDict; }
  const std::vector<ITickable*>& GetTickableList() const { return TickableList; }
  // The update order of the groups.
  const std::vector<int>& GetKeyList() const { return keyList; }

 private:
  friend class TickableBehaviour;

  // Takes the first occurrence out of group id; false when it is not there.
  bool EraseMember(ITickable* tickable, int id);

  std::unordered_map<int, std::vector<ITickable*>> TickableDict;
  std::vector<ITickable*> TickableList;  // kept for users; the manager neither fills nor reads it
  std::vector<int> keyList;
};

}  // namespace Tovrek::Core::Runtime::TickManager
