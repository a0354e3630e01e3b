/*
 * Draws a random zigzag once, in the constructor, and afterwards just interpolates along it.
 * ShakenAxes sorts out which axes move, FirstDirection picks a starting direction among them, and
 * NextDirection swings each later one back across the centre. Directions are unit vectors until
 * the constructor scales them by strength and fade and stores them as turning points. OffsetAt
 * draws nothing, so the same progress gives the same offset.
 */
#include "platform/tween/ShakePath.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "platform/random/RandomStream.h"

namespace sw {

namespace {

constexpr float kTwoPi = 6.28318530718f;

struct Axes {
  bool on[3] = {false, false, false};
  int count = 0;
  int off = -1;    // with two axes on, the one that is off
  int first = -1;  // the first one on
};

// The sign of the strength is irrelevant here; exactly zero switches an axis off. `off` ends up as
// the last such axis, so it is a unique answer just when two axes are on.
Axes ShakenAxes(glm::vec3 strength) {
  Axes axes;
  for (int i = 0; i < 3; ++i) {
    axes.on[i] = strength[i] != 0.0f;
    if (axes.on[i]) {
      ++axes.count;
      if (axes.first < 0) axes.first = i;
    } else {
      axes.off = i;
    }
  }
  return axes;
}

glm::vec3 Unit(int axis) {
  glm::vec3 v(0.0f);
  v[axis] = 1.0f;
  return v;
}

// One axis leaves a choice of sign, two a point on the unit circle, three a point on the unit
// sphere. With none on, the direction is zero and the shake stays still.
glm::vec3 FirstDirection(const Axes& axes, RandomStream& random) {
  switch (axes.count) {
    case 1:
      return Unit(axes.first) * (random.Value() < 0.5f ? -1.0f : 1.0f);
    case 2: {
      const float angle = random.Range(0.0f, kTwoPi);
      const int a = axes.first;
      // The axis indices sum to 3, so this is the remaining one: with x and z on, a = 0 and off =
      // 1 give b = 2.
      const int b = 3 - axes.off - a;
      glm::vec3 v(0.0f);
      v[a] = std::cos(angle);
      v[b] = std::sin(angle);
      return v;
    }
    case 3: {
      // A uniform height plus a uniform angle spreads directions evenly over the sphere; two
      // uniform angles would crowd them at the poles.
      const float z = random.Range(-1.0f, 1.0f);
      const float angle = random.Range(0.0f, kTwoPi);
      const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
      return {r * std::cos(angle), r * std::sin(angle), z};
    }
    default:
      return glm::vec3(0.0f);
  }
}

// The opposite of `previous`, turned by up to maxStray radians.
glm::vec3 NextDirection(glm::vec3 previous, const Axes& axes, float maxStray, RandomStream& random) {
  const glm::vec3 back = -previous;
  switch (axes.count) {
    case 2: {
      // A quarter turn from `back` within the shaken plane, so the mix below keeps unit length and
      // stays off the third axis.
      const glm::vec3 across = glm::cross(Unit(axes.off), back);
      const float stray = random.Range(-maxStray, maxStray);
      return back * std::cos(stray) + across * std::sin(stray);
    }
    case 3: {
      // The helper must not be nearly parallel to `back`, or the cross product would be close to
      // zero and could not be normalized. For back = (1, 0, 0) the y axis is taken.
      const glm::vec3 helper = std::abs(back.x) < 0.9f ? glm::vec3(1, 0, 0) : glm::vec3(0, 1, 0);
      const glm::vec3 u = glm::normalize(glm::cross(back, helper));
      const glm::vec3 v = glm::cross(back, u);
      const float stray = random.Range(0.0f, maxStray);
      const float around = random.Range(0.0f, kTwoPi);
      const glm::vec3 across = u * std::cos(around) + v * std::sin(around);
      // Each direction is built from the one before, so normalizing here stops rounding errors
      // from adding up over a long shake.
      return glm::normalize(back * std::cos(stray) + across * std::sin(stray));
    }
    default:
      return back;
  }
}

}  // namespace

ShakePath::ShakePath(float duration, glm::vec3 strength, int vibrato, float randomness, bool fadeOut,
                     RandomStream& random) {
  strength = glm::abs(strength);
  const Axes axes = ShakenAxes(strength);
  // Ten changes per second over 0.5 s give 5 turns and so 6 segments. A very short or zero
  // duration still gets one turn.
  const int turns = std::max(1, static_cast<int>(std::lround(static_cast<double>(vibrato) * duration)));
  const int segments = turns + 1;
  const float maxStray = glm::radians(randomness);
  turns_.reserve(static_cast<size_t>(turns));
  glm::vec3 direction = FirstDirection(axes, random);
  for (int k = 1; k <= turns; ++k) {
    if (k > 1) direction = NextDirection(direction, axes, maxStray, random);
    // With 5 turns the fade runs from 5/6 at the first to 1/6 at the last, and the final segment
    // leads to zero.
    const float fade = fadeOut ? 1.0f - static_cast<float>(k) / static_cast<float>(segments) : 1.0f;
    // The clamp keeps rounding in the direction from pushing an axis past its strength.
    turns_.push_back(glm::clamp(direction * strength * fade, -strength, strength));
  }
}

glm::vec3 ShakePath::OffsetAt(float t) const {
  const int segments = static_cast<int>(turns_.size()) + 1;
  const float x = std::clamp(t, 0.0f, 1.0f) * static_cast<float>(segments);
  // At t = 1, x equals the segment count, so the minimum keeps k on the last segment, whose end is
  // zero. With 5 turns, t = 0.25 gives x = 1.5: halfway from turns_[0] to turns_[1]. An empty path
  // has one segment from zero to zero.
  const int k = std::min(static_cast<int>(x), segments - 1);
  const glm::vec3 from = k == 0 ? glm::vec3(0.0f) : turns_[static_cast<size_t>(k - 1)];
  const glm::vec3 to = k == segments - 1 ? glm::vec3(0.0f) : turns_[static_cast<size_t>(k)];
  return from + (to - from) * (x - static_cast<float>(k));
}

}  // namespace sw
