#pragma once

#include <string>
#include <vector>

#include "platform/anim/BoneTrack.h"
#include "platform/reflect/TypeMacros.h"

namespace sw {

// A named state of an Animator and the bone motion it plays while current.
struct AnimatorState {
  SW_STRUCT(AnimatorState)
  static void Describe(TypeBuilder<AnimatorState>& t);

  std::string name;
  std::vector<BoneTrack> tracks;
};

}  // namespace sw
