/*
 * Runs each job in a forked child and collects its text through a pipe, with no more than workers_
 * children at once. Run fills the free places, polls the pipes and appends what arrives until a
 * pipe ends, then reaps that child and judges its text and exit status together. Outcomes are
 * stored by job index, so the order in which children finish does not matter.
 */
#include "app/ProcessPool.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <thread>

#include <fcntl.h>
#include <poll.h>
#include <sched.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// The first byte of a child's message. It tells a job that returned an empty text from a child
// that died before writing.
constexpr char kDone = '0';
constexpr char kThrew = '1';

// A pipe may take part of a long text at a time, so the rest is offered again.
void WriteAll(int fd, const std::string& text) {
  size_t written = 0;
  while (written < text.size()) {
    const ssize_t n = write(fd, text.data() + written, text.size() - written);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    written += static_cast<size_t>(n);
  }
}

// Never returns: the child leaves without running this process's exit handlers, which belong to its parent.
[[noreturn]] void RunChild(const ProcessPool::Job& job, int fd) {
  // A forked child does not inherit a pending alarm, so it sets its own. SIGALRM ends the process
  // by default, and HowItEnded recognises it.
  alarm(ProcessPool::kTimeLimit);
  std::string message(1, kDone);
  try {
    message += job();
  } catch (const std::exception& e) {
    message = std::string(1, kThrew) + e.what();
  } catch (...) {
    message = std::string(1, kThrew) + "an unknown exception";
  }
  WriteAll(fd, message);
  close(fd);
  // Status 0 even after an exception, which the mark already reports.
  _exit(0);
}

std::string HowItEnded(int status) {
  if (WIFSIGNALED(status)) {
    const int signal = WTERMSIG(status);
    if (signal == SIGALRM) return "it took longer than " + std::to_string(ProcessPool::kTimeLimit) + " s";
    return std::string("its process died of signal ") + std::to_string(signal) + " (" + strsignal(signal) + ")";
  }
  if (WIFEXITED(status) && WEXITSTATUS(status) != 0) {
    return "its process exited with status " + std::to_string(WEXITSTATUS(status));
  }
  return "its process ended without a result";
}

}  // namespace

// At least 1, so the result can be used as a worker count as it is.
int ProcessPool::AvailableProcessors() {
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof set, &set) == 0) return CPU_COUNT(&set) > 0 ? CPU_COUNT(&set) : 1;
  const unsigned n = std::thread::hardware_concurrency();
  return n > 0 ? static_cast<int>(n) : 1;
}

std::vector<ProcessPool::Outcome> ProcessPool::Run(const std::vector<Job>& jobs) const {
  struct Child {
    pid_t pid;
    int fd;
    size_t job;
    std::string received;
  };
  std::vector<Outcome> outcomes(jobs.size());
  std::vector<Child> running;
  size_t next = 0;
  auto finish = [&](Child& child) {
    close(child.fd);
    int status = 0;
    while (waitpid(child.pid, &status, 0) < 0 && errno == EINTR) {
    }
    Outcome& out = outcomes[child.job];
    // Both the exit status and the mark must be right: a child killed after sending part of its
    // text counts as failed.
    const bool exitedWell = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    if (exitedWell && !child.received.empty() && child.received[0] == kDone) {
      out.ok = true;
      out.output = child.received.substr(1);
    } else if (exitedWell && !child.received.empty() && child.received[0] == kThrew) {
      out.failure = child.received.substr(1);
    } else {
      out.failure = HowItEnded(status);
    }
  };

  while (next < jobs.size() || !running.empty()) {
    while (running.size() < static_cast<size_t>(workers_) && next < jobs.size()) {
      int fds[2];
      if (pipe2(fds, O_CLOEXEC) != 0) throw std::runtime_error(std::string("cannot make a pipe: ") + strerror(errno));
      // What is buffered would be written twice, once by the child.
      std::fflush(nullptr);
      const pid_t pid = fork();
      if (pid < 0) {
        const int error = errno;
        close(fds[0]);
        close(fds[1]);
        // Too many processes for the system: go on with those that run.
        if (!running.empty()) break;
        throw std::runtime_error(std::string("cannot start a process: ") + strerror(error));
      }
      if (pid == 0) {
        close(fds[0]);
        RunChild(jobs[next], fds[1]);
      }
      // The parent's copy must be closed before the next fork. While any process holds the write
      // end, the pipe never reports its end and the child is never reaped.
      close(fds[1]);
      running.push_back({pid, fds[0], next, {}});
      ++next;
    }

    std::vector<pollfd> polls;
    for (const Child& child : running) polls.push_back({child.fd, POLLIN, 0});
    if (poll(polls.data(), polls.size(), -1) < 0) {
      if (errno == EINTR) continue;
      throw std::runtime_error(std::string("cannot wait for the processes: ") + strerror(errno));
    }
    // Backwards, because polls and running match by index: erasing entry 2 leaves 0 and 1 in
    // place.
    for (size_t i = polls.size(); i-- > 0;) {
      if (polls[i].revents == 0) continue;
      Child& child = running[i];
      char buffer[4096];
      // What does not fit in the buffer stays in the pipe and wakes the next poll at once.
      const ssize_t n = read(child.fd, buffer, sizeof buffer);
      if (n < 0 && errno == EINTR) continue;
      if (n > 0) {
        child.received.append(buffer, static_cast<size_t>(n));
        continue;
      }
      finish(child);
      running.erase(running.begin() + static_cast<std::ptrdiff_t>(i));
    }
  }
  return outcomes;
}
