#pragma once

#include <glm/vec3.hpp>

#include "platform/object/Ref.h"
#include "platform/reflect/TypeMacros.h"

namespace sw {

class Transform;

// A procedural swing of one bone: its local rotation turns about `axis` by
// amplitude · sin(2π · frequency · t + phase) on top of its rest rotation.
struct BoneTrack {
  SW_STRUCT(BoneTrack)
  static void Describe(TypeBuilder<BoneTrack>& t);

  Ref<Transform> target;
  glm::vec3 axis{1.0f, 0.0f, 0.0f};  // local, normalised when applied
  float amplitude = 0.0f;            // degrees
  float frequency = 1.0f;            // Hz
  float phase = 0.0f;                // degrees
};

}  // namespace sw
