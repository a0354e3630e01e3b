#include "process/Process.h"

namespace Tovrek::Core::Runtime::Process {

void Process::Start() {
  State = ProcessState::STARTED;
  OnBegin();
}

void Process::InvokeTerminateCallback() {
  if (TerminateCallback) TerminateCallback();
}

}  // namespace Tovrek::Core::Runtime::Process
