// The trace's JSON: field order, null angles for absorbed rays, and floats
// written as the shortest text that reads back to the same float.
#include "optics/run_trace.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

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
  SpeedButton8Click(b.wb, b.canvas, b.shell, options);
  EXPECT_EQ(trace.Json(),
            "{\"segments\": 1, \"rays\": ["
            "{\"light\": 0, \"start\": [10, -100], \"angle\": 0, \"medium\": -1, \"hits\": ["
            "{\"segment\": 0, \"kind\": 10, \"index\": 0, \"point\": [200, -100], \"angle\": null, "
            "\"medium\": -1}], \"end\": \"absorbed\"}, "
            "{\"light\": 1, \"start\": [10, -310], \"angle\": 5.497787, \"medium\": -1, "
            "\"hits\": [], \"end\": \"free\"}]}\n");
}

}  // namespace
