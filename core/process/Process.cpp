/*
 * Starts a process, collects its follow-ups and runs its optional end callback.
 */
#include "core/process/Process.h"

#include <stdexcept>

namespace Tovrek::Core::Runtime::Process {

void Process::Start() {
  // Set before OnBegin, so a Terminate or Cancel made there is kept.
  State = ProcessState::STARTED;
  OnBegin();
}

void Process::Attach(std::shared_ptr<Process> next) {
  if (next == nullptr) throw std::invalid_argument("Attach: no process to follow");
  Attached.push_back(std::move(next));
}

void Process::InvokeTerminateCallback() {
  if (TerminateCallback) TerminateCallback();
}

}  // namespace Tovrek::Core::Runtime::Process
