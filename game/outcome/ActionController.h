#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include "routine/Routine.h"
#include "scaling/ScalableObject.h"
#include "scene/Behaviour.h"
#include "scene/Ref.h"
#include "utils/Pair.h"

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
  // A scaling has completed: the paired agents react.
  void StartAction(ScalableObject* obj, ScaleType type);
  // The verdict, 1.5 s after the end: next stage, or the lose panel 1 s later.
  sw::Routine CheckResult();

  bool CheckWoodBox() const;
  bool CheckWood() const;
  bool CheckEnemy() const;

  // Outcome effects.
  void FallWood();
  void PlayerMoveToHole(glm::vec3 pos);
  void PlayerWalkThroughWoodPlank(glm::vec3 des);

  std::vector<sw::Ref<ScalableObject>> scalableObjects;
  std::vector<sw::Ref<ActionAgent>> actionAgents;
  bool isWin = false;

  const std::vector<Pair<sw::Ref<ScalableObject>, bool>>& GetTrueObjs() const { return trueObjs; }
  const std::vector<Pair<sw::Ref<ScalableObject>, ScaleType>>& GetTrueTypes() const { return trueTypes; }
  Player* GetPlayer() const { return player.Get(); }

 private:
  bool AnyExpectedDone(ScalableObjectType kind) const;

  std::vector<Pair<sw::Ref<ScalableObject>, bool>> trueObjs;
  std::vector<Pair<sw::Ref<ScalableObject>, ScaleType>> trueTypes;
  sw::Ref<Player> player;
};
