#include "GameTypes.h"

#include "CoreTypes.h"
#include "player/Player.h"
#include "reflect/TypeRegistry.h"

void RegisterGameTypes() {
  Tovrek::Core::Runtime::RegisterCoreTypes();
  sw::TypeRegistry::Add<Player>();
}
