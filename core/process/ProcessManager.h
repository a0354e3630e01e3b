#pragma once

#include <memory>
#include <vector>

#include "core/process/Process.h"

namespace Tovrek::Core::Runtime::Process {

// Steps its running processes in launch order, retires those that have ended and launches their
// follow-ups. Removals and launches wait for the end of the pass, so the pass walks the list by index.
// A failure raised by process code ends the pass there; what was queued is worked off at the end of
// the next complete pass. A follow-up whose OnBegin fails has been launched, and leaves the queue.
class ProcessManager {
 public:
  static constexpr int kProcessRoom = 100;
  static constexpr int kQueueRoom = 20;

  ProcessManager();
  ProcessManager(const ProcessManager&) = delete;
  ProcessManager& operator=(const ProcessManager&) = delete;

  // Appended even when it is already running; begins at once. Throws std::invalid_argument, changing
  // nothing, without a process.
  void LaunchProcess(std::shared_ptr<Process> process);
  void UpdateProcesses(float dt);

  const std::vector<std::shared_ptr<Process>>& GetProcesses() const { return processes; }

 private:
  void TerminateProcess(const std::shared_ptr<Process>& process);
  void CancelProcess(const std::shared_ptr<Process>& process);
  void UpdateProcessList();

  std::vector<std::shared_ptr<Process>> processes;
  std::vector<std::shared_ptr<Process>> toRemove;
  std::vector<std::shared_ptr<Process>> toStart;
};

}  // namespace Tovrek::Core::Runtime::Process
