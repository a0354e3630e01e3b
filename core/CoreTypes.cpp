#include "CoreTypes.h"

#include "PlatformTypes.h"
#include "pool/FPUniversalDespawner.h"
#include "pool/FastPoolManager.h"
#include "process/ProcessRythmer.h"
#include "reflect/TypeRegistry.h"
#include "tick/TickManager.h"
#include "tick/TickableBehaviour.h"
#include "tutorial/GuideMask.h"

namespace Tovrek::Core::Runtime {

void RegisterCoreTypes() {
  sw::RegisterPlatformTypes();
  using sw::TypeRegistry;
  TypeRegistry::Add<TickManager::TickManager>();
  TypeRegistry::Add<TickManager::TickableBehaviour>();
  TypeRegistry::Add<Process::ProcessRythmer>();
  TypeRegistry::Add<Pool::FastPoolManager>();
  TypeRegistry::Add<Pool::FPUniversalDespawner>();
  TypeRegistry::Add<Tutorial::GuideMask>();
}

}  // namespace Tovrek::Core::Runtime
