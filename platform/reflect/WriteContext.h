#pragma once

#include <string>
#include <unordered_map>

namespace sw {

class Object;
class GameObject;

// Turns references into tokens while a tree is written: "#id" inside the tree, "@n" for a
// live object outside it (kept as it is when the tree is cloned).
class WriteContext {
 public:
  // Exact writing keeps quaternions as quaternions, for clones of live objects.
  explicit WriteContext(bool exact = false) : exact_(exact) {}

  bool IsExact() const { return exact_; }
  void AddLocal(const GameObject& object, std::string id);
  // null-able token for a target; empty string when the target is empty.
  std::string TokenFor(const Object* target) const;

 private:
  bool exact_;
  std::unordered_map<const GameObject*, std::string> locals_;
};

}  // namespace sw
