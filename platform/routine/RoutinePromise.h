#pragma once

#include <exception>
#include <utility>

#include "platform/compat/Coroutine.h"
#include "platform/routine/Routine.h"

namespace sw {

class RoutineRunner;

// The coroutine side of a Routine. Only the waits below can be awaited in a routine; each one
// records what the routine waits for, and the runner resumes it when that is over.
struct RoutinePromise {
  struct SuspendAwaiter;
  struct HandleAwaiter;
  struct RoutineAwaiter;

  Routine get_return_object() { return Routine(std::coroutine_handle<RoutinePromise>::from_promise(*this)); }
  std::suspend_always initial_suspend() noexcept { return {}; }
  // The runner destroys the frame once the routine is done.
  std::suspend_always final_suspend() noexcept { return {}; }
  void return_void() {}
  void unhandled_exception() { exception_ = std::current_exception(); }

  // These record the wait and always suspend, even for 0 s.
  SuspendAwaiter await_transform(const WaitForSeconds& wait);
  SuspendAwaiter await_transform(const WaitForEndOfFrame& wait);
  SuspendAwaiter await_transform(const WaitForNextFrame& wait);
  HandleAwaiter await_transform(const RoutineHandle& routine);
  RoutineAwaiter await_transform(Routine&& routine);

  struct SuspendAwaiter {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<>) const noexcept {}
    void await_resume() const noexcept {}
  };

  struct HandleAwaiter {
    RoutinePromise& promise;
    RoutineHandle routine;
    bool await_ready() const { return !routine.IsRunning() && !promise.IsEnding(); }
    void await_suspend(std::coroutine_handle<>) { promise.BeginWaitFor(routine); }
    void await_resume() const noexcept {}
  };

  // Starts the awaited routine on the same owner when the awaiting routine reaches it.
  struct RoutineAwaiter {
    RoutinePromise& promise;
    Routine routine;
    RoutineHandle started;
    bool await_ready() {
      started = promise.StartOnOwner(std::move(routine));
      return !started.IsRunning() && !promise.IsEnding();
    }
    void await_suspend(std::coroutine_handle<>) { promise.BeginWaitFor(started); }
    void await_resume() const noexcept {}
  };

 private:
  friend class RoutineRunner;

  // Stopped while executing: every await is then a suspension point, where it ends.
  bool IsEnding() const;
  void BeginWaitFor(const RoutineHandle& routine);
  RoutineHandle StartOnOwner(Routine routine);

  RoutineState* state_ = nullptr;  // set by the runner before the first step
  std::exception_ptr exception_;   // what escaped the last step
};

inline RoutinePromise::HandleAwaiter RoutinePromise::await_transform(const RoutineHandle& routine) {
  return {*this, routine};
}

inline RoutinePromise::RoutineAwaiter RoutinePromise::await_transform(Routine&& routine) {
  return {*this, std::move(routine), {}};
}

}  // namespace sw
