#pragma once

#include <string>
#include <vector>

#include "anim/BoneTrack.h"
#include "reflect/TypeMacros.h"

namespace sw {

// A named state of an Animator and the bone motion it plays while current.
struct AnimatorState {
  SW_STRUCT(AnimatorState)
  static void Describe(TypeBuilder<AnimatorState>& t);

  std::string name;
  std::vector<BoneTrack> tracks;
};

}  // namespace sw
