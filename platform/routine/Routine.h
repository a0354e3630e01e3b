#pragma once

#include <exception>
#include <memory>

#include "platform/compat/Coroutine.h"

namespace sw {

struct RoutineState;

// Waits a routine can co_await.
struct WaitForSeconds {
  float seconds = 0.0f;  // s, scaled time; even 0 resumes on a later frame
};
struct WaitForEndOfFrame {};  // resumes in this frame's end-of-frame phase
struct WaitForNextFrame {};   // resumes in the next frame's routine phase

// A started routine, seen from outside. Empty once the routine has ended or been stopped.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  bool IsRunning() const;
  explicit operator bool() const { return IsRunning(); }

 private:
  friend class RoutineRunner;
  friend struct RoutinePromise;
  explicit RoutineHandle(std::weak_ptr<RoutineState> state) : state_(std::move(state)) {}
  std::weak_ptr<RoutineState> state_;
};

struct RoutinePromise;

// What a routine function returns. It does nothing until started on an owner
// (Behaviour::StartRoutine), which runs it at once up to its first wait.
//   Routine CoWalk() { Step(); co_await WaitForSeconds{0.5f}; Arrive(); }
class Routine {
 public:
  using promise_type = RoutinePromise;

  Routine() = default;
  Routine(Routine&& other) noexcept : handle_(other.handle_) { other.handle_ = nullptr; }
  Routine& operator=(Routine&& other) noexcept;
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine();

  bool IsValid() const { return static_cast<bool>(handle_); }

 private:
  friend class RoutineRunner;
  friend struct RoutinePromise;
  explicit Routine(std::coroutine_handle<RoutinePromise> h) : handle_(h) {}
  std::coroutine_handle<RoutinePromise> TakeHandle() {
    auto h = handle_;
    handle_ = nullptr;
    return h;
  }
  std::coroutine_handle<RoutinePromise> handle_;
};

}  // namespace sw

// Wherever a routine is written its promise must be complete.
#include "platform/routine/RoutinePromise.h"
