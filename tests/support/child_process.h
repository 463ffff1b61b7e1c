// A child process that only waits, for tests of "does that program still
// run": it has this program's name, and the test kills it (with SIGKILL, as a
// crash would end it) and reaps it when it wants.
#pragma once

#include <csignal>

#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

namespace testing_support {

class ChildProcess {
 public:
  ChildProcess() {
    pid_ = ::fork();
    if (pid_ == 0) {
      // Only async-signal-safe calls after a fork of a program with threads.
      for (;;) ::pause();
    }
  }
  ~ChildProcess() {
    Kill();
    Reap();
  }
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  int Pid() const { return static_cast<int>(pid_); }
  bool Started() const { return pid_ > 0; }
  /// kill -9, and wait until it has ended; it stays a zombie until Reap.
  void Kill() {
    if (pid_ > 0 && !killed_) {
      ::kill(pid_, SIGKILL);
      siginfo_t info{};
      ::waitid(P_PID, static_cast<id_t>(pid_), &info, WEXITED | WNOWAIT);
    }
    killed_ = true;
  }
  void Reap() {
    if (pid_ > 0 && killed_ && !reaped_) ::waitpid(pid_, nullptr, 0);
    reaped_ = true;
  }

 private:
  pid_t pid_ = -1;
  bool killed_ = false;
  bool reaped_ = false;
};

}  // namespace testing_support
