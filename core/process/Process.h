#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "core/process/ProcessState.h"

namespace Tovrek::Core::Runtime::Process {

// A cooperative task that a ProcessManager steps: it begins, updates until it terminates or is
// cancelled, and on a normal end hands over to the follow-ups attached to it.
class Process {
 public:
  virtual ~Process() = default;
  Process(const Process&) = delete;
  Process& operator=(const Process&) = delete;

  // One step; dt in seconds.
  virtual void Update(float dt) = 0;
  virtual void OnBegin() = 0;
  // After a normal end, before the callback.
  virtual void OnTerminate() = 0;

  void Start();
  void InvokeTerminateCallback();

  // The manager ends the process in the pass in which it is seen terminated: OnTerminate, the
  // callback, then the follow-ups start.
  void Terminate() { State = ProcessState::TERMINATED; }
  // Removed at the end of the pass, without OnTerminate, callback or follow-ups.
  void Cancel() { State = ProcessState::CANCELLED; }
  // A follow-up, started when this one terminates normally; follow-ups start in the order attached.
  // Throws std::invalid_argument, attaching nothing, without a process.
  void Attach(std::shared_ptr<Process> next);
  void SetTerminateCallback(std::function<void()> callback) { TerminateCallback = std::move(callback); }

  ProcessState GetState() const { return State; }
  const std::vector<std::shared_ptr<Process>>& GetAttached() const { return Attached; }

 protected:
  Process() = default;

 private:
  std::function<void()> TerminateCallback;
  ProcessState State = ProcessState::CREATED;
  std::vector<std::shared_ptr<Process>> Attached;
};

}  // namespace Tovrek::Core::Runtime::Process
