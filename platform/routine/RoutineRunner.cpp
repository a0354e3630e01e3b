/*
 * Keeps started routines in one list and steps each from wait to wait. Start runs the first step
 * at once, and later steps come from the two phase passes or from the end of an awaited routine.
 * Resume clears the old wait, runs the step and then finishes the routine or leaves it with its
 * new wait. Steps can re-enter the runner, so finished entries stay in the list until no loop or
 * step is active.
 */
#include "platform/routine/RoutineRunner.h"

#include <exception>
#include <string>
#include <utility>

#include "platform/log/Log.h"
#include "platform/object/Object.h"
#include "platform/reflect/TypeInfo.h"
#include "platform/routine/RoutineState.h"
#include "platform/time/Clock.h"

namespace sw {

namespace {

using Wait = RoutineState::Wait;

bool IsDueInRoutinePhase(const RoutineState& state, int64_t frame, double now) {
  switch (state.wait) {
    case Wait::Seconds:
      // The frame test keeps a 0 s wait from ending in the frame it began. The slack lets a wait
      // end when the clock is just short of its due time.
      return frame > state.frame && now + Clock::kDueSlack >= state.due;
    case Wait::NextFrame:
      return frame >= state.frame;
    case Wait::Routine:
      // A stopped routine does not wake its waiters itself, so they are picked up here in a
      // routine phase.
      return state.awaited == nullptr || !state.awaited->IsRunning();
    case Wait::None:
    case Wait::EndOfFrame:
      return false;
  }
  return false;
}

void ClearWait(RoutineState& state) {
  if (state.awaited != nullptr) {
    --state.awaited->waiters;
    state.awaited.reset();
  }
  state.wait = Wait::None;
}

void LogFailure(const RoutineState& state, const std::exception_ptr& failure) {
  std::string what = "an exception that is not a std::exception";
  try {
    std::rethrow_exception(failure);
  } catch (const std::exception& e) {
    what = e.what();
  } catch (...) {
  }
  std::string text = "Routine of " + state.ownerType->GetName() + " on ";
  if (const Object* owner = state.owner.Get()) {
    text += "\"" + owner->GetName() + "\"";
  } else {
    text += "a destroyed object";
  }
  text += " threw: " + what;
  Log::Error(text);
}

}  // namespace

RoutineRunner::RoutineRunner(const Clock& clock) : clock_(clock) {}

RoutineRunner::~RoutineRunner() {
  // Set first, so that destructors run by Finish cannot start new routines.
  destroying_ = true;
  ++busy_;
  for (size_t i = 0; i < running_.size(); ++i) Finish(*running_[i]);
  --busy_;
}

RoutineHandle RoutineRunner::Start(Object& owner, Routine routine) {
  if (!routine.IsValid() || destroying_ || !owner.IsAlive()) return {};

  auto state = std::make_shared<RoutineState>();
  state->coroutine = routine.TakeHandle();
  state->runner = this;
  state->owner = Ref<Object>(owner);
  state->ownerId = owner.GetInstanceID();
  state->ownerType = &owner.GetType();
  // The awaits write through this pointer, so it must be set before the first resume.
  state->coroutine.promise().state_ = state.get();
  // The list holds the owning pointer and handles are weak, so the state must be listed before its
  // first step. That step may already end it, and the returned handle is then not running.
  running_.push_back(state);
  ++liveCount_;

  RoutineHandle handle(state);
  Resume(*state);
  return handle;
}

void RoutineRunner::Stop(const RoutineHandle& routine) {
  const std::shared_ptr<RoutineState> state = routine.state_.lock();
  if (state == nullptr || state->runner != this || state->finished) return;
  // A frame cannot be destroyed while its own code is running, so the stop is only noted and
  // Resume finishes the routine after the step.
  if (state->executing) {
    state->stopRequested = true;
  } else {
    Finish(*state);
  }
}

void RoutineRunner::StopAll(const Object& owner) { StopAll(owner.GetInstanceID()); }

void RoutineRunner::StopAll(int ownerId) {
  ++busy_;
  for (size_t i = 0; i < running_.size(); ++i) {
    RoutineState& state = *running_[i];
    if (state.finished || state.ownerId != ownerId) continue;
    if (state.executing) {
      state.stopRequested = true;
    } else {
      Finish(state);
    }
  }
  --busy_;
}

void RoutineRunner::ResumeDue() {
  const int64_t frame = clock_.FrameCount();
  const double now = clock_.Now();
  ++busy_;
  // By index, the size read each time: steps start and stop routines.
  for (size_t i = 0; i < running_.size(); ++i) {
    RoutineState& state = *running_[i];
    if (!state.finished && !state.executing && IsDueInRoutinePhase(state, frame, now)) Resume(state);
  }
  --busy_;
  Compact();
}

void RoutineRunner::ResumeEndOfFrame() {
  const int64_t frame = clock_.FrameCount();
  // Set before the loop, so a routine that waits for end of frame again is not resumed twice. In
  // frame 7 its new wait is recorded as 7 and Resume raises it to 8.
  endOfFramePassFrame_ = frame;
  ++busy_;
  for (size_t i = 0; i < running_.size(); ++i) {
    RoutineState& state = *running_[i];
    if (!state.finished && !state.executing && state.wait == Wait::EndOfFrame && frame >= state.frame) Resume(state);
  }
  --busy_;
  Compact();
}

size_t RoutineRunner::GetRunningCount() const { return liveCount_; }

void RoutineRunner::Resume(RoutineState& state) {
  if (!state.owner) {
    Finish(state);
    return;
  }
  ClearWait(state);

  // Steps nest when a running routine starts another, so the outer one is put back afterwards.
  RoutineState* const outer = current_;
  current_ = &state;
  state.executing = true;
  state.coroutine.resume();
  state.executing = false;
  current_ = outer;

  if (state.coroutine.done()) {
    // The exception lives in the coroutine frame and must be logged before Finish destroys it. A
    // routine that threw still releases its waiters.
    if (const std::exception_ptr& failure = state.coroutine.promise().exception_) LogFailure(state, failure);
    Finish(state);
    if (state.waiters > 0) ResumeWaitersOf(state);
    return;
  }
  if (state.stopRequested) {
    Finish(state);
    return;
  }
  // Awaited once this frame's end-of-frame pass has begun: the next frame's.
  if (state.wait == Wait::EndOfFrame && state.frame == endOfFramePassFrame_) ++state.frame;
}

void RoutineRunner::Finish(RoutineState& state) {
  if (state.finished) return;
  // Marked before the frame is destroyed, so a destructor that stops this same routine finds
  // nothing left to do.
  state.finished = true;
  ClearWait(state);
  --liveCount_;
  ++deadCount_;
  // Runs the destructors of the routine's locals, which may start or stop routines.
  ++busy_;
  std::exchange(state.coroutine, nullptr).destroy();
  --busy_;
}

// A routine that runs to its end hands over at once to those waiting on it, in the same phase.
void RoutineRunner::ResumeWaitersOf(RoutineState& ended) {
  ++busy_;
  // Resuming a waiter clears its wait and lowers the count, which ends the scan once none are
  // left.
  for (size_t i = 0; i < running_.size() && ended.waiters > 0; ++i) {
    RoutineState& state = *running_[i];
    if (!state.finished && !state.executing && state.wait == Wait::Routine && state.awaited.get() == &ended) {
      Resume(state);
    }
  }
  --busy_;
}

void RoutineRunner::Compact() {
  // Erasing shifts the indexes that running loops use and frees states that an active step still
  // refers to.
  if (busy_ != 0 || current_ != nullptr || deadCount_ == 0) return;
  std::erase_if(running_, [](const std::shared_ptr<RoutineState>& state) { return state->finished; });
  deadCount_ = 0;
}

}  // namespace sw
