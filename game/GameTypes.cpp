#include "GameTypes.h"

#include "CoreTypes.h"
#include "flow/GameController.h"
#include "flow/GameManager.h"
#include "flow/Level.h"
#include "flow/Stage.h"
#include "outcome/ActionAgent.h"
#include "outcome/ActionController.h"
#include "outcome/stages/StageA/Wood1Action.h"
#include "outcome/stages/StageG/WoodAction.h"
#include "player/CameraLook.h"
#include "player/DeathCam.h"
#include "player/FixMobileDepth.h"
#include "player/Player.h"
#include "reflect/TypeRegistry.h"
#include "scaling/Laze.h"
#include "scaling/LazeRaycast.h"
#include "scaling/ScalableObject.h"
#include "scaling/UpdateJointRagdoll.h"
#include "scaling/Wood.h"
#include "ui/BaseUI.h"
#include "ui/InGamePanel.h"
#include "ui/LosePanel.h"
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
  // scaling/
  TypeRegistry::Add<ScalableObject>();
  TypeRegistry::Add<Wood>();
  TypeRegistry::Add<LazeRaycast>();
  TypeRegistry::Add<Laze>();
  TypeRegistry::Add<UpdateJointRagdoll>();
  // outcome/
  TypeRegistry::Add<ActionController>();
  TypeRegistry::Add<ActionAgent>();
  TypeRegistry::Add<StageA::Wood1Action>();
  TypeRegistry::Add<StageG::WoodAction>();
  // player/
  TypeRegistry::Add<Player>();
  TypeRegistry::Add<CameraLook>();
  TypeRegistry::Add<DeathCam>();
  TypeRegistry::Add<FixMobileDepth>();
  // ui/
  TypeRegistry::Add<BaseUI>();
  TypeRegistry::Add<InGamePanel>();
  TypeRegistry::Add<WinPanel>();
  TypeRegistry::Add<LosePanel>();
  TypeRegistry::Add<UIMainManager>();
}
