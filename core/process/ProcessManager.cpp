#include "core/process/ProcessManager.h"

#include <algorithm>
#include <cstddef>
#include <stdexcept>

namespace Tovrek::Core::Runtime::Process {

ProcessManager::ProcessManager() {
  processes.reserve(kProcessRoom);
  toRemove.reserve(kQueueRoom);
  toStart.reserve(kQueueRoom);
}

void ProcessManager::LaunchProcess(std::shared_ptr<Process> process) {
  if (process == nullptr) throw std::invalid_argument("LaunchProcess: no process to launch");
  processes.push_back(process);
  process->Start();
}

void ProcessManager::UpdateProcesses(float dt) {
  // By index with the count read again: a process may launch others from its Update.
  for (size_t i = 0; i < processes.size(); ++i) {
    // The list only grows during the pass, so entry i stays this process.
    Process* process = processes[i].get();
    process->Update(dt);
    const ProcessState state = process->GetState();
    if (state == ProcessState::CANCELLED) {
      CancelProcess(processes[i]);
    } else if (state == ProcessState::TERMINATED) {
      TerminateProcess(processes[i]);
    }
  }
  UpdateProcessList();
}

void ProcessManager::TerminateProcess(const std::shared_ptr<Process>& entry) {
  // A copy: OnTerminate or the callback may launch processes and move the list.
  const std::shared_ptr<Process> process = entry;
  process->OnTerminate();
  process->InvokeTerminateCallback();
  // OnTerminate or the callback may have started it again; it then stays.
  if (process->GetState() == ProcessState::TERMINATED) toRemove.push_back(process);
  const std::vector<std::shared_ptr<Process>>& attached = process->GetAttached();
  for (size_t i = 0; i < attached.size(); ++i) toStart.push_back(attached[i]);
}

void ProcessManager::CancelProcess(const std::shared_ptr<Process>& process) { toRemove.push_back(process); }

void ProcessManager::UpdateProcessList() {
  for (size_t i = 0; i < toRemove.size(); ++i) {
    const auto it = std::find(processes.begin(), processes.end(), toRemove[i]);
    if (it != processes.end()) processes.erase(it);
  }
  toRemove.clear();
  // A follow-up is out of the queue once it is launched, even when its OnBegin then fails: the failure leaves
  // only those after it queued, not those already running.
  size_t launched = 0;
  try {
    while (launched < toStart.size()) {
      ++launched;
      LaunchProcess(toStart[launched - 1]);
    }
  } catch (...) {
    toStart.erase(toStart.begin(), toStart.begin() + static_cast<std::ptrdiff_t>(launched));
    throw;
  }
  toStart.clear();
}

}  // namespace Tovrek::Core::Runtime::Process
