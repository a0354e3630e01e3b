/*
 * Implements the parts of a routine that need its full state. A Routine owns its coroutine frame
 * until the runner takes it, while a RoutineHandle only watches the state weakly. Each
 * await_transform here records a wait in that state before the coroutine suspends, and the runner
 * reads it later to decide when to resume.
 */
#include "platform/routine/Routine.h"

#include "platform/routine/RoutineRunner.h"
#include "platform/routine/RoutineState.h"
#include "platform/time/Time.h"

namespace sw {

Routine& Routine::operator=(Routine&& other) noexcept {
  if (this != &other) {
    if (handle_) handle_.destroy();
    handle_ = other.handle_;
    other.handle_ = nullptr;
  }
  return *this;
}

Routine::~Routine() {
  if (handle_) handle_.destroy();
}

bool RoutineHandle::IsRunning() const {
  const std::shared_ptr<RoutineState> state = state_.lock();
  return state != nullptr && state->IsRunning();
}

RoutinePromise::SuspendAwaiter RoutinePromise::await_transform(const WaitForSeconds& wait) {
  state_->wait = RoutineState::Wait::Seconds;
  state_->frame = Time::FrameCount();
  // Zero, negative and NaN seconds all count as 0. At time 10.0 a wait of 0.5 is due at 10.5.
  state_->due = Time::Now() + (wait.seconds > 0.0f ? static_cast<double>(wait.seconds) : 0.0);
  return {};
}

RoutinePromise::SuspendAwaiter RoutinePromise::await_transform(const WaitForEndOfFrame&) {
  // The runner moves this to the next frame when this frame's end-of-frame pass has begun.
  state_->wait = RoutineState::Wait::EndOfFrame;
  state_->frame = Time::FrameCount();
  return {};
}

RoutinePromise::SuspendAwaiter RoutinePromise::await_transform(const WaitForNextFrame&) {
  state_->wait = RoutineState::Wait::NextFrame;
  state_->frame = Time::FrameCount() + 1;
  return {};
}

bool RoutinePromise::IsEnding() const { return !state_->IsRunning(); }

void RoutinePromise::BeginWaitFor(const RoutineHandle& routine) {
  std::shared_ptr<RoutineState> target = routine.state_.lock();
  // The count is given back when the runner clears the wait. An expired handle leaves awaited
  // null, which the runner treats as a wait that is over.
  if (target != nullptr) ++target->waiters;
  state_->awaited = std::move(target);
  state_->wait = RoutineState::Wait::Routine;
}

RoutineHandle RoutinePromise::StartOnOwner(Routine routine) {
  // A routine stopped mid-step runs on to here; what it would start dies with it.
  if (!state_->IsRunning()) return {};
  Object* owner = state_->owner.Get();
  // On both early returns the unstarted routine is destroyed with the parameter.
  if (owner == nullptr) return {};
  return state_->runner->Start(*owner, std::move(routine));
}

}  // namespace sw
