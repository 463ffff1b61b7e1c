// The memory of a long trace: --trace writes as it traces, so a ray trapped
// between two mirrors for a million steps takes no more memory than a short
// run. The program runs as a child process; its peak resident size comes from
// wait4, its output is read through a pipe and counted, not kept.
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>

#include "platform/file_io.h"
#include "project/project_file.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

struct TraceRun {
  int status = -1;
  long peakKilobytes = 0;
  int64_t hits = 0;  ///< of the one light's ray
  std::string tail;  ///< the last bytes written
};

/// Runs lumivex --trace FILE --max-steps N with its output in a pipe.
TraceRun Trace(const fs::path& program, const std::string& file, int64_t maxSteps) {
  TraceRun run;
  int pipeFds[2];
  if (::pipe(pipeFds) != 0) return run;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
  posix_spawn_file_actions_addclose(&actions, pipeFds[1]);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  const std::string programPath = program.string(), steps = std::to_string(maxSteps);
  char* argv[] = {const_cast<char*>(programPath.c_str()), const_cast<char*>("--trace"),
                  const_cast<char*>(file.c_str()),        const_cast<char*>("--max-steps"),
                  const_cast<char*>(steps.c_str()),       nullptr};
  pid_t pid = 0;
  const int err = posix_spawn(&pid, argv[0], &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(pipeFds[1]);
  if (err != 0) {
    ::close(pipeFds[0]);
    return run;
  }
  // One brace opens the object, one the light's ray, one each hit.
  std::string tail;
  char buffer[1 << 16];
  int64_t braces = 0;
  for (;;) {
    const ssize_t n = ::read(pipeFds[0], buffer, sizeof buffer);
    if (n <= 0) break;
    braces += std::count(buffer, buffer + n, '{');
    tail.append(buffer, static_cast<size_t>(n));
    tail.erase(0, tail.size() - std::min(tail.size(), size_t{64}));
  }
  run.hits = braces - 2;
  ::close(pipeFds[0]);
  run.tail = tail;
  int status = 0;
  struct rusage usage {};
  if (::wait4(pid, &status, 0, &usage) != pid) return run;
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  run.peakKilobytes = usage.ru_maxrss;
  return run;
}

/// A light between two plane mirrors that face each other, heading straight
/// at one: the ray bounces between them until the step cap ends it.
scene::Scene TwoMirrorTrap() {
  scene::Scene s;
  s.Scale = 1;
  s.Lights.Items[s.Lights.Count++] = {"", 300, 300, 310, 300, 1, 255, 0, 0};
  s.PlaneMirrors.Items[s.PlaneMirrors.Count++] = {"", 100, 500, 100, 100, 0, 255, 0};
  s.PlaneMirrors.Items[s.PlaneMirrors.Count++] = {"", 700, 100, 700, 500, 0, 255, 0};
  return s;
}

// Catches a trace that is built in memory before it is written (about three
// hundred bytes a step: a million steps took 300 MB).
TEST(TraceMemory, AMillionStepsTakeNoMoreMemoryThanAThousand) {
  const fs::path program =
      fs::canonical("/proc/self/exe").parent_path().parent_path().parent_path() / "lumivex";
  ASSERT_TRUE(fs::exists(program)) << program;
  const fs::path file =
      fs::temp_directory_path() / ("lumivex_trace_memory_" + std::to_string(::getpid()) + ".lmx");
  ASSERT_TRUE(platform::WriteWholeFileAtomically(file.string(),
                                                 project::WriteProject(TwoMirrorTrap(), '.').Bytes)
                  .Ok);

  const TraceRun shortRun = Trace(program, file.string(), 1000);
  const TraceRun longRun = Trace(program, file.string(), 1000000);
  fs::remove(file);

  ASSERT_EQ(shortRun.status, 0);
  ASSERT_EQ(longRun.status, 0);
  EXPECT_EQ(shortRun.hits, 1000);
  EXPECT_EQ(longRun.hits, 1000000) << "the ray stays trapped to the cap";
  EXPECT_TRUE(longRun.tail.ends_with("\"end\": \"limit\"}]}\n")) << longRun.tail;
#ifndef __SANITIZE_ADDRESS__
  // The address sanitizer's shadow and quarantine take memory of their own;
  // the comparison with the short run below holds under it too.
  EXPECT_LT(longRun.peakKilobytes, 50 * 1024);
#endif
  EXPECT_LT(longRun.peakKilobytes, shortRun.peakKilobytes + 8 * 1024)
      << "short run " << shortRun.peakKilobytes << " kB";
}

}  // namespace
