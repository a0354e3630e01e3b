#pragma once

namespace Tovrek::Core::Runtime {

// Registers the runtime library's types, and the engine's beneath them.
void RegisterCoreTypes();

}  // namespace Tovrek::Core::Runtime
