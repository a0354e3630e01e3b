#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include "core/utils/Pair.h"
#include "game/scaling/ScalableObject.h"
#include "platform/object/Ref.h"
#include "platform/routine/Routine.h"
#include "platform/scene/Behaviour.h"

class ActionAgent;
class Player;

// A stage's judge: it knows the stage's objects and their agents, records which expected answers
// were given, offers the agents ready-made consequences, and delivers the verdict.
class ActionController : public sw::Behaviour {
  SW_TYPE(ActionController, sw::Behaviour)

  template <class K, class V>
  using Pair = Tovrek::Core::Runtime::Utils::Pair<K, V>;

  static void Describe(sw::TypeBuilder<ActionController>& t);

  void OnStart() override;

  // Tags the stage's objects "ScalableObject" (aimable) or "Untagged".
  void SetActiveScalableObjects(bool value);
  // A scaling begins: marks the expected answers it meets.
  void SetActionInfo(ScalableObject* obj, ScaleType type);
  // A scaling has completed: the paired agents react, unless the stage has ended already.
  void StartAction(ScalableObject* obj, ScaleType type);
  // An agent ends the stage: the verdict starts on it. Once a stage has ended, it ends no more.
  void EndStage(ActionAgent& by);
  bool IsEnded() const { return isEnded; }
  // The verdict, 1.5 s after the end: next stage, or the lose panel 1 s later.
  sw::Routine CheckResult();

  bool CheckWoodBox() const;
  bool CheckWood() const;
  bool CheckEnemy() const;
  // Every enemy of the stage is dead.
  bool EnemiesCleared() const;

  // Outcome effects, each on this stage's objects only.
  // Every enemy runs at the player, and the player runs toward the first one.
  void ChaseAndBeatPlayer();
  void BreakWood();
  // Only planks that were scaled drop.
  void FallWood();
  void FallEnemy();
  // Scaled boxes drop up to the first grown one; true when that one drops on enemies that are all shrunk.
  bool FallWoodBoxToEnemy();
  void PlayerMoveToHole(glm::vec3 pos);
  // Something of the stage starts to scale: its living enemies take fright (a look only).
  void FrightenEnemies();
  void ClearEnemyByWoodBox();
  // Every enemy dies and is flung away from source.
  void ClearEnemyByWoodBoxForce(glm::vec3 source);
  void PlayerWalkThroughWoodPlank(glm::vec3 des);
  // Every enemy dies and is flung away from the first canister (or the origin).
  void DestroyEnemyByGas();
  // The first box: pushed forward when grown (true), else broken and the enemies attack (false).
  bool BigGasExplode();

  std::vector<sw::Ref<ScalableObject>> scalableObjects;
  std::vector<sw::Ref<ActionAgent>> actionAgents;
  bool isWin = false;

  const std::vector<Pair<sw::Ref<ScalableObject>, bool>>& GetTrueObjs() const { return trueObjs; }
  const std::vector<Pair<sw::Ref<ScalableObject>, ScaleType>>& GetTrueTypes() const { return trueTypes; }
  Player* GetPlayer() const { return player.Get(); }

 private:
  bool AnyExpectedDone(ScalableObjectType kind) const;
  // The listed objects of one class, in list order.
  template <class T>
  std::vector<T*> ObjectsOf() const;
  // Each enemy dies and is pushed along the unit direction from `from` to it.
  void KillAndFling(glm::vec3 from);

  std::vector<Pair<sw::Ref<ScalableObject>, bool>> trueObjs;
  std::vector<Pair<sw::Ref<ScalableObject>, ScaleType>> trueTypes;
  sw::Ref<Player> player;
  bool isEnded = false;
};
