#include "app/Autoplay.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "game/flow/GameController.h"
#include "game/flow/GameEvents.h"
#include "game/outcome/ActionController.h"
#include "game/player/Player.h"
#include "game/ui/UIMainManager.h"
#include "platform/loop/World.h"
#include "platform/ui/Button.h"

void Autoplay::BeforeFrame(sw::World& world, sw::ScriptInputSource& input) {
  GameController* game = GameController::Instance().Get();
  Level* level = game != nullptr ? game->GetLevelObject() : nullptr;
  if (level == nullptr) {
    script_.BeforeFrame(world, input);  // the pointer comes into place before there is anything to play
    return;
  }

  // A new stage: queue its expected answers.
  if (level->GetInstanceID() != levelId_ || level->GetCurrentStage() != stage_) {
    levelId_ = level->GetInstanceID();
    stage_ = level->GetCurrentStage();
    const auto& stages = level->GetStages();
    if (stage_ < static_cast<int>(stages.size()) && stages[static_cast<size_t>(stage_)]->actionController) {
      const ActionController& judge = *stages[static_cast<size_t>(stage_)]->actionController;
      // The walk onto the stage comes first: aimed while walking, a press could land on what the view sweeps over.
      const Stage& stage = *stages[static_cast<size_t>(stage_)];
      const Player& player = *game->GetPlayer();
      const float walk =
          glm::length(stage.PlayerPos().GetPosition() - player.GetTransform().GetPosition()) / player.velocity;
      script_.Add({0, PlayerScript::Verb::Wait, {}, std::max(0.8, static_cast<double>(walk) + 0.3), 0.0});
      for (const auto& answer : judge.GetTrueTypes()) {
        if (!answer.Key()) continue;
        script_.Add({0, PlayerScript::Verb::Aim, {GameEvents::NameOf(answer.Key()->GetGameObject())}, 0.0, 0.0});
        script_.Add(
            {0, answer.Value() == ScaleType::UP ? PlayerScript::Verb::Grow : PlayerScript::Verb::Shrink, {}, 0.0, 0.0});
        script_.Add({0, PlayerScript::Verb::Wait, {}, 1.0, 0.0});
      }
    }
  }

  // On to the next level from the win panel.
  UIMainManager* ui = UIMainManager::Instance().Get();
  if (ui != nullptr && ui->winPanel && ui->winPanel->IsVisible() && !ui->winPanel->UiElement()->IsAnimating()) {
    for (sw::Button* button : ui->winPanel->GetGameObject().GetComponentsInChildren<sw::Button>()) {
      script_.Press(world, input, *button);
      break;
    }
  }
  script_.BeforeFrame(world, input);
}
