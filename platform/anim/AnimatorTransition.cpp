/*
 * Registers a transition for reflection; both ends and the trigger are plain strings, so states
 * are referred to by name.
 */
#include "platform/anim/AnimatorTransition.h"

#include "platform/reflect/TypeBuilder.h"

namespace sw {

SW_DEFINE_STRUCT(AnimatorTransition, "AnimatorTransition")

void AnimatorTransition::Describe(TypeBuilder<AnimatorTransition>& t) {
  t.Field("from", &AnimatorTransition::from);
  t.Field("to", &AnimatorTransition::to);
  t.Field("trigger", &AnimatorTransition::trigger);
}

}  // namespace sw
