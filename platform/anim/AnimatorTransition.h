#pragma once

#include <string>

#include "platform/reflect/TypeMacros.h"

namespace sw {

// From the state `from` (or from any state, with "Any") to `to` when `trigger` is set.
struct AnimatorTransition {
  SW_STRUCT(AnimatorTransition)
  static void Describe(TypeBuilder<AnimatorTransition>& t);

  static constexpr const char* kAnyState = "Any";

  std::string from = kAnyState;
  std::string to;
  std::string trigger;
};

}  // namespace sw
