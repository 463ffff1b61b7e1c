// Timing a routine beside its baseline inside one benchmark, so that every
// result reads as a ratio that holds on any machine. Each iteration times both
// (alternating which goes first); the benchmark's own time is the routine's,
// and the counters give the medians and their ratio.
#pragma once

#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

namespace bench {

/// Wall time of one call of fn, in seconds.
template <class Fn>
double SecondsOf(Fn&& fn) {
  const auto start = std::chrono::steady_clock::now();
  fn();
  const auto end = std::chrono::steady_clock::now();
  return std::chrono::duration<double>(end - start).count();
}

/// The median of the samples (the vector is reordered); 0 for none.
double Median(std::vector<double>& samples);

/// Runs the benchmark loop with manual timing: every iteration calls
/// `subject` and `baseline` once each. Sets the counters "ratio" (median
/// subject time over median baseline time), "goal" (the ratio to stay
/// within), "subject_us" and "baseline_us". Register the benchmark with
/// ->UseManualTime().
template <class Subject, class Baseline>
void RunPaired(benchmark::State& state, double goal, Subject&& subject, Baseline&& baseline) {
  std::vector<double> subjectTimes, baselineTimes;
  bool subjectFirst = true;
  for (auto _ : state) {
    double a = 0, b = 0;
    if (subjectFirst) {
      a = SecondsOf(subject);
      b = SecondsOf(baseline);
    } else {
      b = SecondsOf(baseline);
      a = SecondsOf(subject);
    }
    subjectFirst = !subjectFirst;
    state.SetIterationTime(a);
    subjectTimes.push_back(a);
    baselineTimes.push_back(b);
  }
  const double s = Median(subjectTimes);
  const double b = Median(baselineTimes);
  state.counters["ratio"] = b > 0 ? s / b : 0;
  state.counters["goal"] = goal;
  state.counters["subject_us"] = s * 1e6;
  state.counters["baseline_us"] = b * 1e6;
}

/// As RunPaired for a routine with a fixed budget instead of a baseline:
/// "ratio" is the median time over `budgetSeconds`, to stay below 1.
template <class Subject>
void RunAgainstBudget(benchmark::State& state, double budgetSeconds, Subject&& subject) {
  std::vector<double> times;
  for (auto _ : state) {
    const double a = SecondsOf(subject);
    state.SetIterationTime(a);
    times.push_back(a);
  }
  const double s = Median(times);
  state.counters["ratio"] = s / budgetSeconds;
  state.counters["goal"] = 1;
  state.counters["subject_us"] = s * 1e6;
}

}  // namespace bench
