/*
 * Shared ground for the tween tests: a world with its scene, a component that runs a test's code
 * during the update, and comparisons for vectors and rotations. A test makes objects through the
 * fixture, starts tweens on them, steps the world and compares the transforms with the expected
 * values.
 */
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <sstream>
#include <string>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/scene/Behaviour.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"
#include "platform/tween/TweenRunner.h"
#include "tests/support/TestWorld.h"

namespace sw::test {

// Runs a callback in its update, where game code starts tweens.
class TweenDriver : public Behaviour {
  SW_TYPE(TweenDriver, Behaviour)

  void OnUpdate() override {
    // Calling an empty std::function would throw, so a driver without a callback does nothing.
    if (onUpdate) onUpdate();
  }

  std::function<void()> onUpdate;
};

inline ::testing::AssertionResult Near(glm::vec3 actual, glm::vec3 expected, float tolerance = 1e-5f) {
  for (int i = 0; i < 3; ++i) {
    // Written as a negated <= so that a NaN component fails too.
    if (!(std::abs(actual[i] - expected[i]) <= tolerance)) {
      std::ostringstream text;
      text << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") is not (" << expected.x << ", "
           << expected.y << ", " << expected.z << ")";
      return ::testing::AssertionFailure() << text.str();
    }
  }
  return ::testing::AssertionSuccess();
}

// The angle of the turn from a to b.
inline float DegreesBetween(glm::quat a, glm::quat b) {
  // q and -q are the same turn, hence the absolute value: 10° and 350° about Y have a dot product
  // of cos 170°, which gives 20°. The cap keeps rounding from handing acos a value above 1.
  const float d = std::min(1.0f, std::abs(glm::dot(glm::normalize(a), glm::normalize(b))));
  return glm::degrees(2.0f * std::acos(d));
}

inline glm::quat AboutY(float degrees) { return glm::angleAxis(glm::radians(degrees), glm::vec3(0, 1, 0)); }

class TweenFixture : public ::testing::Test {
 protected:
  Transform& Make(const std::string& name, glm::vec3 position = glm::vec3(0.0f)) {
    Transform& t = scene.CreateGameObject(name).GetTransform();
    t.SetPosition(position);
    return t;
  }
  int64_t Frame() { return world->GetClock().FrameCount(); }
  TweenRunner& Runner() { return world->GetTweens(); }

  TestWorld world;
  // Bound from world, so it must stay declared after it; members are initialised in declaration
  // order.
  Scene& scene = world.GetScene();
};

}  // namespace sw::test
