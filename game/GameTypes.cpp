#include "GameTypes.h"

#include "CoreTypes.h"
#include "aids/DebugPanel.h"
#include "aids/HandController.h"
#include "flow/GameController.h"
#include "flow/GameManager.h"
#include "flow/Level.h"
#include "flow/LevelTheme.h"
#include "flow/Stage.h"
#include "flow/StageCelebration.h"
#include "outcome/AcceptedAnswers.h"
#include "outcome/ActionAgent.h"
#include "outcome/ActionController.h"
#include "outcome/stages/StageA/EnemyAction.h"
#include "outcome/stages/StageA/GuardedPlankAction.h"
#include "outcome/stages/StageA/Wood1Action.h"
#include "outcome/stages/StageA/WoodAction.h"
#include "outcome/stages/StageB/EnemyAction.h"
#include "outcome/stages/StageB/WoodBoxAction.h"
#include "outcome/stages/StageD/WoodAction.h"
#include "outcome/stages/StageD/WoodBoxAction.h"
#include "outcome/stages/StageG/WoodAction.h"
#include "outcome/stages/StageH/EnemyAction.h"
#include "outcome/stages/StageH/GasAction.h"
#include "outcome/stages/StageJ/GasAction.h"
#include "outcome/stages/StageJ/WoodBoxAction.h"
#include "player/CameraLook.h"
#include "player/DeathCam.h"
#include "player/FixMobileDepth.h"
#include "player/Player.h"
#include "player/RotateCamera.h"
#include "reflect/TypeRegistry.h"
#include "scaling/CharactorRagdoll.h"
#include "scaling/Enemy.h"
#include "scaling/Gas.h"
#include "scaling/Laze.h"
#include "scaling/LazeRaycast.h"
#include "scaling/ScalableObject.h"
#include "scaling/UpdateJointRagdoll.h"
#include "scaling/Wood.h"
#include "scaling/WoodBox.h"
#include "scaling/WoodenObject.h"
#include "ui/BaseUI.h"
#include "ui/InGamePanel.h"
#include "ui/LosePanel.h"
#include "ui/TutorialGuide.h"
#include "ui/UIMainManager.h"
#include "ui/WinPanel.h"

void RegisterGameTypes() {
  Tovrek::Core::Runtime::RegisterCoreTypes();
  using sw::TypeRegistry;
  // flow/
  TypeRegistry::Add<GameController>();
  TypeRegistry::Add<GameManager>();
  TypeRegistry::Add<Level>();
  TypeRegistry::Add<Stage>();
  TypeRegistry::Add<StageCelebration>();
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
  TypeRegistry::Add<LevelTheme>();
  // outcome/
  TypeRegistry::Add<ActionController>();
  TypeRegistry::Add<ActionAgent>();
  TypeRegistry::Add<AcceptedAnswers>();
  TypeRegistry::Add<StageA::Wood1Action>();
  TypeRegistry::Add<StageA::WoodAction>();
  TypeRegistry::Add<StageA::EnemyAction>();
  TypeRegistry::Add<StageA::GuardedPlankAction>();
  TypeRegistry::Add<StageB::WoodBoxAction>();
  TypeRegistry::Add<StageB::EnemyAction>();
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
  // ui/
  TypeRegistry::Add<BaseUI>();
  TypeRegistry::Add<InGamePanel>();
  TypeRegistry::Add<WinPanel>();
  TypeRegistry::Add<LosePanel>();
  TypeRegistry::Add<UIMainManager>();
  TypeRegistry::Add<TutorialGuide>();
  // aids/
  TypeRegistry::Add<HandController>();
}
