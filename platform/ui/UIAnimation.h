#pragma once

#include <string_view>
#include <utility>

#include "platform/reflect/EnumInfo.h"
#include "platform/reflect/TypeMacros.h"
#include "platform/tween/Ease.h"

namespace sw {

// How an element comes in or goes out. Slides travel the height of the canvas: SlideUp comes in from
// below and goes out through the top, SlideDown the other way.
enum class UIAnimationType { None, Fade, Scale, SlideUp, SlideDown };

template <>
struct EnumInfo<UIAnimationType> {
  static constexpr std::pair<UIAnimationType, std::string_view> kValues[] = {{UIAnimationType::None, "None"},
                                                                             {UIAnimationType::Fade, "Fade"},
                                                                             {UIAnimationType::Scale, "Scale"},
                                                                             {UIAnimationType::SlideUp, "SlideUp"},
                                                                             {UIAnimationType::SlideDown, "SlideDown"}};
};

// One in or out animation of a UI element, as data.
struct UIAnimation {
  SW_STRUCT(UIAnimation)
  static void Describe(TypeBuilder<UIAnimation>& t);

  UIAnimationType type = UIAnimationType::Fade;
  float duration = 0.25f;  // s
  Ease ease = Ease::OutQuad;
};

}  // namespace sw
