/*
 * Gives each object an id and a life slot at construction and takes both out of use at its death.
 * The slot array answers whether a Ref is live, while the table here finds objects by id and keeps
 * the slots free for reuse.
 */
#include "platform/object/Object.h"

#include "platform/object/ObjectCensus.h"

#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/reflect/TypeInfo.h"

namespace sw {

namespace {

struct LifeTable {
  std::vector<uint32_t> freeSlots;
  std::unordered_map<int, Object*> byId;
  int nextInstanceId = 1;
};

// Built on first use, so objects constructed during static initialisation find it ready.
LifeTable& Table() {
  static LifeTable table;
  return table;
}

}  // namespace

const TypeInfo& Object::StaticType() {
  static const TypeInfo type("Object", nullptr, std::type_index(typeid(Object)));
  return type;
}

Object::Object() {
  LifeTable& t = Table();
  instanceId_ = t.nextInstanceId++;
  if (t.freeSlots.empty()) {
    lifeSlot_ = static_cast<uint32_t>(lives_.size());
    lives_.push_back({});
  } else {
    lifeSlot_ = t.freeSlots.back();
    t.freeSlots.pop_back();
  }
  Life& e = lives_[lifeSlot_];
  e.alive = true;
  lifeGeneration_ = e.generation;
  t.byId.emplace(instanceId_, this);
  ++ObjectCensus::changes_;
}

Object::~Object() { MarkDestroyed(); }

void Object::MarkDestroyed() {
  LifeTable& t = Table();
  Life& e = lives_[lifeSlot_];
  // A second call does nothing, as when the destructor follows an earlier MarkDestroyed, even if a
  // new object holds the slot by then.
  if (!e.alive || e.generation != lifeGeneration_) return;
  e.alive = false;
  ++e.generation;
  t.freeSlots.push_back(lifeSlot_);
  t.byId.erase(instanceId_);
  ++ObjectCensus::changes_;
}

Object* Object::FindByInstanceID(int instanceId) {
  const LifeTable& t = Table();
  auto it = t.byId.find(instanceId);
  return it == t.byId.end() ? nullptr : it->second;
}

}  // namespace sw
