// The benchmarks' main: a QApplication on the offscreen platform (the Qt
// canvas needs one for its fonts), then Google Benchmark with a report that
// ends in every ratio beside its goal. The exit status is 1 when a ratio
// misses its goal or a benchmark fails.
#include <benchmark/benchmark.h>

#include <QApplication>

#include "goal_reporter.h"

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  QApplication application(argc, argv);
  bench::GoalReporter report;
  benchmark::RunSpecifiedBenchmarks(&report);
  benchmark::Shutdown();
  return report.AllWithinGoals() ? 0 : 1;
}
