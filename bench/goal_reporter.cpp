/*
 * Passes each batch of results on to the console reporter and folds it into one verdict per
 * benchmark name, kept in a map for lookup, with a separate list holding the first-seen order.
 * Finalize prints these verdicts after the library's own closing output. AllWithinGoals judges the
 * same map, so its answer means something only once the runs have been reported.
 */
#include "goal_reporter.h"

#include <unistd.h>

#include <cstdio>

namespace bench {

namespace {

benchmark::ConsoleReporter::OutputOptions Options() {
  const bool terminal = ::isatty(STDOUT_FILENO) != 0;
  return terminal ? benchmark::ConsoleReporter::OO_ColorTabular
                  : benchmark::ConsoleReporter::OO_Tabular;
}

bool Misses(double ratio, double goal) {
  // Negated so that a NaN ratio, for which every ordered comparison is false, counts as a miss.
  return !(ratio <= goal);
}

}  // namespace

GoalReporter::GoalReporter() : ConsoleReporter(Options()) {}

void GoalReporter::ReportRuns(const std::vector<Run>& runs) {
  ConsoleReporter::ReportRuns(runs);
  for (const Run& run : runs) {
    const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
    if (run.run_type == Run::RT_Aggregate && !median) continue;
    const std::string name = run.run_name.str();
    auto [it, fresh] = verdicts_.try_emplace(name);
    if (fresh) order_.push_back(name);
    Verdict& v = it->second;
    // Once a median is in, a single repetition can't replace it; among single repetitions the last
    // one wins.
    if (v.fromMedian && !median) continue;
    v.fromMedian = median;
    // An error, once stored, stays in the verdict even if a later repetition succeeds.
    if (run.error_occurred) {
      v.error = run.error_message;
      continue;
    }
    const auto ratio = run.counters.find("ratio");
    const auto goal = run.counters.find("goal");
    v.hasGoal = ratio != run.counters.end() && goal != run.counters.end();
    if (v.hasGoal) {
      v.ratio = ratio->second.value;
      v.goal = goal->second.value;
    }
  }
}

void GoalReporter::Finalize() {
  ConsoleReporter::Finalize();
  std::FILE* out = stdout;
  std::fflush(out);
  std::fprintf(out, "\nRatios beside their goals (a ratio above its goal misses it):\n");
  // Failures count as judged but not as within; entries with no goal count in neither.
  int within = 0, judged = 0;
  for (const std::string& name : order_) {
    const Verdict& v = verdicts_.at(name);
    if (!v.error.empty()) {
      ++judged;
      std::fprintf(out, "  %-48s failed: %s\n", name.c_str(), v.error.c_str());
      continue;
    }
    if (!v.hasGoal) {
      std::fprintf(out, "  %-48s no goal\n", name.c_str());
      continue;
    }
    ++judged;
    const bool missed = Misses(v.ratio, v.goal);
    within += !missed;
    std::fprintf(out, "  %-48s %9.3g  goal %5.2f  %s\n", name.c_str(), v.ratio, v.goal,
                 missed ? "MISSED" : "ok");
  }
  std::fprintf(out, "%d of %d within their goals.\n", within, judged);
  std::fflush(out);
}

bool GoalReporter::AllWithinGoals() const {
  for (const auto& [name, v] : verdicts_) {
    if (!v.error.empty() || (v.hasGoal && Misses(v.ratio, v.goal))) return false;
  }
  return true;
}

}  // namespace bench
