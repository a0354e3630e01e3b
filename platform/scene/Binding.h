#pragma once

#include <string>

#include "platform/object/Ref.h"
#include "platform/reflect/TypeMacros.h"

namespace sw {

class GameObject;

// A call that data wires up: a button's press, an animation event. `operation` is a
// registered "<Type>.<Operation>", run on the first component of that type on `target`.
struct Binding {
  SW_STRUCT(Binding)
  static void Describe(TypeBuilder<Binding>& t);

  Ref<GameObject> target;
  std::string operation;

  // Logs an error and does nothing when the target or the operation is missing.
  void Invoke() const;
};

// Calls the operation `name` on every component of `object` whose type registers one.
void SendMessage(GameObject& object, const std::string& name);

}  // namespace sw
