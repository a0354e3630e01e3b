/*
 * Gives the program one call that enters the runtime library's types in the type registry, after
 * the engine's own.
 */
#include "core/CoreTypes.h"

#include "core/pool/FPUniversalDespawner.h"
#include "core/pool/FastPoolManager.h"
#include "core/process/ProcessRythmer.h"
#include "core/tick/TickManager.h"
#include "core/tick/TickableBehaviour.h"
#include "core/tutorial/GuideMask.h"
#include "platform/PlatformTypes.h"
#include "platform/reflect/TypeRegistry.h"

namespace Tovrek::Core::Runtime {

void RegisterCoreTypes() {
  // The engine's types go in first, so they are registered before the runtime types built on them.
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
