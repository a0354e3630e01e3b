#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <type_traits>

#include "platform/object/Object.h"

namespace sw {

// Thrown when an empty or destroyed Ref is dereferenced; the engine catches it at the hook.
class MissingReferenceError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The one pointer type for scene objects and components. It never dangles: once the target
// is destroyed the Ref compares equal to empty, and dereferencing it throws.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) { Assign(target); }
  Ref(T& target) { Assign(&target); }
  template <class U>
  requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) { Assign(other.Get()); }

  // The target, or null when empty or destroyed.
  T* Get() const { return IsLive() ? ptr_ : nullptr; }

  T& operator*() const { return Deref(); }
  T* operator->() const { return &Deref(); }
  explicit operator bool() const { return IsLive(); }

  template <class U>
  bool operator==(const Ref<U>& other) const {
    return SameObject(Get(), other.Get());
  }
  bool operator==(std::nullptr_t) const { return !IsLive(); }
  bool operator==(const T* other) const { return SameObject(Get(), other); }

  // Downcast; empty when the target is not a U.
  template <class U>
  Ref<U> As() const {
    return Ref<U>(dynamic_cast<U*>(Get()));
  }

  void Reset() { *this = Ref(); }

 private:
  void Assign(T* target) {
    if (target == nullptr) return;
    const Object* object = target;
    ptr_ = target;
    slot_ = object->GetLifeSlot();
    generation_ = object->GetLifeGeneration();
  }

  bool IsLive() const { return ptr_ != nullptr && Object::IsSlotAlive(slot_, generation_); }

  T& Deref() const {
    if (!IsLive()) {
      throw MissingReferenceError(ptr_ == nullptr ? "the reference is not set"
                                                  : "the referenced object has been destroyed");
    }
    return *ptr_;
  }

  template <class A, class B>
  static bool SameObject(const A* a, const B* b) {
    const Object* oa = a;
    const Object* ob = b;
    return oa == ob;
  }

  T* ptr_ = nullptr;
  uint32_t slot_ = 0;
  uint32_t generation_ = 0;
};

}  // namespace sw
