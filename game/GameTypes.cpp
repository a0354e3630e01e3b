/*
 * Fills sw::TypeRegistry with the component types of the game, one Add call each, after
 * RegisterCoreTypes has put in those of the runtime library. No name is passed with a type: each
 * brings its own, as DebugPanel and HandController do through SW_DEFINE_TYPE in their .cpp files.
 * FuzzWorld calls this before it creates its world, so the types are known by the time any input
 * is parsed. A new game type that data should be able to name needs its include and an Add line
 * here.
 */
#include "game/GameTypes.h"

#include "core/CoreTypes.h"
#include "game/aids/DebugPanel.h"
#include "game/aids/HandController.h"
#include "game/flow/GameController.h"
#include "game/flow/GameManager.h"
#include "game/flow/Level.h"
#include "game/flow/LevelTheme.h"
#include "game/flow/Stage.h"
#include "game/flow/StageCelebration.h"
#include "game/outcome/AcceptedAnswers.h"
#include "game/outcome/ActionAgent.h"
#include "game/outcome/ActionController.h"
#include "game/outcome/ImpactFx.h"
#include "game/outcome/stages/StageA/EnemyAction.h"
#include "game/outcome/stages/StageA/GuardedPlankAction.h"
#include "game/outcome/stages/StageA/Wood1Action.h"
#include "game/outcome/stages/StageA/WoodAction.h"
#include "game/outcome/stages/StageB/EnemyAction.h"
#include "game/outcome/stages/StageB/WoodBoxAction.h"
#include "game/outcome/stages/StageD/WoodAction.h"
#include "game/outcome/stages/StageD/WoodBoxAction.h"
#include "game/outcome/stages/StageG/WoodAction.h"
#include "game/outcome/stages/StageH/EnemyAction.h"
#include "game/outcome/stages/StageH/GasAction.h"
#include "game/outcome/stages/StageJ/GasAction.h"
#include "game/outcome/stages/StageJ/WoodBoxAction.h"
#include "game/player/CameraLook.h"
#include "game/player/CameraShake.h"
#include "game/player/DeathCam.h"
#include "game/player/FixMobileDepth.h"
#include "game/player/Player.h"
#include "game/player/RotateCamera.h"
#include "game/scaling/BeamPulse.h"
#include "game/scaling/CharactorRagdoll.h"
#include "game/scaling/Enemy.h"
#include "game/scaling/Flinch.h"
#include "game/scaling/Gas.h"
#include "game/scaling/Laze.h"
#include "game/scaling/LazeRaycast.h"
#include "game/scaling/ScalableObject.h"
#include "game/scaling/SquashSettle.h"
#include "game/scaling/UpdateJointRagdoll.h"
#include "game/scaling/Wood.h"
#include "game/scaling/WoodBox.h"
#include "game/scaling/WoodenObject.h"
#include "game/ui/BaseUI.h"
#include "game/ui/ButtonFeedback.h"
#include "game/ui/InGamePanel.h"
#include "game/ui/LevelTransition.h"
#include "game/ui/LosePanel.h"
#include "game/ui/StageDots.h"
#include "game/ui/TutorialGuide.h"
#include "game/ui/UIMainManager.h"
#include "game/ui/WinPanel.h"
#include "platform/reflect/TypeRegistry.h"

void RegisterGameTypes() {
  // Runtime library types are listed in that function, so a new one of those belongs there and not
  // in the groups below.
  Tovrek::Core::Runtime::RegisterCoreTypes();
  using sw::TypeRegistry;
  // flow/
  TypeRegistry::Add<GameController>();
  TypeRegistry::Add<GameManager>();
  TypeRegistry::Add<Level>();
  TypeRegistry::Add<Stage>();
  TypeRegistry::Add<StageCelebration>();
  // Declared under aids/, though it is registered with this group.
  TypeRegistry::Add<DebugPanel>();
  // scaling/
  TypeRegistry::Add<ScalableObject>();
  TypeRegistry::Add<WoodenObject>();
  TypeRegistry::Add<Wood>();
  TypeRegistry::Add<WoodBox>();
  TypeRegistry::Add<Enemy>();
  TypeRegistry::Add<CharactorRagdoll>();
  TypeRegistry::Add<Gas>();
  TypeRegistry::Add<LazeRaycast>();
  TypeRegistry::Add<Laze>();
  TypeRegistry::Add<UpdateJointRagdoll>();
  // Another type whose header is in a different folder from its group: LevelTheme comes from
  // flow/.
  TypeRegistry::Add<LevelTheme>();
  TypeRegistry::Add<SquashSettle>();
  TypeRegistry::Add<BeamPulse>();
  TypeRegistry::Add<Flinch>();
  // outcome/
  TypeRegistry::Add<ActionController>();
  TypeRegistry::Add<ImpactFx>();
  TypeRegistry::Add<ActionAgent>();
  TypeRegistry::Add<AcceptedAnswers>();
  // The stage namespaces must stay in these names. EnemyAction exists in StageA, StageB and
  // StageH, WoodAction in StageA, StageD and StageG, WoodBoxAction in StageB, StageD and StageJ,
  // and GasAction in StageH and StageJ; each is a separate class with its own registration.
  TypeRegistry::Add<StageA::Wood1Action>();
  TypeRegistry::Add<StageA::WoodAction>();
  TypeRegistry::Add<StageA::EnemyAction>();
  TypeRegistry::Add<StageA::GuardedPlankAction>();
  TypeRegistry::Add<StageB::WoodBoxAction>();
  TypeRegistry::Add<StageB::EnemyAction>();
  // The stages are not in letter order from here on, so look through the whole group before adding
  // an action.
  TypeRegistry::Add<StageH::EnemyAction>();
  TypeRegistry::Add<StageJ::WoodBoxAction>();
  TypeRegistry::Add<StageD::WoodAction>();
  TypeRegistry::Add<StageD::WoodBoxAction>();
  TypeRegistry::Add<StageG::WoodAction>();
  TypeRegistry::Add<StageH::GasAction>();
  TypeRegistry::Add<StageJ::GasAction>();
  // player/
  TypeRegistry::Add<Player>();
  TypeRegistry::Add<CameraLook>();
  TypeRegistry::Add<DeathCam>();
  TypeRegistry::Add<FixMobileDepth>();
  TypeRegistry::Add<RotateCamera>();
  TypeRegistry::Add<CameraShake>();
  // ui/
  TypeRegistry::Add<BaseUI>();
  TypeRegistry::Add<InGamePanel>();
  TypeRegistry::Add<WinPanel>();
  TypeRegistry::Add<LosePanel>();
  TypeRegistry::Add<UIMainManager>();
  TypeRegistry::Add<TutorialGuide>();
  TypeRegistry::Add<StageDots>();
  TypeRegistry::Add<LevelTransition>();
  TypeRegistry::Add<ButtonFeedback>();
  // aids/
  TypeRegistry::Add<HandController>();
}
