// The trace's JSON: field order, null angles for absorbed rays, and floats
// written as the shortest text that reads back to the same float.
#include "optics/run_trace.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "optics_bench.h"

namespace {

using namespace optics;
using optics_test::Bench;

TEST(JsonFloat, ShortestRoundTrip) {
  EXPECT_EQ(JsonFloat(0.1f), "0.1");
  EXPECT_EQ(JsonFloat(100.0f), "100");
  EXPECT_EQ(JsonFloat(-0.5f), "-0.5");
  EXPECT_EQ(JsonFloat(1.5707964f), "1.5707964");
  EXPECT_EQ(JsonFloat(1e20f), "1e+20");
  EXPECT_EQ(JsonFloat(std::nanf("")), "null");
  EXPECT_EQ(JsonFloat(INFINITY), "null");
  for (float v : {1.29999995f, 6.2831855f, 1e-7f, 123456.789f, -3.4e38f}) {
    EXPECT_EQ(std::strtof(JsonFloat(v).c_str(), nullptr), v) << JsonFloat(v);
  }
}

TEST(TraceWriter, FieldsInOrder) {
  Bench b;
  b.Light(0, 100, 10, 100);
  b.Light(0, 300, 10, 310);
  b.PlaneMirror(200, 150, 200, 50);  // back side: absorbs the first ray
  TraceWriter trace(b.wb);
  RunOptions options;
  options.Observer = &trace;
  optics::Run(b.wb, b.pieces, b.shell, options);
  EXPECT_EQ(trace.Json(),
            "{\"segments\": 1, \"rays\": ["
            "{\"light\": 0, \"start\": [10, -100], \"angle\": 0, \"medium\": -1, \"hits\": ["
            "{\"segment\": 0, \"kind\": 10, \"index\": 0, \"point\": [200, -100], \"angle\": null, "
            "\"medium\": -1}], \"end\": \"absorbed\"}, "
            "{\"light\": 1, \"start\": [10, -310], \"angle\": 5.497787, \"medium\": -1, "
            "\"hits\": [], \"end\": \"free\"}]}\n");
}

/// What a writer streamed into a temporary file.
std::string Streamed(Bench& b, int32_t stepCap, bool& finished) {
  std::FILE* file = std::tmpfile();
  EXPECT_NE(file, nullptr);
  if (!file) return {};
  TraceWriter trace(b.wb, file);
  RunOptions options;
  options.StepCap = stepCap;
  options.Observer = &trace;
  optics::Run(b.wb, b.pieces, b.shell, options);
  finished = trace.Finish();
  std::string text;
  std::rewind(file);
  char buffer[4096];
  for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, file)) > 0;) text.append(buffer, n);
  std::fclose(file);
  return text;
}

// The text written while the run goes, in pieces, is the text kept in memory:
// two trapped rays, each far more than one piece long, and one free ray.
TEST(TraceWriter, StreamsTheSameTextAsItKeeps) {
  Bench b;
  b.Light(300, 300, 310, 300);
  b.Light(300, 350, 310, 350);
  b.Light(300, 700, 290, 700);
  b.PlaneMirror(100, 500, 100, 100);
  b.PlaneMirror(700, 100, 700, 500);
  bool finished = false;
  const std::string streamed = Streamed(b, 5000, finished);
  EXPECT_TRUE(finished);
  TraceWriter kept(b.wb);
  RunOptions options;
  options.StepCap = 5000;
  options.Observer = &kept;
  optics::Run(b.wb, b.pieces, b.shell, options);
  EXPECT_GT(streamed.size(), 500000u);
  EXPECT_EQ(streamed, kept.Json());
  EXPECT_TRUE(kept.Finish());
  EXPECT_EQ(kept.Json(), streamed) << "Finish ends the kept text once";
}

TEST(TraceWriter, ReportsAStreamThatCannotBeWritten) {
  std::FILE* full = std::fopen("/dev/full", "w");
  if (!full) GTEST_SKIP() << "no /dev/full";
  Bench b;
  b.Light(0, 100, 10, 100);
  TraceWriter trace(b.wb, full);
  RunOptions options;
  options.Observer = &trace;
  optics::Run(b.wb, b.pieces, b.shell, options);
  EXPECT_FALSE(trace.Finish());
  std::fclose(full);
}

}  // namespace
