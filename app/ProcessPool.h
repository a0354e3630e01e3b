#pragma once

#include <functional>
#include <string>
#include <vector>

// Runs jobs in child processes, a few at a time: each child is a copy of this process that runs one job and hands
// its text back through a pipe. The engine's services are bound once a process, so a world a process is safe where
// worlds on threads of one process would not be. Fork only where no other thread runs.
class ProcessPool {
 public:
  using Job = std::function<std::string()>;
  struct Outcome {
    bool ok = false;
    std::string output;   // what the job returned
    std::string failure;  // else why there is nothing: what the job threw, or how its process ended
  };

  static constexpr unsigned kTimeLimit = 300;  // s of wall time a job may take before its process is stopped

  explicit ProcessPool(int workers) : workers_(workers < 1 ? 1 : workers) {}

  // Each job's outcome, in job order. Throws std::runtime_error when no process can be started.
  std::vector<Outcome> Run(const std::vector<Job>& jobs) const;

  // The processors this process may run on (taskset and cgroups included).
  static int AvailableProcessors();

 private:
  int workers_;
};
