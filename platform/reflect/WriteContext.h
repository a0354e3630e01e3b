#pragma once

#include <string>
#include <unordered_map>

namespace sw {

class Object;

// How values are written, and the ids the writer of a tree gave its objects, so that a reference inside the tree
// is written as "#id" (scene/RefCodec.h writes the tokens).
class WriteContext {
 public:
  // Exact writing keeps quaternions as quaternions, for clones of live objects.
  explicit WriteContext(bool exact = false) : exact_(exact) {}

  bool IsExact() const { return exact_; }
  void AddLocal(const Object& object, std::string id) { locals_[&object] = std::move(id); }
  // The id given to `object`, or null when it is not in the tree being written.
  const std::string* FindLocal(const Object& object) const {
    auto it = locals_.find(&object);
    return it == locals_.end() ? nullptr : &it->second;
  }

 private:
  bool exact_;
  std::unordered_map<const Object*, std::string> locals_;
};

}  // namespace sw
