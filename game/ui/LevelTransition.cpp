/*
 * Watches which level object the game controller holds and, when it changes, restarts the fade
 * that drives the cover's alpha and enabled flag.
 */
#include "game/ui/LevelTransition.h"

#include <algorithm>

#include "game/flow/GameController.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/scene/RefCodec.h"
#include "platform/time/Time.h"

SW_DEFINE_TYPE(LevelTransition, "LevelTransition")

void LevelTransition::Describe(sw::TypeBuilder<LevelTransition>& t) {
  t.Field("cover", &LevelTransition::cover).Required();
  t.Field("color", &LevelTransition::color);
  t.Field("duration", &LevelTransition::duration);
}

void LevelTransition::OnUpdate() {
  const sw::Ref<GameController> game = GameController::Instance();
  const sw::Ref<Level> level = game ? game->GetLevelObject() : nullptr;
  if (level != level_) {
    // The first level of a run comes in at once; later ones out of the fade.
    fading_ = level && seenOne_;
    // Updated after fading_ has read it, or the first level would fade too. Losing the level keeps
    // it set, so the next one still fades.
    seenOne_ = seenOne_ || level;
    level_ = level;
    time_ = 0.0f;
  }
  if (!fading_) {
    cover->SetEnabled(false);
    return;
  }
  time_ += sw::Time::Delta();
  // The floor keeps a zero duration from dividing by zero.
  const float u = std::clamp(time_ / std::max(duration, 1e-3f), 0.0f, 1.0f);
  // Halfway, u = 0.5 leaves 0.25 of the colour's alpha.
  const float left = (1.0f - u) * (1.0f - u);  // clears fast, then eases out
  cover->SetColor({color.r, color.g, color.b, color.a * left});
  cover->SetEnabled(u < 1.0f);
  fading_ = u < 1.0f;
}
