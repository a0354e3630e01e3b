#pragma once

#include <memory>

#include "platform/reflect/JsonFwd.h"

namespace sw {

class GameObject;
class Template;

// Describes a live tree as template data through reflection: every object gets an id, and
// references inside the tree are written as "#id", others as "@instance id".
class TreeWriter {
 public:
  // {"name": ..., "root": node}. Exact keeps rotations as quaternions (for cloning); otherwise
  // they are written as Euler degrees, as a person would.
  static Json Write(const GameObject& root, bool exact = false);
  // The same as a template ready to clone, without the load-time check.
  static std::shared_ptr<const Template> Snapshot(const GameObject& root);
};

}  // namespace sw
