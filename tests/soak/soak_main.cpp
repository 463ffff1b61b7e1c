// lumivex_soak: a seeded random walk of a simulated user over the editor and
// the commands, checking after every action that the program's state holds
// together (see walk.h). Exits 0 when no fault was found, 1 on a fault (with
// the seed and the last actions, to replay it), 2 on a bad command line.
//
//   lumivex_soak [--seed N] [--actions N | --seconds S] [--examples DIR]
//                [--undo-every K] [--trace]
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <random>
#include <string>

#include "walk.h"

namespace {

int Usage(const char* problem) {
  std::cerr << "lumivex_soak: " << problem << "\n"
            << "usage: lumivex_soak [--seed N] [--actions N | --seconds S] [--examples DIR]\n"
            << "                    [--undo-every K] [--trace]\n";
  return 2;
}

bool ParseCount(const char* text, uint64_t& out) {
  if (!text || !*text || *text == '-') return false;
  char* end = nullptr;
  errno = 0;
  out = std::strtoull(text, &end, 10);
  return errno == 0 && *end == '\0';
}

}  // namespace

int main(int argc, char** argv) {
  soak::WalkOptions options;
  bool seedGiven = false;
  uint64_t actions = 0;
  double seconds = 0;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
    uint64_t n = 0;
    if (arg == "--seed") {
      if (!ParseCount(value, options.seed)) return Usage("--seed takes a whole number");
      seedGiven = true;
      ++i;
    } else if (arg == "--actions") {
      if (!ParseCount(value, actions) || actions == 0) return Usage("--actions takes a count");
      ++i;
    } else if (arg == "--seconds") {
      char* end = nullptr;
      seconds = value ? std::strtod(value, &end) : 0;
      if (!value || *end != '\0' || !(seconds > 0)) return Usage("--seconds takes a duration");
      ++i;
    } else if (arg == "--examples") {
      if (!value) return Usage("--examples takes a folder");
      options.examples = value;
      ++i;
    } else if (arg == "--undo-every") {
      if (!ParseCount(value, n) || n == 0) return Usage("--undo-every takes a count");
      options.undoCheckEvery = static_cast<int64_t>(n);
      ++i;
    } else if (arg == "--trace") {
      options.trace = &std::cout;
    } else {
      return Usage(("unknown argument " + arg).c_str());
    }
  }
  if (actions > 0 && seconds > 0) return Usage("give --actions or --seconds, not both");
  if (actions == 0 && seconds == 0) actions = 10000;
  if (!seedGiven) options.seed = std::random_device{}() | (uint64_t{std::random_device{}()} << 32);

  // Printed first, so that a walk ended by a sanitizer report can be replayed.
  std::cout << "lumivex_soak: seed " << options.seed << std::endl;
  soak::Walk walk(options);
  const auto start = std::chrono::steady_clock::now();
  const auto elapsed = [&] {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  };
  bool ok = true;
  for (uint64_t done = 0;; ++done) {
    if (actions > 0 ? done >= actions : (done % 32 == 0 && elapsed() >= seconds)) break;
    if (!(ok = walk.Step())) break;
  }
  if (ok) ok = walk.Finish();

  if (!ok) {
    std::cout << "lumivex_soak: FAULT with seed " << options.seed << " at action #"
              << walk.Actions() << ": " << walk.Fault() << "\n"
              << "The last actions:\n"
              << walk.RecentActions() << "Replay: lumivex_soak --seed " << options.seed
              << " --actions " << walk.Actions()
              << (options.examples.empty() ? "" : " --examples " + options.examples)
              << (options.undoCheckEvery != 200
                      ? " --undo-every " + std::to_string(options.undoCheckEvery)
                      : "")
              << std::endl;
    return 1;
  }
  std::cout << "lumivex_soak: seed " << options.seed << ": " << walk.Actions() << " actions, "
            << walk.NestedActions() << " of them during slow runs (" << walk.WaitPasses()
            << " passes of the wait), " << walk.UndoChecks() << " checks of undoing everything, in "
            << elapsed() << " s: no fault" << std::endl;
  return 0;
}
