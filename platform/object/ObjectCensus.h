#pragma once

#include <cstdint>

namespace sw {

// Counts every object (game object or component) made or destroyed in the process: a cache of lookups over the
// components of a hierarchy stays good while the count stays the same.
class ObjectCensus {
 public:
  static uint64_t GetChanges() { return changes_; }

 private:
  friend class Object;
  static inline uint64_t changes_ = 0;
};

}  // namespace sw
