#include "GameTypes.h"

#include "CoreTypes.h"
#include "flow/GameManager.h"
#include "player/Player.h"
#include "reflect/TypeRegistry.h"

void RegisterGameTypes() {
  Tovrek::Core::Runtime::RegisterCoreTypes();
  sw::TypeRegistry::Add<GameManager>();
  sw::TypeRegistry::Add<Player>();
}
