#include "CoreTypes.h"

#include "PlatformTypes.h"

namespace Tovrek::Core::Runtime {

void RegisterCoreTypes() { sw::RegisterPlatformTypes(); }

}  // namespace Tovrek::Core::Runtime
