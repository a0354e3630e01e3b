/*
 * Registers the animation's type, duration and easing, so it can be a field of a component.
 */
#include "platform/ui/UIAnimation.h"

#include "platform/reflect/TypeBuilder.h"

namespace sw {

SW_DEFINE_STRUCT(UIAnimation, "UIAnimation")

void UIAnimation::Describe(TypeBuilder<UIAnimation>& t) {
  t.Field("type", &UIAnimation::type);
  t.Field("duration", &UIAnimation::duration);
  t.Field("ease", &UIAnimation::ease);
}

}  // namespace sw
