/*
 * Registers a state's name and its bone tracks for reflection, under the field names given here.
 */
#include "platform/anim/AnimatorState.h"

#include "platform/reflect/TypeBuilder.h"

namespace sw {

SW_DEFINE_STRUCT(AnimatorState, "AnimatorState")

void AnimatorState::Describe(TypeBuilder<AnimatorState>& t) {
  t.Field("name", &AnimatorState::name);
  t.Field("tracks", &AnimatorState::tracks);
}

}  // namespace sw
