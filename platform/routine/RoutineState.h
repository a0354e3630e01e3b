#pragma once

#include <cstdint>
#include <memory>

#include "platform/compat/Coroutine.h"
#include "platform/object/Ref.h"
#include "platform/routine/RoutinePromise.h"

namespace sw {

class RoutineRunner;
class TypeInfo;

// One started routine, as the runner keeps it. Handles see it through weak pointers.
struct RoutineState {
  enum class Wait : uint8_t { None, Seconds, EndOfFrame, NextFrame, Routine };

  bool IsRunning() const { return !finished && !stopRequested; }

  std::coroutine_handle<RoutinePromise> coroutine;
  RoutineRunner* runner = nullptr;
  Ref<Object> owner;                    // empty once the owner is destroyed
  int ownerId = 0;                      // instance ids are never reused, unlike addresses
  const TypeInfo* ownerType = nullptr;  // named in the error line, even once the owner is gone

  Wait wait = Wait::None;
  int64_t frame = 0;  // Seconds: the frame the wait began; EndOfFrame, NextFrame: the frame it is due
  double due = 0.0;   // Seconds: the scaled time it is over
  std::shared_ptr<RoutineState> awaited;  // Routine: the routine it waits on
  int waiters = 0;                        // routines waiting on this one

  bool executing = false;      // inside a step; never destroyed from under itself
  bool stopRequested = false;  // stopped while executing: ends at its next suspension
  bool finished = false;       // frame destroyed; the entry goes at the next compaction
};

}  // namespace sw
