#pragma once

#include <memory>
#include <vector>

#include <glm/vec3.hpp>

#include "core/singleton/Singleton.h"
#include "game/flow/Level.h"
#include "game/flow/LevelTheme.h"
#include "game/player/DeathCam.h"
#include "game/player/Player.h"
#include "platform/resources/AssetRef.h"
#include "platform/scene/Template.h"

// Level progression: the stored level index, the live level clone, the end-of-stage flag, replays,
// and the death camera when the player is beaten. Levels loop.
class GameController : public Tovrek::Core::Runtime::Singleton::Singleton<GameController> {
  SW_TYPE(GameController, Tovrek::Core::Runtime::Singleton::Singleton<GameController>)

  static void Describe(sw::TypeBuilder<GameController>& t);

  void Init() override;
  void OnStart() override;

  bool IsEndStage() const { return isEndStage; }
  void Reset() { isEndStage = false; }
  void EndStage() { isEndStage = true; }
  void LoadGame() { LoadLevel(); }
  void SetDeathCam();
  void ResetCam();
  void LoadLevel();
  // The next load starts its level at this stage instead of the first (a maker's check of one stage); loads after it
  // start at the first again.
  void StartAtStage(int stage) { startStage = stage; }
  // The index of the level the next load plays: the stored one, brought into range.
  int GetLevelToLoad() const;
  int GetLevel() const;
  void SetLevel(int level);
  void SetLevelOnChange() { SetLevel(currentLevel); }
  void PreviousLevel();
  void NextLevel();
  void NextStage();
  void Replay();
  bool IsApplicationPlaying() const { return true; }
  void MovePlayerToNextStage(glm::vec3 des);

  // A level template: a single root that carries a Level.
  static bool IsLevelTemplate(const sw::Template& t) { return t.HasSingleRoot() && t.RootHas(Level::StaticType()); }

  // The level list, replaced as a whole (the command line's level files).
  void SetLevels(std::vector<sw::AssetRef<sw::Template>> list) { levels = std::move(list); }
  const std::vector<sw::AssetRef<sw::Template>>& GetLevels() const { return levels; }
  Level* GetLevelObject() const { return levelGO.Get(); }
  Player* GetPlayer() const { return player.Get(); }

  int currentLevel = 0;

 private:
  glm::vec3 GetPlayerStartPosition() const;  // the current stage's point: the first one's unless started later
  void DestroyCurrentLevel();
  void DestroyFractureManager();

  std::vector<sw::AssetRef<sw::Template>> levels;
  sw::Ref<Player> player;
  sw::Ref<DeathCam> deathCam;
  bool isDead = false;
  bool isEndStage = false;
  sw::Ref<Level> levelGO;
  LevelTheme::Look sceneLook;  // the camera and sun before any level's theme
  int startStage = 0;
};
