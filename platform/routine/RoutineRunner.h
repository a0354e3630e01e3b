#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/routine/Routine.h"

namespace sw {

class Clock;
class Object;

// Owns every running routine of a scene and resumes them at the frame's routine phase and
// end-of-frame phase. A routine never outlives its owner: an object (in the game a behaviour, which checks that it
// is active and enabled before it starts one, and stops its routines when it is disabled or destroyed). The runner
// itself only needs to know whether the owner is alive, its instance id, and its name and type for an error line.
class RoutineRunner {
 public:
  // `clock` is the owning world's: seconds waits and frame waits follow it.
  explicit RoutineRunner(const Clock& clock);
  ~RoutineRunner();
  RoutineRunner(const RoutineRunner&) = delete;
  RoutineRunner& operator=(const RoutineRunner&) = delete;

  // Runs the routine at once up to its first wait.
  RoutineHandle Start(Object& owner, Routine routine);
  void Stop(const RoutineHandle& routine);
  void StopAll(const Object& owner);
  // The same by the owner's instance id.
  void StopAll(int ownerId);

  // Routine phase: seconds waits that are over, next-frame waits, waits on ended routines.
  void ResumeDue();
  // End-of-frame phase: end-of-frame waits.
  void ResumeEndOfFrame();

  size_t GetRunningCount() const;

 private:
  void Resume(RoutineState& state);
  void Finish(RoutineState& state);
  void ResumeWaitersOf(RoutineState& ended);
  void Compact();

  const Clock& clock_;
  std::vector<std::shared_ptr<RoutineState>> running_;
  RoutineState* current_ = nullptr;  // the routine whose step is executing
  size_t liveCount_ = 0;
  size_t deadCount_ = 0;              // finished entries not yet compacted
  int busy_ = 0;                      // loops over running_ on the stack; compaction waits for 0
  int64_t endOfFramePassFrame_ = -1;  // the frame whose end-of-frame pass has begun
  bool destroying_ = false;
};

}  // namespace sw
