#include "GameTypes.h"

#include "CoreTypes.h"
#include "flow/GameManager.h"
#include "player/CameraLook.h"
#include "player/DeathCam.h"
#include "player/FixMobileDepth.h"
#include "player/Player.h"
#include "reflect/TypeRegistry.h"

void RegisterGameTypes() {
  Tovrek::Core::Runtime::RegisterCoreTypes();
  sw::TypeRegistry::Add<GameManager>();
  sw::TypeRegistry::Add<Player>();
  sw::TypeRegistry::Add<CameraLook>();
  sw::TypeRegistry::Add<DeathCam>();
  sw::TypeRegistry::Add<FixMobileDepth>();
}
