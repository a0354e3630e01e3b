#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace sw {

class TypeInfo;

// Base of everything a Ref can point at: game objects, components, textures. The instance id is unique in the
// process and never reused; the life slot lets Ref<T> tell a live object from a destroyed one without
// touching freed memory.
class Object {
 public:
  using Base = void;
  static const TypeInfo& StaticType();

  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  int GetInstanceID() const { return instanceId_; }
  virtual const std::string& GetName() const = 0;
  virtual const TypeInfo& GetType() const = 0;

  // False from the moment the object is destroyed, even while its memory still exists.
  bool IsAlive() const { return IsSlotAlive(lifeSlot_, lifeGeneration_); }

  uint32_t GetLifeSlot() const { return lifeSlot_; }
  uint32_t GetLifeGeneration() const { return lifeGeneration_; }

  // Inline: a Ref asks on every use.
  static bool IsSlotAlive(uint32_t slot, uint32_t generation) {
    return slot < lives_.size() && lives_[slot].alive && lives_[slot].generation == generation;
  }
  // The live object with this instance id, or null.
  static Object* FindByInstanceID(int instanceId);

 protected:
  // Every Ref to this object compares empty from now on.
  void MarkDestroyed();

 private:
  // Slots are recycled; a slot's generation rises each time its object dies, so a Ref that remembers (slot,
  // generation) can never mistake a new tenant for its old target. Constant-initialised, so there before any object.
  struct Life {
    uint32_t generation = 0;
    bool alive = false;
  };
  static inline std::vector<Life> lives_;

  int instanceId_;
  uint32_t lifeSlot_;
  uint32_t lifeGeneration_;
};

}  // namespace sw
