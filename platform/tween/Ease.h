#pragma once

#include <string_view>
#include <utility>

#include "platform/reflect/EnumInfo.h"

namespace sw {

// How a tween's progress maps to its value. Tweens start out Linear.
enum class Ease { Linear, OutBack, OutQuad };

template <>
struct EnumInfo<Ease> {
  static constexpr std::pair<Ease, std::string_view> kValues[] = {
      {Ease::Linear, "Linear"}, {Ease::OutBack, "OutBack"}, {Ease::OutQuad, "OutQuad"}};
};

constexpr float kBackOvershoot = 1.70158f;

// Each maps t in [0, 1] to 0 at t = 0 and 1 at t = 1.
constexpr float EaseLinear(float t) { return t; }
// Decelerates.
constexpr float EaseOutQuad(float t) { return t * (2.0f - t); }
// Runs past 1 (by about 10% at its peak) and settles back.
constexpr float EaseOutBack(float t) {
  const float u = t - 1.0f;
  return 1.0f + (kBackOvershoot + 1.0f) * u * u * u + kBackOvershoot * u * u;
}

constexpr float Evaluate(Ease ease, float t) {
  switch (ease) {
    case Ease::Linear:
      return EaseLinear(t);
    case Ease::OutBack:
      return EaseOutBack(t);
    case Ease::OutQuad:
      return EaseOutQuad(t);
  }
  return t;
}

}  // namespace sw
