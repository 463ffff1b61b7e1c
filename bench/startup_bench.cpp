// Start-up of the program to its first shown window on the offscreen
// platform, beside a Qt Widgets program that shows an empty main window. Both
// run as child processes that quit right after the first show
// (LUMIVEX_QUIT_AFTER_SHOW), and each start is timed from spawn to exit.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "paired_timing.h"

extern char** environ;

namespace bench {
namespace {

/// The parent's environment with the offscreen platform and the quit hook.
std::vector<std::string> ChildEnvironment() {
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) {
    const std::string entry = *e;
    if (entry.starts_with("QT_QPA_PLATFORM=") || entry.starts_with("LUMIVEX_QUIT_AFTER_SHOW=")) {
      continue;
    }
    env.push_back(entry);
  }
  env.push_back("QT_QPA_PLATFORM=offscreen");
  env.push_back("LUMIVEX_QUIT_AFTER_SHOW=1");
  return env;
}

/// Runs the program with its output discarded; true when it exited with 0.
bool RunChild(const char* program, const std::vector<std::string>& env) {
  std::vector<char*> envp;
  for (const std::string& e : env) envp.push_back(const_cast<char*>(e.c_str()));
  envp.push_back(nullptr);
  char* argv[] = {const_cast<char*>(program), nullptr};

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  const int err = posix_spawn(&pid, program, &actions, nullptr, argv, envp.data());
  posix_spawn_file_actions_destroy(&actions);
  if (err != 0) return false;
  int status = 0;
  if (waitpid(pid, &status, 0) != pid) return false;
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void BM_StartUp(benchmark::State& state) {
  const std::vector<std::string> env = ChildEnvironment();
  bool ok = RunChild(LUMIVEX_PROGRAM, env) && RunChild(LUMIVEX_MINIMAL_WINDOW, env);
  if (!ok) {
    state.SkipWithError("a child process failed to start or did not exit cleanly");
    return;
  }
  RunPaired(
      state, 1.3, [&] { ok = RunChild(LUMIVEX_PROGRAM, env) && ok; },
      [&] { ok = RunChild(LUMIVEX_MINIMAL_WINDOW, env) && ok; });
  if (!ok) state.SkipWithError("a child process did not exit cleanly");
}
BENCHMARK(BM_StartUp)->Iterations(30)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace bench
