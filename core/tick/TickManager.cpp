/*
 * Runs the per-frame update of registered tickables from one engine callback. AddTickable files a
 * tickable under its id, creating the group on first use, and OnUpdate walks keyList, looks each
 * group up in TickableDict and calls its members. For a TickableBehaviour the manager also records
 * each add in the behaviour's own registrations, so that removal and destruction can find the
 * right group after its id changes. An emptied group keeps its place in both containers, and so
 * its turn in the update order.
 */
#include "core/tick/TickManager.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "core/singleton/SingletonAttribute.h"
#include "core/tick/TickableBehaviour.h"
#include "core/utils/IListExtensions.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/time/Time.h"

namespace Tovrek::Core::Runtime::TickManager {

SW_DEFINE_TYPE(TickManager, "Tovrek.Core.Runtime.TickManager.TickManager")

void TickManager::Describe(sw::TypeBuilder<TickManager>& t) {
  t.Attribute<::Tovrek::Core::Runtime::Singleton::SingletonAttribute>("UpdateManager", true);
}

void TickManager::Init() {
  keyList.reserve(kContainerRoom);
  TickableDict.reserve(kContainerRoom);
  TickableList.reserve(kContainerRoom);
}

void TickManager::OnUpdate() {
  // The frame's delta stays the same all frame (a new time scale waits for the next), so one read serves every call.
  const float dt = sw::Time::Delta();
  // By index, with the counts read again before every step: members may join or leave during the pass.
  for (size_t i = 0; i < keyList.size(); ++i) {
    const auto found = TickableDict.find(keyList[i]);
    // Holding this pointer while members run is sound: unordered_map keeps element addresses
    // through a rehash, and groups are not erased.
    const std::vector<ITickable*>* list = found != TickableDict.end() ? &found->second : nullptr;
    if (Utils::IListExtensions::IsNullOrEmpty(list)) continue;
    // A member appended to this group during the pass is still reached in the same frame.
    for (size_t j = 0; j < list->size(); ++j) (*list)[j]->OnTickableUpdated(dt);
  }
}

void TickManager::AddTickable(ITickable* tickable) {
  if (tickable == nullptr) throw std::invalid_argument("AddTickable: no tickable to add");
  const int id = tickable->GetId();
  auto found = TickableDict.find(id);
  if (found == TickableDict.end()) {
    found = TickableDict.emplace(id, std::vector<ITickable*>()).first;
    found->second.reserve(kGroupRoom);
    // Pushed only when the group is created; a second entry for the same id would update the group
    // twice a frame.
    keyList.push_back(id);
  }
  std::vector<ITickable*>& list = found->second;
  list.push_back(tickable);
  // Kept here, not in the behaviour's overridable hooks: however it was added, it leaves when destroyed.
  if (auto* behaviour = dynamic_cast<TickableBehaviour*>(tickable)) behaviour->registrations.push_back({this, id});
  // Zero-based: the third member gets 2. Later removals do not renew it.
  tickable->SetListIndex(static_cast<int>(list.size()) - 1);
}

void TickManager::RemoveTickable(ITickable* tickable) {
  if (tickable == nullptr) throw std::invalid_argument("RemoveTickable: no tickable to remove");
  int id = tickable->GetId();
  if (auto* behaviour = dynamic_cast<TickableBehaviour*>(tickable)) {
    const TickableBehaviour::Registration* earliest = nullptr;
    bool underCurrentId = false;
    for (const TickableBehaviour::Registration& r : behaviour->registrations) {
      if (r.manager != this) continue;
      if (earliest == nullptr) earliest = &r;
      underCurrentId = underCurrentId || r.id == id;
    }
    // Added under 5 while GetId now gives 7: id becomes 5. Had it also been added under 7, 7 would
    // stand.
    if (earliest != nullptr && !underCurrentId) id = earliest->id;
  }
  if (TickableDict.find(id) == TickableDict.end()) {
    throw std::out_of_range("TickManager has no group " + std::to_string(id));
  }
  // The group exists but lacks this tickable: a quiet return, unlike the throw above.
  if (!EraseMember(tickable, id)) return;
  if (auto* behaviour = dynamic_cast<TickableBehaviour*>(tickable)) {
    std::vector<TickableBehaviour::Registration>& places = behaviour->registrations;
    const auto place = std::find_if(places.begin(), places.end(), [&](const TickableBehaviour::Registration& r) {
      return r.id == id && r.manager == this;
    });
    // One record goes per erased entry, so a behaviour added twice keeps the record of its other
    // place.
    if (place != places.end()) places.erase(place);
  }
}

// Leaves registrations alone: RemoveTickable updates them afterwards, while LeaveEveryGroup has
// already popped its record.
bool TickManager::EraseMember(ITickable* tickable, int id) {
  const auto found = TickableDict.find(id);
  if (found == TickableDict.end()) return false;
  std::vector<ITickable*>& list = found->second;
  const auto it = std::find(list.begin(), list.end(), tickable);
  if (it == list.end()) return false;
  list.erase(it);
  return true;
}

}  // namespace Tovrek::Core::Runtime::TickManager
