/*
 * Judges one stage: it records the expected scalings that were made, starts the agent that belongs
 * to a scaled object, and turns the end of the stage into a win or a loss. SetActionInfo marks
 * rows of trueObjs, which the tests for wood, boxes and enemies read. Objects and agents are
 * paired by index, and so are the rows of trueObjs and trueTypes. The other methods act on the
 * player or on the stage's objects picked by type, and EndStage lets one verdict run, after which
 * StartAction ignores further scalings.
 */
#include "game/outcome/ActionController.h"

#include <glm/geometric.hpp>

#include "core/utils/PairCodec.h"
#include "core/utils/WaitUtils.h"
#include "game/flow/GameController.h"
#include "game/outcome/ActionAgent.h"
#include "game/player/Player.h"
#include "game/scaling/Enemy.h"
#include "game/scaling/Flinch.h"
#include "game/scaling/Gas.h"
#include "game/scaling/LazeRaycast.h"
#include "game/scaling/Wood.h"
#include "game/scaling/WoodBox.h"
#include "game/ui/UIMainManager.h"
#include "platform/log/Log.h"
#include "platform/math/Format.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/scene/RefCodec.h"
#include "platform/scene/Scene.h"

SW_DEFINE_TYPE(ActionController, "ActionController")

using Tovrek::Core::Runtime::Utils::WaitUtils;

void ActionController::Describe(sw::TypeBuilder<ActionController>& t) {
  t.Field("scalableObjects", &ActionController::scalableObjects);
  t.Field("actionAgents", &ActionController::actionAgents);
  t.Field("isWin", &ActionController::isWin);
  t.Field("trueObjs", &ActionController::trueObjs);
  t.Field("trueTypes", &ActionController::trueTypes);
  t.Check(+[](const ActionController& c, sw::ReadContext& ctx) {
    for (size_t i = 0; i < c.scalableObjects.size(); ++i) {
      sw::ReadContext::Scope at(ctx, "scalableObjects");
      sw::ReadContext::Scope entry(ctx, i);
      const ScalableObject* object = c.scalableObjects[i].Get();
      if (object == nullptr) ctx.Fail("a reference to a scalable object of the stage");
      // Only earlier entries are compared, which finds each pair once. A repeated object would
      // make StartAction start an agent for each of its places.
      for (size_t k = 0; k < i; ++k) {
        if (c.scalableObjects[k] == object) {
          ctx.Fail("each object once (it is scalableObjects[" + std::to_string(k) + "] already)");
        }
      }
      if (object->GetActionController() != &c) {
        ctx.Fail("an object whose actionController is this judge (\"" + object->GetName() + "\" reports to " +
                 (object->GetActionController() ? "another" : "none") + ")");
      }
    }
    for (size_t i = 0; i < c.actionAgents.size(); ++i) {
      sw::ReadContext::Scope at(ctx, "actionAgents");
      sw::ReadContext::Scope entry(ctx, i);
      const ActionAgent* agent = c.actionAgents[i].Get();
      if (agent == nullptr) ctx.Fail("a reference to a stage agent");
      // An agent without a judge says so itself.
      if (agent->GetJudge() != nullptr && agent->GetJudge() != &c) {
        ctx.Fail("an agent of this judge (\"" + agent->GetName() + "\" acts for another)");
      }
    }
    sw::ReadContext::Scope at(ctx, "trueObjs");
    // SetActionInfo compares a row of trueTypes and marks the same row of trueObjs, so both tables
    // need equal length and the same object in each row.
    if (c.trueObjs.size() != c.trueTypes.size()) {
      ctx.Fail("as many entries as trueTypes (" + std::to_string(c.trueTypes.size()) + "), got " +
               std::to_string(c.trueObjs.size()));
    }
    for (size_t j = 0; j < c.trueObjs.size(); ++j) {
      if (c.trueObjs[j].Key() != c.trueTypes[j].Key()) {
        sw::ReadContext::Scope entry(ctx, j);
        ctx.Fail("the same object as trueTypes[" + std::to_string(j) + "]");
      }
    }
  });
}

// Play starts with isWin false whatever the data says. The player is looked up here and later used
// without a null test, so the scene needs one.
void ActionController::OnStart() {
  isWin = false;
  player = GetScene().FindObjectOfType<Player>();
}

void ActionController::SetActiveScalableObjects(bool value) {
  for (const sw::Ref<ScalableObject>& object : scalableObjects) {
    if (object) object->GetGameObject().SetTag(value ? "ScalableObject" : "Untagged");
  }
}

// Marks the rows whose object and direction both match. For a row that expects a box to go UP,
// shrinking the box changes nothing and growing it sets true; a later shrink does not take that
// back.
void ActionController::SetActionInfo(ScalableObject* obj, ScaleType type) {
  // One pass over the table per listed object gives the result of a single pass, and none for an empty list.
  if (scalableObjects.empty()) return;
  for (size_t j = 0; j < trueTypes.size() && j < trueObjs.size(); ++j) {
    if (trueTypes[j].Key() == obj && trueTypes[j].Value() == type) trueObjs[j].SetValue(true);
  }
}

void ActionController::StartAction(ScalableObject* obj, ScaleType type) {
  // A second scaling may still be completing when the first has ended the stage: it changes nothing. Nor does a
  // scaling that completes on an enemy who died meanwhile: the dead neither chase nor beat.
  if (isEnded) return;
  if (const auto* enemy = dynamic_cast<const Enemy*>(obj); enemy != nullptr && enemy->IsDead()) return;
  for (size_t i = 0; i < scalableObjects.size(); ++i) {
    if (scalableObjects[i] != obj) continue;
    // Objects beyond the end of the agent list have no reaction: with three objects and two
    // agents, scaling the third starts nothing.
    if (i >= actionAgents.size()) continue;
    if (type == ScaleType::DOWN) {
      actionAgents[i]->SmallAction();
    } else if (type == ScaleType::UP) {
      actionAgents[i]->BigAction();
    }
  }
}

void ActionController::EndStage(ActionAgent& by) {
  if (isEnded) return;
  // Set before the routine starts, so nothing that follows from the verdict can start a second
  // one.
  isEnded = true;
  by.StartRoutine(CheckResult());
  GameController::Instance()->EndStage();
}

sw::Routine ActionController::CheckResult() {
  // Runs on the agent that ended the stage; the controller may be gone by the time a wait ends.
  sw::Ref<ActionController> self = this;
  co_await WaitUtils::Wait1p5Sec();
  if (!self) co_return;
  // Read only after the wait, so a change to isWin in the meantime still counts. A win moves on at
  // once, while a loss waits once more before its panel; the laser is reset last in both cases.
  if (self->isWin) {
    GameController::Instance()->NextStage();
  } else {
    co_await WaitUtils::Wait1Sec();
    if (!self) co_return;
    UIMainManager::Instance()->losePanel->ShowPanel();
  }
  LazeRaycast::Instance()->Reset();
}

// One finished row of the kind is enough, even if others are still open. Scalings that trueTypes
// does not expect leave no mark and so do not count; an empty table gives false.
bool ActionController::AnyExpectedDone(ScalableObjectType kind) const {
  for (const auto& entry : trueObjs) {
    if (entry.Value() && entry.Key() && entry.Key()->ObjType() == kind) return true;
  }
  return false;
}

bool ActionController::CheckWoodBox() const { return AnyExpectedDone(ScalableObjectType::WoodBox); }

bool ActionController::CheckWood() const { return AnyExpectedDone(ScalableObjectType::Wood); }

// Gives false once the stage is won. Before that, each enemy in the table must have its row marked
// or have grown, whichever direction was expected; rows for other kinds are passed over, so a
// table without enemies gives true.
bool ActionController::CheckEnemy() const {
  if (isWin) return false;
  for (const auto& entry : trueObjs) {
    const ScalableObject& object = *entry.Key();
    const bool done =
        object.ObjType() != ScalableObjectType::Enemy || entry.Value() || object.GetScaleType() == ScaleType::UP;
    if (!done) return false;
  }
  return true;
}

// Also true for a stage that lists no enemies.
bool ActionController::EnemiesCleared() const {
  for (const Enemy* enemy : ObjectsOf<Enemy>()) {
    if (!enemy->IsDead()) return false;
  }
  return true;
}

// The cast gives null for other types and for empty references, so both drop out. The list's order
// is kept, which is what makes front() the first listed object for the callers below. The pointers
// own nothing.
template <class T>
std::vector<T*> ActionController::ObjectsOf() const {
  std::vector<T*> found;
  for (const sw::Ref<ScalableObject>& object : scalableObjects) {
    if (T* t = dynamic_cast<T*>(object.Get())) found.push_back(t);
  }
  return found;
}

void ActionController::FrightenEnemies() {
  for (Enemy* enemy : ObjectsOf<Enemy>()) {
    if (enemy->IsDead()) continue;
    // An enemy without a Flinch is simply left out.
    if (Flinch* flinch = enemy->GetComponent<Flinch>()) flinch->Play();
  }
}

// All living enemies chase, but the player walks to just the first of them, towards the place it
// has at this moment. With A dead and B and C alive, B and C chase and the player heads for B.
void ActionController::ChaseAndBeatPlayer() {
  bool first = true;
  for (Enemy* enemy : ObjectsOf<Enemy>()) {
    if (enemy->IsDead()) continue;  // the dead stay down, and the player does not walk to them
    enemy->ChaseAndBeatPlayer();
    if (first) player->MoveTo(enemy->GetTransform().GetPosition());
    first = false;
  }
}

// Breaks all the stage's wood, scaled or not, whereas FallWood drops only the scaled pieces.
void ActionController::BreakWood() {
  for (Wood* wood : ObjectsOf<Wood>()) wood->Break();
}

void ActionController::FallWood() {
  for (Wood* wood : ObjectsOf<Wood>()) {
    if (wood->IsScaled()) wood->Fall();
  }
}

void ActionController::FallEnemy() {
  for (Enemy* enemy : ObjectsOf<Enemy>()) enemy->Die();
}

// Drops scaled boxes in list order until it meets a grown one, which decides the result: true if
// each enemy has been shrunk, or if there are none. A shrunk box falls without deciding anything.
// With a shrunk box, a grown box and one enemy still unscaled, both boxes fall and the result is
// false; boxes after the grown one stay up.
bool ActionController::FallWoodBoxToEnemy() {
  for (WoodBox* box : ObjectsOf<WoodBox>()) {
    if (!box->IsScaled()) continue;
    box->FallDown();
    if (box->GetScaleType() != ScaleType::UP) continue;
    for (const Enemy* enemy : ObjectsOf<Enemy>()) {
      if (enemy->GetScaleType() != ScaleType::DOWN) return false;
    }
    return true;
  }
  return false;
}

void ActionController::PlayerMoveToHole(glm::vec3 pos) { player->FallOut(pos); }

void ActionController::ClearEnemyByWoodBox() { FallEnemy(); }

void ActionController::KillAndFling(glm::vec3 from) {
  for (Enemy* enemy : ObjectsOf<Enemy>()) {
    const glm::vec3 offset = enemy->GetTransform().GetPosition() - from;
    // Normalizing makes the push equally strong at any distance: an offset of (3, 0, 4) has length
    // 5 and gives (0.6, 0, 0.8). An enemy exactly at the source has no direction, and normalizing
    // its zero offset would divide by zero, so it gets a zero push.
    const glm::vec3 direction = glm::length(offset) > 0.0f ? glm::normalize(offset) : glm::vec3(0.0f);
    enemy->Die();
    enemy->AddForce(direction);
  }
}

void ActionController::ClearEnemyByWoodBoxForce(glm::vec3 source) { KillAndFling(source); }

void ActionController::PlayerWalkThroughWoodPlank(glm::vec3 des) { player->WalkThroughWoodPlank(des); }

void ActionController::DestroyEnemyByGas() {
  // Stays at the origin if the stage has no canister; with several, the first listed is the
  // centre.
  glm::vec3 point(0.0f);
  const std::vector<Gas*> canisters = ObjectsOf<Gas>();
  if (!canisters.empty()) point = canisters.front()->GetTransform().GetPosition();
  sw::Log::Info(sw::ToString(point));
  KillAndFling(point);
}

// Only the first listed box counts. Grown, it is pushed along +z and the result is true. Otherwise
// it breaks and the living enemies go for the player. False therefore covers two cases: a broken
// box, and no box at all, where nothing happens.
bool ActionController::BigGasExplode() {
  const std::vector<WoodBox*> boxes = ObjectsOf<WoodBox>();
  if (boxes.empty()) return false;
  WoodBox& box = *boxes.front();
  if (box.GetScaleType() == ScaleType::UP) {
    box.AddForce({0.0f, 0.0f, 1.0f});
    return true;
  }
  box.Break();
  ChaseAndBeatPlayer();
  return false;
}
