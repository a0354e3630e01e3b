/*
 * Checks the shared wait objects twice over: their stored seconds and identity directly, and their
 * effect on time through a routine run in a stepped world. That routine notes the frame number
 * after each wait, so the test compares exact frames.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/utils/WaitUtils.h"
#include "platform/loop/World.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/time/Time.h"

namespace Tovrek::Core::Runtime::Utils {
namespace {

class Pacer : public sw::Behaviour {
  SW_TYPE(Pacer, sw::Behaviour)

  void OnUpdate() override {
    // The frame count equals startFrame in one frame only, so the routine starts once.
    if (sw::Time::FrameCount() == startFrame) StartRoutine(Pace(&marks));
  }

  // The routine keeps this pointer across its waits, so the vector must outlive it; here it
  // belongs to the Pacer that starts the routine.
  static sw::Routine Pace(std::vector<std::string>* marks) {
    marks->push_back("start " + std::to_string(sw::Time::FrameCount()));
    co_await WaitUtils::WaitForFrame();
    marks->push_back("frame end " + std::to_string(sw::Time::FrameCount()));
    co_await WaitUtils::Wait1p5Sec();
    marks->push_back("1.5 s " + std::to_string(sw::Time::FrameCount()));
  }

  int64_t startFrame = 0;
  std::vector<std::string> marks;
};
SW_DEFINE_TYPE(Pacer, "WaitUtilsTest.Pacer")

TEST(WaitUtilsTest, HoldsTheListedSeconds) {
  struct Case {
    const sw::WaitForSeconds& wait;
    float seconds;
  };
  // Some names cut their value short: Wait0p66Sec holds 0.667 and Wait1p3Sec 1.333.
  const Case cases[] = {
      {WaitUtils::Wait0Sec(), 0.0f},      {WaitUtils::Wait0p015Sec(), 0.015f}, {WaitUtils::Wait0p25Secs(), 0.25f},
      {WaitUtils::Wait0p66Sec(), 0.667f}, {WaitUtils::Wait1p3Sec(), 1.333f},   {WaitUtils::Wait1p533Sec(), 1.533f},
      {WaitUtils::Wait4p65Secs(), 4.65f}, {WaitUtils::Wait8Secs(), 8.0f},      {WaitUtils::Text(), 0.08f},
  };
  for (const Case& c : cases) EXPECT_FLOAT_EQ(c.wait.seconds, c.seconds);
}

TEST(WaitUtilsTest, EveryCallReturnsTheSameSharedObject) {
  EXPECT_EQ(&WaitUtils::Wait1p5Sec(), &WaitUtils::Wait1p5Sec());
  EXPECT_EQ(&WaitUtils::Text(), &WaitUtils::Text());
  EXPECT_EQ(&WaitUtils::WaitForFrame(), &WaitUtils::WaitForFrame());
  EXPECT_NE(&WaitUtils::Wait0p6Sec(), &WaitUtils::Wait0p66Sec());
}

// At 60 frames a second 1.5 s is 90 frames, so a wait begun in frame 7 ends in frame 97. The frame
// wait before it resumes within frame 7 and costs nothing.
TEST(WaitUtilsTest, OneAndAHalfSecondsStartedInAnUpdateIsNinetyFramesAt60Hz) {
  sw::World world;
  Pacer& pacer = world.GetScene().CreateGameObject("pacer").AddComponent<Pacer>();
  pacer.startFrame = 7;
  world.Step(7 + 91);
  EXPECT_EQ(pacer.marks, (std::vector<std::string>{"start 7", "frame end 7", "1.5 s 97"}));
}

}  // namespace
}  // namespace Tovrek::Core::Runtime::Utils
