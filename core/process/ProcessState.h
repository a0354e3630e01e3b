/*
 * Names the stages of a process, from creation to its end.
 */
#pragma once

#include <cstdint>

namespace Tovrek::Core::Runtime::Process {

enum class ProcessState : int32_t { CREATED = 0, STARTED = 1, TERMINATED = 2, CANCELLED = 3 };

}  // namespace Tovrek::Core::Runtime::Process
