/*
 * Checks how the static facades reach the world they act on. WorldServices holds the running
 * world: a TestWorld registers itself while it lives, so a facade call lands in the world created
 * last and still alive. When worlds nest, the outer one serves again once the inner one is
 * destroyed, with its own state untouched. With none left, lookups give null and the calls listed
 * here throw a logic error that names the call.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/audio/Audio.h"
#include "platform/input/Cursor.h"
#include "platform/input/Fingers.h"
#include "platform/input/Input.h"
#include "platform/loop/Textures.h"
#include "platform/physics/Physics.h"
#include "platform/random/Random.h"
#include "platform/resources/Resources.h"
#include "platform/service/WorldServices.h"
#include "platform/settings/Settings.h"
#include "platform/time/Time.h"
#include "platform/tween/Tweens.h"
#include "tests/support/TestWorld.h"

namespace sw::test {
namespace {

// Other exception types pass through and fail the test. The "no error" text makes a call that
// didn't throw show up as a readable mismatch.
std::string ErrorOf(const std::function<void()>& call) {
  try {
    call();
  } catch (const std::logic_error& e) {
    return e.what();
  }
  return "no error";
}

TEST(WorldServicesTest, WithNoWorldRunningEveryFacadeCallIsAnErrorNamingIt) {
  {
    // A world has run and ended first, so the test covers the clearing at its end and not just a
    // process that had none.
    TestWorld world;
    world.Step();
  }
  // Stops here on failure, as the calls below would otherwise act on a live world.
  ASSERT_EQ(WorldServices::Find(), nullptr);
  EXPECT_EQ(Physics::GetWorld(), nullptr);
  EXPECT_EQ(Input::GetSystem(), nullptr);
  EXPECT_EQ(Audio::GetSystem(), nullptr);
  EXPECT_EQ(Resources::Bound(), nullptr);
  EXPECT_TRUE(Audio::IsKnown("crack")) << "the sound bank is not a world's";

  struct Case {
    std::function<void()> call;
    const char* error;
  };
  const std::vector<Case> cases = {
      {[] { Time::Delta(); }, "Time::Delta: no world is running"},
      {[] { Time::SetTimeScale(2.0f); }, "Time::SetTimeScale: no world is running"},
      {[] { Random::Value(); }, "Random::Value: no world is running"},
      {[] { Random::Seed(1); }, "Random::Seed: no world is running"},
      {[] { Settings::GetInt("level", 0); }, "Settings::GetInt: no world is running"},
      {[] {
         Physics::Raycast({0, 0, 0}, {0, 0, 1});
       },
       "Physics::Raycast: no world is running"},
      {[] {
         Physics::SetGravity({0, -1, 0});
       },
       "Physics::SetGravity: no world is running"},
      {[] { Input::GetScreenWidth(); }, "Input::GetScreenWidth: no world is running"},
      {[] { Input::GetTouchCount(); }, "Input::GetTouchCount: no world is running"},
      {[] { (void)Fingers::OnUpdate([](const Finger&) {}); }, "Fingers::OnUpdate: no world is running"},
      {[] { Cursor::SetLocked(true); }, "Cursor::SetLocked: no world is running"},
      {[] { Tweens::NewSequence(); }, "Tweens::NewSequence: no world is running"},
      {[] { Audio::Play("crack"); }, "Audio::Play: no world is running"},
      {[] { Textures::Create("line", 1, 1); }, "Textures::Create: no world is running"},
  };
  for (const Case& c : cases) EXPECT_EQ(ErrorOf(c.call), c.error);
}

TEST(WorldServicesTest, TheInnermostWorldServesAndTheOuterOneComesBackWhenItEnds) {
  WorldOptions options;
  options.seed = 5;
  TestWorld outer(options);
  outer.Step(3);
  Cursor::SetLocked(true);
  {
    TestWorld inner(options);
    EXPECT_EQ(Time::FrameCount(), 0);
    EXPECT_FALSE(Cursor::IsLocked()) << "a world starts with the cursor free";
    EXPECT_EQ(&Random::Stream(), &inner->GetRandom());
    EXPECT_EQ(Physics::GetWorld(), &inner->GetPhysics());
    Cursor::SetLocked(true);
    Cursor::SetLocked(false);
    // Lock and unlock are two changes in the inner world; the outer one still counts only its
    // single lock.
    EXPECT_EQ(Cursor::GetChangeCount(), 2u);
  }
  EXPECT_EQ(Time::FrameCount(), 3);
  EXPECT_TRUE(Cursor::IsLocked());
  EXPECT_EQ(Cursor::GetChangeCount(), 1u);
  EXPECT_EQ(&Random::Stream(), &outer->GetRandom());
  EXPECT_EQ(Resources::Bound(), &outer->GetResources());
}

}  // namespace
}  // namespace sw::test
