// Start-up of the program to its first painted frame on the offscreen
// platform, beside a plain Qt Widgets window of the same shape (the same
// menus and entries, tool bars and buttons, status bar panels and scroll area,
// counted from the program's own window; see startup_baseline.cpp). Both run
// as child processes that quit right after the first frame
// (--quit-after-first-paint). Two measures:
//   BM_StartUp              wall time from spawn to exit, medians of
//                           interleaved runs;
//   BM_StartUpInstructions  instructions executed on every thread (valgrind's
//                           callgrind), which the machine's other load cannot
//                           change.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>

#include <QDir>
#include <QStringList>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/main_window.h"
#include "paired_timing.h"
#include "window_shape.h"

extern char** environ;

namespace bench {
namespace {

constexpr double kGoal = 1.15;

/// A folder of the benchmark's own for the started programs' settings and
/// data, so that what the user has set plays no part. It starts empty; the
/// untimed starts before the measured ones leave the window's settings there,
/// and every measured start reads them, as each start after a user's first
/// one does.
const std::string& FreshHome() {
  static const std::string home = [] {
    char pattern[] = "/tmp/lumivex_startup_XXXXXX";
    const char* made = mkdtemp(pattern);
    return std::string(made ? made : "/tmp");
  }();
  return home;
}

/// The parent's environment with the offscreen platform and fresh settings.
std::vector<std::string> ChildEnvironment() {
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) {
    const std::string entry = *e;
    if (entry.starts_with("QT_QPA_PLATFORM=") || entry.starts_with("XDG_CONFIG_HOME=") ||
        entry.starts_with("XDG_DATA_HOME=")) {
      continue;
    }
    env.push_back(entry);
  }
  env.push_back("QT_QPA_PLATFORM=offscreen");
  env.push_back("XDG_CONFIG_HOME=" + FreshHome() + "/config");
  env.push_back("XDG_DATA_HOME=" + FreshHome() + "/data");
  return env;
}

/// A command line and its environment, ready for posix_spawnp.
struct Command {
  std::vector<std::string> argv;
  std::vector<std::string> env;

  /// Runs it with its output discarded; true when it exited with 0.
  bool Run() const {
    std::vector<char*> args, envp;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    for (const std::string& e : env) envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int err = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (err != 0) return false;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return false;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
  }

  /// The same command under callgrind: the instructions it executed on all
  /// its threads, or nothing when valgrind is missing or the run failed.
  std::optional<double> Instructions() const {
    const std::string log = QDir::tempPath().toStdString() + "/lumivex_startup_" +
                            std::to_string(::getpid()) + ".callgrind.log";
    Command traced = *this;
    traced.argv.insert(
        traced.argv.begin(),
        {"valgrind", "--tool=callgrind", "--callgrind-out-file=/dev/null", "--log-file=" + log});
    const bool ok = traced.Run();
    std::ifstream in(log);
    std::stringstream text;
    text << in.rdbuf();
    std::remove(log.c_str());
    if (!ok) return std::nullopt;
    // "==PID== Collected : 105692652"
    const std::string s = text.str();
    const size_t at = s.find("Collected :");
    if (at == std::string::npos) return std::nullopt;
    return std::strtod(s.c_str() + at + 11, nullptr);
  }
};

/// The program and the baseline of its window's shape, counted once.
struct StartUpPair {
  Command program, baseline;
  WindowShape shape;

  /// Untimed starts of both: the files are in the system's cache, and the
  /// program's settings have settled (the first start keeps the maximised
  /// window's size, the second the size that restores to).
  bool WarmUp() const {
    bool ok = true;
    for (int i = 0; i < 2; ++i) ok = program.Run() && baseline.Run() && ok;
    return ok;
  }
};

const StartUpPair& Pair() {
  static const StartUpPair pair = [] {
    StartUpPair p;
    const std::unique_ptr<app::MainWindow> window = std::make_unique<app::MainWindow>();
    p.shape = ShapeOf(*window);
    const std::vector<std::string> env = ChildEnvironment();
    p.program = {{LUMIVEX_PROGRAM, "--quit-after-first-paint"}, env};
    p.baseline = {{LUMIVEX_STARTUP_BASELINE, "--quit-after-first-paint"}, env};
    for (const QString& a : p.shape.Arguments()) p.baseline.argv.push_back(a.toStdString());
    return p;
  }();
  return pair;
}

void SetShapeCounters(benchmark::State& state, const WindowShape& shape) {
  state.counters["menus"] = static_cast<double>(shape.menus.size());
  state.counters["menu_items"] = shape.MenuItems();
  state.counters["buttons"] = shape.Buttons();
  state.counters["panels"] = static_cast<double>(shape.panels.size());
}

bool HasShape(const WindowShape& shape) {
  return !shape.menus.empty() && shape.toolBars.size() == 2 && !shape.panels.empty() &&
         !shape.surface.isEmpty();
}

void BM_StartUp(benchmark::State& state) {
  const StartUpPair& pair = Pair();
  SetShapeCounters(state, pair.shape);
  if (!HasShape(pair.shape)) return state.SkipWithError("the main window's shape was not found");
  bool ok = pair.WarmUp();
  if (!ok) return state.SkipWithError("a child process failed to start or did not exit cleanly");
  RunPaired(
      state, kGoal, [&] { ok = pair.program.Run() && ok; },
      [&] { ok = pair.baseline.Run() && ok; });
  if (!ok) state.SkipWithError("a child process did not exit cleanly");
}
// Enough pairs for steady medians on a machine shared with other work; each
// pair alternates which of the two starts first, so that a change of load
// weighs on both alike.
BENCHMARK(BM_StartUp)->Iterations(60)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_StartUpInstructions(benchmark::State& state) {
  const StartUpPair& pair = Pair();
  SetShapeCounters(state, pair.shape);
  if (!HasShape(pair.shape)) return state.SkipWithError("the main window's shape was not found");
  if (!pair.WarmUp()) return state.SkipWithError("a child process did not exit cleanly");
  std::vector<double> subject, baseline;
  for (auto _ : state) {
    const auto s = pair.program.Instructions();
    const auto b = pair.baseline.Instructions();
    if (!s || !b) return state.SkipWithError("valgrind is missing or a traced start-up failed");
    subject.push_back(*s);
    baseline.push_back(*b);
    state.SetIterationTime(*s * 1e-9);  // shown as "time": 1 ns per instruction
  }
  const double s = Median(subject), b = Median(baseline);
  state.counters["ratio"] = s / b;
  state.counters["goal"] = kGoal;
  state.counters["subject_Minstr"] = s * 1e-6;
  state.counters["baseline_Minstr"] = b * 1e-6;
}
BENCHMARK(BM_StartUpInstructions)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace bench
