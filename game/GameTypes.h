#pragma once

// Registers every type data files may name: the engine's, the runtime library's and the game's.
void RegisterGameTypes();
