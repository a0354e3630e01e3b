#pragma once

#include <cstdint>

// Heap allocations through the global operator new, counted by its replacement in AllocationCounter.cpp: one
// increment of a thread-local counter a call, so that --stats and the tests can tell what a frame allocates.
namespace AllocationCounter {

// Allocations made on the calling thread so far.
uint64_t Count();

}  // namespace AllocationCounter
