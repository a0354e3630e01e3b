#include "GameTypes.h"

#include "CoreTypes.h"

void RegisterGameTypes() { Tovrek::Core::Runtime::RegisterCoreTypes(); }
