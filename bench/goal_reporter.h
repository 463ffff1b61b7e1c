// The benchmarks' console report, followed by a summary of every ratio beside
// its goal. A ratio above its goal, or a benchmark that failed, makes the run
// fail, so that ./bench.sh exits non-zero when a goal is missed.
#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

namespace bench {

class GoalReporter : public benchmark::ConsoleReporter {
 public:
  GoalReporter();

  void ReportRuns(const std::vector<Run>& runs) override;
  void Finalize() override;

  /// Whether every benchmark ran and stayed within its goal.
  bool AllWithinGoals() const;

 private:
  struct Verdict {
    double ratio = 0, goal = 0;
    bool hasGoal = false;
    bool fromMedian = false;  ///< the median of repetitions, which outranks each one
    std::string error;
  };
  std::vector<std::string> order_;
  std::map<std::string, Verdict> verdicts_;
};

}  // namespace bench
