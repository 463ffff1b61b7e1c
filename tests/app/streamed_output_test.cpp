// The memory of a long trace and a long ledger, and writing them when the
// output fails: --trace and --ledger write as the run goes, so a ray trapped
// between two mirrors for a million steps takes no more memory than a short
// run, and a CSV that cannot be written to the end is reported as a failure.
// The program runs as a child process; its peak resident size comes from
// wait4, its output is read through a pipe and counted, not kept.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>

#include <algorithm>
#include <csignal>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "file_text.h"
#include "platform/file_io.h"
#include "program_test.h"
#include "project/project_file.h"

namespace {

namespace fs = std::filesystem;

struct ChildRun {
  int status = -1;
  long peakKilobytes = 0;
  int64_t lines = 0;   ///< of standard output
  int64_t braces = 0;  ///< opening braces in standard output
  std::string tail;    ///< its last bytes
  std::string err;     ///< the start of standard error
};

/// Runs lumivex with `args`, standard output into a pipe (or the file
/// `stdoutPath`); `child` sets the child up before it starts the program.
ChildRun Lumivex(const std::vector<std::string>& args, const std::string& stdoutPath = {},
                 const std::function<void()>& child = {}) {
  ChildRun run;
  std::vector<std::string> words{testing_support::ProgramPath().string()};
  words.insert(words.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& w : words) argv.push_back(w.data());
  argv.push_back(nullptr);

  int out[2], err[2];
  if (::pipe(out) != 0) return run;
  if (::pipe(err) != 0) {
    ::close(out[0]);
    ::close(out[1]);
    return run;
  }
  const pid_t pid = ::fork();
  if (pid == 0) {
    if (stdoutPath.empty()) {
      ::dup2(out[1], STDOUT_FILENO);
    } else {
      const int fd = ::open(stdoutPath.c_str(), O_WRONLY);
      if (fd < 0) ::_exit(126);
      ::dup2(fd, STDOUT_FILENO);
    }
    ::dup2(err[1], STDERR_FILENO);
    ::close(out[0]);
    ::close(out[1]);
    ::close(err[0]);
    ::close(err[1]);
    if (child) child();
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  ::close(out[1]);
  ::close(err[1]);
  if (pid < 0) {
    ::close(out[0]);
    ::close(err[0]);
    return run;
  }
  // Standard error says little; it is read once the output has ended.
  char buffer[1 << 16];
  for (;;) {
    const ssize_t n = ::read(out[0], buffer, sizeof buffer);
    if (n <= 0) break;
    run.lines += std::count(buffer, buffer + n, '\n');
    run.braces += std::count(buffer, buffer + n, '{');
    run.tail.append(buffer, static_cast<size_t>(n));
    run.tail.erase(0, run.tail.size() - std::min(run.tail.size(), size_t{128}));
  }
  ::close(out[0]);
  const ssize_t n = ::read(err[0], buffer, sizeof buffer);
  if (n > 0) run.err.assign(buffer, static_cast<size_t>(n));
  ::close(err[0]);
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

class StreamedOutput : public testing_support::TempFolderTest {
 protected:
  void SetUp() override {
    TempFolderTest::SetUp();
    project = (dir / "trap.lmx").string();
    ASSERT_TRUE(platform::WriteWholeFileAtomically(
                    project, project::WriteProject(TwoMirrorTrap(), '.').Bytes)
                    .Ok);
  }

  std::string project;
};

// Catches a trace that is built in memory before it is written (about three
// hundred bytes a step: a million steps took 300 MB).
TEST_F(StreamedOutput, AMillionStepTraceTakesNoMoreMemoryThanAThousand) {
  const ChildRun shortRun = Lumivex({"--trace", project, "--max-steps", "1000"});
  const ChildRun longRun = Lumivex({"--trace", project, "--max-steps", "1000000"});
  ASSERT_EQ(shortRun.status, 0) << shortRun.err;
  ASSERT_EQ(longRun.status, 0) << longRun.err;
  // One brace opens the object, one the light's ray, one each hit.
  EXPECT_EQ(shortRun.braces - 2, 1000);
  EXPECT_EQ(longRun.braces - 2, 1000000) << "the ray stays trapped to the cap";
  EXPECT_TRUE(longRun.tail.ends_with("\"end\": \"limit\"}]}\n")) << longRun.tail;
#ifndef __SANITIZE_ADDRESS__
  // The address sanitizer's shadow and quarantine take memory of their own;
  // the comparison with the short run below holds under it too.
  EXPECT_LT(longRun.peakKilobytes, 50 * 1024);
#endif
  EXPECT_LT(longRun.peakKilobytes, shortRun.peakKilobytes + 8 * 1024)
      << "short run " << shortRun.peakKilobytes << " kB";
}

// Catches a ledger kept in memory before it is written (more than a hundred
// bytes a row and as many again for its text: a million steps took 300 MB).
TEST_F(StreamedOutput, AMillionStepLedgerTakesNoMoreMemoryThanAThousand) {
  const ChildRun shortRun = Lumivex({"--ledger", project, "--max-steps", "1000"});
  const ChildRun longRun = Lumivex({"--ledger", project, "--max-steps", "1000000"});
  ASSERT_EQ(shortRun.status, 0) << shortRun.err;
  ASSERT_EQ(longRun.status, 0) << longRun.err;
  // The header, a row per hit and the ray's last row.
  EXPECT_EQ(shortRun.lines, 1002);
  EXPECT_EQ(longRun.lines, 1000002) << "the ray stays trapped to the cap";
  EXPECT_NE(longRun.tail.find("\n1,1000001,step limit,,"), std::string::npos) << longRun.tail;
#ifndef __SANITIZE_ADDRESS__
  // The address sanitizer's shadow and quarantine take memory of their own;
  // the comparison with the short run below holds under it too.
  EXPECT_LT(longRun.peakKilobytes, 50 * 1024);
#endif
  EXPECT_LT(longRun.peakKilobytes, shortRun.peakKilobytes + 8 * 1024)
      << "short run " << shortRun.peakKilobytes << " kB";
}

// Catches a write that fails halfway and is reported as a success, or that
// leaves a cut file in the place of the former one.
TEST_F(StreamedOutput, AFileCutShortIsAFailureAndKeepsTheFormerFile) {
  const fs::path csv = dir / "table.csv";
  ASSERT_TRUE(platform::WriteWholeFileAtomically(csv.string(), "former\n").Ok);
  // The kernel refuses a file beyond 64 kB, as a full disk would.
  const ChildRun cut =
      Lumivex({"--ledger", project, csv.string(), "--max-steps", "100000"}, {}, [] {
        std::signal(SIGXFSZ, SIG_IGN);
        struct rlimit small {};
        small.rlim_cur = small.rlim_max = 64 * 1024;
        ::setrlimit(RLIMIT_FSIZE, &small);
      });
  EXPECT_EQ(cut.status, 1);
  EXPECT_NE(cut.err.find("table.csv"), std::string::npos) << cut.err;
  EXPECT_EQ(testing_support::Slurp(csv), "former\n");
  size_t entries = 0;
  for (const auto& entry : fs::directory_iterator(dir)) entries += entry.is_regular_file();
  EXPECT_EQ(entries, 2u) << "the temporary file is removed";

  // Without the limit the same file is written whole.
  const ChildRun whole = Lumivex({"--ledger", project, csv.string(), "--max-steps", "100000"});
  ASSERT_EQ(whole.status, 0) << whole.err;
  EXPECT_GT(fs::file_size(csv), 64u * 1024u);
}

TEST_F(StreamedOutput, AFullStandardOutputIsAFailure) {
  if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full here";
  const ChildRun full = Lumivex({"--ledger", project, "--max-steps", "100000"}, "/dev/full");
  EXPECT_EQ(full.status, 1);
  EXPECT_NE(full.err.find("cannot write the ledger"), std::string::npos) << full.err;
}

}  // namespace
