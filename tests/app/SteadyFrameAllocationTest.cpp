#include <gtest/gtest.h>

#include <string>

#include "app/AllocationCounter.h"
#include "app/Autoplay.h"
#include "game/flow/GameController.h"
#include "game/scaling/CharactorRagdoll.h"
#include "tests/game/GameScene.h"

// A steady frame allocates nothing: every built-in level, the player waiting at the first stage, and where a level
// has ragdolls, the player waiting again after the built-in player's answer to the first stage has played and the
// ragdolls have come to rest. 600 frames each, counted by the app's own operator new.
namespace {

constexpr int kSettleFrames = 600;  // the walk onto a stage, and the level's objects coming to rest
constexpr int kCountedFrames = 600;
constexpr int kMaxAnswerFrames = 3600;

class SteadyFrameAllocationTest : public sw::test::GameScene {
 protected:
  void PlayLevel(int level) {
    Start();
    GameController& game = *GameController::Instance();
    game.SetLevel(level);
    game.LoadLevel();
    world->Step(kSettleFrames);
  }
  uint64_t CountedFrames() {
    const uint64_t before = AllocationCounter::Count();
    world->Step(kCountedFrames);
    return AllocationCounter::Count() - before;
  }
};

TEST_F(SteadyFrameAllocationTest, AWaitingPlayersFramesAllocateNothingInEveryLevel) {
  {
    // The counter counts: a zero below is the frames', not a hook left out of the build.
    const uint64_t before = AllocationCounter::Count();
    void* volatile block = ::operator new(16);  // a call, which the compiler may not leave out as it may a new
    ::operator delete(block);
    ASSERT_EQ(AllocationCounter::Count() - before, 1u);
  }
  const int levels = static_cast<int>(GameController::Instance()->GetLevels().size());
  ASSERT_GT(levels, 0);
  int withRagdolls = 0;
  for (int level = 0; level < levels; ++level) {
    SCOPED_TRACE("level " + std::to_string(level));
    PlayLevel(level);
    EXPECT_EQ(CountedFrames(), 0u) << "waiting at the first stage";
    if ((*world)->GetScene().FindObjectOfType<CharactorRagdoll>() == nullptr) continue;
    ++withRagdolls;
    Autoplay player;
    for (int i = 0; i < kMaxAnswerFrames && Count("stage-ended") == 0; ++i) {
      player.BeforeFrame(**world, *script);
      world->Step();
    }
    ASSERT_EQ(Count("stage-ended"), 1) << "the answer to the first stage plays";
    world->Step(kSettleFrames);
    EXPECT_EQ(CountedFrames(), 0u) << "the ragdolls at rest after the answer";
  }
  EXPECT_GT(withRagdolls, 0);
}

}  // namespace
