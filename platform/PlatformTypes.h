#pragma once

namespace sw {

// Registers the engine's component types by name, for data files.
void RegisterPlatformTypes();

}  // namespace sw
