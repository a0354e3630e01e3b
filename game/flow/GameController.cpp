/*
 * Moves the game between levels and stages. The start of the scene, a replay and a step to another
 * level all end in LoadLevel, which clears the old clone, resets the player, laser and camera, and
 * clones the level that the settings name. The index travels through the settings: a step stores
 * it first and LoadLevel reads it back. A won stage takes the other path, through NextStage to the
 * live Level, which comes back to NextLevel when its stages run out.
 */
#include "game/flow/GameController.h"

#include "game/flow/Constants.h"
#include "game/flow/GameEvents.h"
#include "game/player/CameraLook.h"
#include "game/scaling/LazeRaycast.h"
#include "game/ui/UIMainManager.h"
#include "platform/fracture/FractureManager.h"
#include "platform/log/Log.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/resources/AssetRefCodec.h"
#include "platform/scene/RefCodec.h"
#include "platform/scene/Scene.h"
#include "platform/settings/Settings.h"
#include "platform/tween/Tweens.h"

SW_DEFINE_TYPE(GameController, "GameController")

void GameController::Describe(sw::TypeBuilder<GameController>& t) {
  t.Field("levels", &GameController::levels);
  t.Field("player", &GameController::player).Required();
  t.Field("deathCam", &GameController::deathCam).Required();
  t.Field("currentLevel", &GameController::currentLevel);
  t.Check(+[](const GameController& g, sw::ReadContext& ctx) {
    sw::ReadContext::Scope at(ctx, "levels");
    // GetLevelToLoad and SetLevel divide by the number of levels, so an empty list cannot be
    // played.
    if (g.levels.empty()) ctx.Fail("at least one level");
    for (size_t i = 0; i < g.levels.size(); ++i) {
      sw::ReadContext::Scope entry(ctx, i);
      // Tested first because the next test dereferences the entry.
      if (!g.levels[i]) ctx.Fail("a level asset such as \"levels/level0\"");
      // LoadLevel uses the Level on the clone's root without a null test, so a template without
      // one is refused when the data is read.
      if (!IsLevelTemplate(*g.levels[i])) {
        ctx.Fail("a level (\"" + g.levels[i].GetName() + "\" has no Level on its root: a part, not a level)");
      }
    }
  });
  t.Operation("Replay", &GameController::Replay);
  t.Operation("LoadGame", &GameController::LoadGame);
  t.Operation("PreviousLevel", &GameController::PreviousLevel);
  t.Operation("NextLevel", &GameController::NextLevel);
  t.Operation("NextStage", &GameController::NextStage);
  t.Operation("SetLevelOnChange", &GameController::SetLevelOnChange);
  t.Operation("Reset", &GameController::Reset);
}

void GameController::Init() { isEndStage = false; }

void GameController::OnStart() {
  // Captured before the first load: a level's theme writes to the same camera and sun, and a later
  // capture would take its colours for the scene's own.
  sceneLook = LevelTheme::Capture(GetScene());
  LoadLevel();
}

// The flag lets one call through until ResetCam clears it, so repeated calls neither repeat the
// event nor restart the camera.
void GameController::SetDeathCam() {
  if (isDead) return;
  isDead = true;
  GameEvents::Emit("death-cam");
  deathCam->Dead();
}

void GameController::ResetCam() {
  isDead = false;
  deathCam->Reset();
}

void GameController::LoadLevel() {
  DestroyCurrentLevel();
  ResetCam();
  isEndStage = false;
  // Nothing of the last attempt carries over: no walk or fall of the player, no pending press of the laser.
  player->StopMoving();
  if (const sw::Ref<LazeRaycast> laser = LazeRaycast::Instance()) laser->StopScale();
  const int index = GetLevelToLoad();
  if (index != GetLevel()) {
    // A build with more levels, or a negative remainder stored by SetLevel: play the level it means.
    sw::Log::Warning("Stored level " + std::to_string(GetLevel()) + " is outside 0 to " +
                     std::to_string(levels.size() - 1) + "; playing level " + std::to_string(index));
  }
  currentLevel = index;
  // Comes before the clone is made, since afterwards it would wipe the theme the new level has
  // just set. Without it, a level that has no theme would keep the colours of the one before.
  LevelTheme::Apply(GetScene(), sceneLook);  // the level's own theme, if it has one, comes with it
  sw::GameObject& clone =
      GetScene().Clone(*levels[static_cast<size_t>(index)], glm::vec3(0.0f), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  levelGO = clone.GetComponent<Level>();
  // Has to precede the placing of the player, which reads the level's current stage. With three
  // stages, 1 and 2 are accepted, while 3 or -1 leaves the level at stage 0. The request is used
  // up either way.
  if (startStage != 0) {
    const int stages = static_cast<int>(levelGO->stages.size());
    if (startStage > 0 && startStage < stages) {
      levelGO->StartAt(startStage);
    } else {
      sw::Log::Warning("Start stage " + std::to_string(startStage) + " is outside 0 to " + std::to_string(stages - 1) +
                       "; starting at stage 0");
    }
    startStage = 0;
  }
  player->SetPos(GetPlayerStartPosition());
  if (const sw::Ref<UIMainManager> ui = UIMainManager::Instance(); ui && ui->inGamePanel) {
    ui->inGamePanel->SetLevelNumber(index);
  }
  GameEvents::Emit(
      "level-loaded",
      {{"level", index}, {"name", levels[static_cast<size_t>(index)]->GetName()}, {"stages", levelGO->stages.size()}});
}

glm::vec3 GameController::GetPlayerStartPosition() const {
  return levelGO->stages[static_cast<size_t>(levelGO->GetCurrentStage())]->PlayerPos().GetPosition();
}

// The second remainder brings negative values into range. With 5 levels, a stored 7 gives 2, then
// 7, then 2; a stored -1 gives -1, then 4, then 4.
int GameController::GetLevelToLoad() const {
  const int count = static_cast<int>(levels.size());
  return ((GetLevel() % count) + count) % count;
}

int GameController::GetLevel() const { return sw::Settings::GetInt(Constants::GameParameters::currentLevel, 0); }

void GameController::SetLevel(int level) {
  // One past the end wraps here: with 5 levels, 5 is stored as 0. The remainder keeps the sign of
  // a negative level.
  const int count = static_cast<int>(levels.size());
  sw::Settings::SetInt(Constants::GameParameters::currentLevel, level % count);
  GameEvents::Emit("level-stored", {{"value", level % count}});
}

void GameController::PreviousLevel() {
  currentLevel = currentLevel - 1;
  if (currentLevel < 0) currentLevel = static_cast<int>(levels.size()) - 1;
  // Stored before the load, because LoadLevel takes the index from the settings and overwrites
  // currentLevel with it.
  SetLevel(currentLevel);
  LoadLevel();
}

void GameController::NextLevel() {
  currentLevel = currentLevel + 1;
  // With 5 levels, level 4 steps to 5 and wraps to 0.
  if (currentLevel == static_cast<int>(levels.size())) currentLevel = 0;
  SetLevel(currentLevel);
  LoadLevel();
}

void GameController::NextStage() {
  player->SetIsBeated(false);
  isEndStage = false;
  DestroyFractureManager();
  // Sent before the level moves on, hence the + 1. On the last of three stages it reports 3, which
  // is no stage, and the level then asks for NextLevel.
  GameEvents::Emit("next-stage", {{"stage", levelGO->GetCurrentStage() + 1}});
  levelGO->NextStage();
}

// Leaves the stored index alone, so the same level comes back as a fresh clone at its first stage,
// unless StartAtStage asked for another.
void GameController::Replay() {
  CameraLook::Instance()->ResetRotation();
  isEndStage = false;
  player->SetIsBeated(false);
  DestroyFractureManager();
  LoadLevel();
}

void GameController::MovePlayerToNextStage(glm::vec3 des) { player->MoveToNextStage(des); }

void GameController::DestroyCurrentLevel() {
  if (Level* level = levelGO.Get()) {
    // The clone goes at the end of the frame; its routines and tweens end now, so that none of them plays into the
    // next level in between (a verdict, a walk, a completed scaling).
    sw::GameObject& root = level->GetGameObject();
    for (sw::Behaviour* behaviour : root.GetComponentsInChildren<sw::Behaviour>(true)) behaviour->StopAllRoutines();
    for (sw::Transform* transform : root.GetComponentsInChildren<sw::Transform>(true)) sw::Tweens::Kill(*transform);
    GetScene().Destroy(root);
  }
  // Cleared at once, so GetLevelObject does not hand out a level that is waiting to be destroyed.
  levelGO = nullptr;
}

void GameController::DestroyFractureManager() {
  if (sw::FractureManager* manager = GetScene().FindObjectOfType<sw::FractureManager>()) {
    GetScene().Destroy(manager->GetGameObject());
  }
}
