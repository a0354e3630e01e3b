/*
 * Checks position shakes in three ways: as tweens on scene objects, as a path sampled directly,
 * and as whole worlds built from a seed. The tweened tests start a shake, let Record step the
 * world frame by frame, and judge the offsets it returns. Record must be called right after the
 * shake is made, because it takes the position before its first step as the start. Reversals
 * reduces such a list to a count of direction changes.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include <glm/geometric.hpp>

#include "platform/random/RandomStream.h"
#include "platform/tween/ShakePath.h"
#include "platform/tween/Tweens.h"
#include "tests/platform/tween/TweenFixture.h"

namespace sw::test {
namespace {

class TweenShakeTest : public TweenFixture {
 protected:
  // The local offset from the start at every frame of the shake, the last frame included.
  std::vector<glm::vec3> Record(Transform& t, float duration) {
    const glm::vec3 start = t.GetLocalPosition();
    std::vector<glm::vec3> offsets;
    // A step is a sixtieth of a second, so 1.5 s gives 90 steps. Rounding keeps a product just
    // under a whole number from dropping the last frame.
    const int frames = static_cast<int>(std::lround(duration * 60));
    for (int i = 0; i < frames; ++i) {
      world.Step();
      offsets.push_back(t.GetLocalPosition() - start);
    }
    return offsets;
  }
};

TEST_F(TweenShakeTest, StaysWithinItsStrengthFadesAndEndsExactlyAtItsStart) {
  struct Case {
    const char* name;
    glm::vec3 strength;
    float randomness;
    bool snapping;
    bool fadeOut;
  };
  const std::vector<Case> cases = {
      {"three axes", {0.5f, 1, 0.25f}, 90, false, true}, {"two axes, any direction", {1, 0, 2}, 180, false, true},
      {"one axis", {0, 0.3f, 0}, 90, false, true},       {"no fade", {1, 1, 1}, 45, false, false},
      {"snapping", {3, 2, 0}, 90, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Transform& t = Make(c.name, {1.25f, -3.5f, 7.75f});
    Tweens::ShakePosition(t, 1.0f, c.strength,
                          {.randomness = c.randomness, .snapping = c.snapping, .fadeOut = c.fadeOut});
    const std::vector<glm::vec3> offsets = Record(t, 1.0f);
    float largest = 0.0f;
    for (size_t frame = 0; frame < offsets.size(); ++frame) {
      const glm::vec3 o = offsets[frame];
      for (int axis = 0; axis < 3; ++axis) {
        EXPECT_LE(std::abs(o[axis]), c.strength[axis] + 1e-5f) << "frame " << frame << " axis " << axis;
        if (c.snapping) {
          // Exact equality works because 1.25, -3.5 and 7.75 plus small whole numbers fit a float
          // exactly, so subtracting the start leaves no rounding error.
          EXPECT_EQ(o[axis], std::round(o[axis])) << "frame " << frame;
        }
        if (c.fadeOut && frame >= 54) {
          EXPECT_LE(std::abs(o[axis]), 0.2f * c.strength[axis] + 1e-5f) << "frame " << frame;
        }
      }
      // The floor under the strength avoids 0/0 on an axis without any. In the "one axis" case
      // that NaN would make std::max keep the old value, so largest would stay 0 and the check
      // below would fail.
      largest = std::max(largest, glm::length(o / glm::max(c.strength, glm::vec3(1e-6f))));
    }
    EXPECT_GT(largest, 0.5f) << "it shook";
    EXPECT_EQ(t.GetLocalPosition(), glm::vec3(1.25f, -3.5f, 7.75f));
  }
}

// Counts reversals of the motion along `axis`, skipping frames without motion along it.
int Reversals(const std::vector<glm::vec3>& offsets, glm::vec3 axis) {
  int count = 0;
  float lastSign = 0.0f;
  glm::vec3 previous(0.0f);
  // Offsets of 0.5, 1, 0.4, -0.2 and 0.3 along the axis move +, +, -, -, +, which is two
  // reversals. The first move is measured from the start, offset zero.
  for (const glm::vec3& o : offsets) {
    const float along = glm::dot(o - previous, axis);
    previous = o;
    if (std::abs(along) < 1e-7f) continue;
    const float sign = along > 0 ? 1.0f : -1.0f;
    if (lastSign != 0.0f && sign != lastSign) ++count;
    lastSign = sign;
  }
  return count;
}

TEST_F(TweenShakeTest, ChangesDirectionVibratoTimesASecond) {
  struct Case {
    const char* name;
    glm::vec3 strength;
    int vibrato;
    float randomness;
    float duration;
  };
  const std::vector<Case> cases = {
      {"one axis", {1, 0, 0}, 10, 90, 2.0f},
      {"slow", {0, 0, 1}, 4, 90, 1.5f},
      {"back and forth in 3D", {1, 1, 1}, 10, 0, 1.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Transform& t = Make(c.name);
    Tweens::ShakePosition(t, c.duration, c.strength,
                          {.vibrato = c.vibrato, .randomness = c.randomness, .snapping = false, .fadeOut = false});
    const std::vector<glm::vec3> offsets = Record(t, c.duration);
    // With no randomness every turn is along the first direction.
    const glm::vec3 axis = glm::normalize(offsets.front());
    // The path leaves the start, visits its turns and comes back, so n turns make n + 1 legs and n
    // reversals: 10 a second for 2 s gives 20. Where the strength has one axis, the randomness
    // cannot tilt the line.
    EXPECT_EQ(Reversals(offsets, axis), static_cast<int>(std::lround(c.vibrato * c.duration)));
  }
}

TEST(TweenShakePathTest, EachDirectionStraysFromTheOppositeOfTheLastByAtMostTheRandomness) {
  RandomStream random(11);
  for (float randomness : {0.0f, 30.0f, 90.0f, 180.0f}) {
    SCOPED_TRACE(randomness);
    const ShakePath path(4.0f, glm::vec3(1), 10, randomness, false, random);
    const int turns = path.GetTurnCount();
    ASSERT_EQ(turns, 40);
    float widest = 0.0f;
    glm::vec3 last(0.0f);
    for (int k = 1; k <= turns; ++k) {
      const glm::vec3 direction = path.OffsetAt(static_cast<float>(k) / static_cast<float>(turns + 1));
      EXPECT_NEAR(glm::length(direction), 1.0f, 1e-4f);
      if (k > 1) {
        // A turn straight back strays by 0 degrees and one that keeps going the same way by 180.
        // Without the clamp, rounding could push the dot product past 1 and acos would return NaN.
        const float stray = glm::degrees(std::acos(std::clamp(glm::dot(direction, -last), -1.0f, 1.0f)));
        EXPECT_LE(stray, randomness + 0.5f);
        widest = std::max(widest, stray);
      }
      last = direction;
    }
    EXPECT_GE(widest, randomness * 0.6f) << "the randomness is used";
  }
}

TEST(TweenShakeSeedTest, ASeededWorldShakesTheSameWayEveryRun) {
  // Builds a new world per call, so equal seeds start from equal states. The paths are compared
  // exactly, with no tolerance for drift.
  const auto run = [](uint32_t seed) {
    WorldOptions options;
    options.seed = seed;
    TestWorld world(options);
    Transform& t = world.GetScene().CreateGameObject("cam").GetTransform();
    Tweens::ShakePosition(t, 0.5f, glm::vec3(1));
    std::vector<glm::vec3> path;
    for (int i = 0; i < 30; ++i) {
      world.Step();
      path.push_back(t.GetLocalPosition());
    }
    return path;
  };
  EXPECT_EQ(run(7), run(7));
  EXPECT_NE(run(7), run(8));
}

}  // namespace
}  // namespace sw::test
