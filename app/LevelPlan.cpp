/*
 * Finds out what a level holds by starting it in a private world and reading its live objects.
 * Read runs one frame, then turns each stage that has an ActionController into a StagePlan: its
 * designs, objects, declared presses and accepted answers. Names are copied out as strings,
 * because the world ends with the call.
 */
#include "app/LevelPlan.h"

#include <set>

#include "app/GameSetup.h"
#include "game/flow/GameController.h"
#include "game/flow/GameEvents.h"
#include "game/outcome/AcceptedAnswers.h"
#include "game/outcome/ActionAgent.h"
#include "game/outcome/ActionController.h"
#include "platform/log/Log.h"
#include "platform/loop/World.h"

int LevelPlan::CountBuiltInLevels() {
  // Made before the world and so destroyed after it: the capture also covers the world's teardown.
  const sw::LogCapture quiet;
  sw::World world;
  const auto scene = GameSetup::LoadScene(world);
  world.GetScene().Load(*scene);
  return static_cast<int>(GameController::Instance()->GetLevels().size());
}

LevelPlan LevelPlan::Read(const LevelSource& source, int index, const std::filesystem::path& dataDir) {
  const sw::LogCapture quiet;
  sw::WorldOptions options;
  options.dataDir = dataDir;
  sw::World world(options);
  const auto scene = source.Start(world, std::nullopt);
  world.Step();
  const GameController& game = *GameController::Instance();
  const Level& level = *game.GetLevelObject();
  LevelPlan plan;
  plan.source = source;
  plan.level = index;
  // The world's own current level picks the asset; the index parameter is only recorded in the
  // plan.
  const sw::AssetRef<sw::Template>& asset = game.GetLevels()[static_cast<size_t>(game.currentLevel)];
  plan.name = asset->GetName();
  plan.id = source.builtIn ? asset.GetName() : source.file;
  for (size_t k = 0; k < level.GetStages().size(); ++k) {
    const ActionController* judge = level.GetStages()[k]->actionController.Get();
    // Stages without a judge are skipped, but the others keep their place in the level: with
    // judges on stages 0 and 2, the plan has two entries, numbered 0 and 2.
    if (judge == nullptr) continue;
    StagePlan stage;
    stage.source = source;
    stage.level = index;
    stage.levelName = plan.name;
    stage.levelId = plan.id;
    stage.stage = static_cast<int>(k);
    std::set<std::string> designs;
    for (const sw::Ref<ActionAgent>& agent : judge->actionAgents) {
      if (!agent) continue;
      const std::string type(agent->GetType().GetName());
      // The part of the type name before the first dot, or the whole name when it has none. The
      // set drops repeats and sorts, so the joined text does not depend on the agents' order.
      designs.insert(type.substr(0, type.find('.')));
    }
    for (const std::string& d : designs) stage.design += (stage.design.empty() ? "" : ", ") + d;
    for (const sw::Ref<ScalableObject>& object : judge->scalableObjects) {
      if (object) stage.objects.push_back(GameEvents::NameOf(object->GetGameObject()));
    }
    for (const auto& entry : judge->GetTrueTypes()) {
      if (entry.Key()) {
        stage.declared.presses.push_back({GameEvents::NameOf(entry.Key()->GetGameObject()), entry.Value()});
      }
    }
    if (const AcceptedAnswers* accepted = judge->GetComponent<AcceptedAnswers>()) {
      for (const auto& entry : accepted->GetAnswers()) {
        stage.accepted.push_back({GameEvents::NameOf(entry.Key()->GetGameObject()), entry.Value()});
      }
    }
    // Comes last, once the stage's objects, presses and accepted answers are filled in.
    stage.ListAnswers();
    plan.stages.push_back(std::move(stage));
  }
  return plan;
}
