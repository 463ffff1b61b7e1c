// Run, Stop and Pause with a scripted shell whose passes of message
// processing act as the user during the slow run's wait.
#include "optics/run_control.h"

#include <gtest/gtest.h>

#include "optics_bench.h"

namespace {

using namespace optics;
using optics_test::Bench;

/// Two lights, each reflected once by a head-on mirror and then flying free:
/// every ray waits once (at its mirror hit) in a slow run.
struct SlowBench : Bench {
  explicit SlowBench(int32_t delay) {
    shell.slowDown = true;
    wb.scene.SlowDelay = delay;
    Light(0, 100, 10, 100);
    Light(0, 120, 10, 120);
    PlaneMirror(200, 50, 200, 150);
  }
  bool FirstRayReflected() const { return wb.sim.Rays[0].X == 200; }
};

TEST(Run, WithoutLightsStillPreparesTheRun) {
  Bench b;
  b.wb.scene.Tool = scene::tlQuadrate;
  b.wb.scene.RunState = scene::RunMode::StopRequested;
  b.PlaneMirror(200, 50, 200, 150);
  b.Run();
  EXPECT_EQ(b.wb.sim.RayCount, 0);
  EXPECT_EQ(b.wb.sim.SegmentCount, 1);
  EXPECT_EQ(b.wb.scene.Tool, scene::tlSelect);
  EXPECT_EQ(b.shell.arrowPresses, 1);
  EXPECT_EQ(b.wb.scene.RunState, scene::RunMode::Running);
  EXPECT_TRUE(b.canvas.calls.empty());
  EXPECT_FALSE(b.wb.run.Running);
}

TEST(Run, WithTheRaysHiddenDrawsAndRecordsNothingAndNeverWaits) {
  // Catches a lesson's hidden ray reaching the surface, the ray table or the slow run's pace.
  SlowBench b(5);
  b.wb.scene.Tool = scene::tlQuadrate;
  optics::RunOptions options;
  options.Observer = &b.trace;
  options.RaysHidden = true;
  optics::Run(b.wb, b.pieces, b.shell, options);
  EXPECT_TRUE(b.canvas.calls.empty());
  EXPECT_TRUE(b.trace.rays.empty());
  EXPECT_EQ(b.shell.processCalls, 0);
  EXPECT_EQ(b.wb.sim.RayCount, 0);
  EXPECT_EQ(b.wb.sim.SegmentCount, 1);
  EXPECT_EQ(b.wb.scene.Tool, scene::tlSelect);
  EXPECT_EQ(b.shell.arrowPresses, 1);
  // The same bench shown: its two rays are drawn.
  b.Run();
  EXPECT_EQ(b.trace.rays.size(), 2u);
  EXPECT_FALSE(b.canvas.calls.empty());
}

TEST(Run, StopDuringTheWaitEndsTheWholeRun) {
  SlowBench b(5);
  b.shell.onProcess = [&](int pass) {
    if (pass == 2) Stop(b.wb);
  };
  b.Run();
  EXPECT_EQ(b.shell.processCalls, 2);
  EXPECT_FALSE(b.FirstRayReflected()) << "the interaction at that hit does not happen";
  ASSERT_EQ(b.trace.rays.size(), 1u) << "the second light is not traced";
  EXPECT_EQ(b.trace.rays[0].end, RayEnd::Stopped);
  EXPECT_FALSE(b.wb.run.Running);
}

TEST(Run, PauseHoldsTheWaitUntilStop) {
  SlowBench b(5);
  b.shell.onProcess = [&](int pass) {
    if (pass == 1) TogglePause(b.wb, true);
    if (pass == 4) Stop(b.wb);
  };
  b.Run();
  // Pass 1 pauses, passes 2..4 hold, the stop is seen after pass 5.
  EXPECT_EQ(b.shell.processCalls, 5);
  EXPECT_EQ(b.shell.refreshCalls, 1);
  EXPECT_FALSE(b.FirstRayReflected());
  EXPECT_EQ(b.trace.rays.back().end, RayEnd::Stopped);
}

TEST(Run, PauseReleasedGoesOn) {
  SlowBench b(2);
  b.shell.onProcess = [&](int pass) {
    if (pass == 1) TogglePause(b.wb, true);
    if (pass == 3) TogglePause(b.wb, false);
  };
  b.Run();
  ASSERT_EQ(b.trace.rays.size(), 2u);
  EXPECT_EQ(b.trace.rays[1].end, RayEnd::Free);
  EXPECT_EQ(b.shell.processCalls, 3 + 1 + 2);
}

TEST(Run, StopDuringAPauseInTheLastPassTakesEffectAtTheNextWait) {
  SlowBench b(2);
  b.shell.onProcess = [&](int pass) {
    if (pass == 2) TogglePause(b.wb, true);
    if (pass == 3) Stop(b.wb);
  };
  b.Run();
  EXPECT_TRUE(b.FirstRayReflected()) << "the interaction at that hit still happens";
  ASSERT_EQ(b.trace.rays.size(), 2u);
  EXPECT_EQ(b.trace.rays[0].end, RayEnd::Free);
  EXPECT_EQ(b.trace.rays[1].end, RayEnd::Stopped) << "stopped at the second ray's wait";
  EXPECT_EQ(b.shell.processCalls, 4);
}

TEST(Run, StopInTheLastWaitLetsTheRunComplete) {
  Bench b;
  b.shell.slowDown = true;
  b.wb.scene.SlowDelay = 1;
  b.Light(0, 100, 10, 100);
  b.PlaneMirror(200, 50, 200, 150);
  b.shell.onProcess = [&](int pass) {
    if (pass == 1) TogglePause(b.wb, true);
    if (pass == 2) Stop(b.wb);
  };
  b.Run();
  EXPECT_EQ(b.trace.rays.at(0).end, RayEnd::Free);
  EXPECT_EQ(b.wb.scene.RunState, scene::RunMode::StopRequested)
      << "Run does not reset RunState at its end";
}

TEST(Run, SecondRunDuringTheWaitStartsAfresh) {
  SlowBench b(3);
  b.shell.onProcess = [&](int pass) {
    if (pass == 1) {
      optics::Run(b.wb, b.pieces, b.shell);
      EXPECT_TRUE(b.wb.run.Running);
    }
  };
  b.Run();
  // The first run unwinds at its first wait; the fresh one traces both lights.
  ASSERT_EQ(b.trace.rays.size(), 3u);
  EXPECT_EQ(b.trace.rays[0].end, RayEnd::Stopped);
  EXPECT_EQ(b.trace.rays[1].end, RayEnd::Free);
  EXPECT_EQ(b.trace.rays[2].end, RayEnd::Free);
  EXPECT_EQ(b.shell.arrowPresses, 2);
  EXPECT_FALSE(b.wb.run.Running);
  EXPECT_FALSE(b.wb.run.RestartRequested);
  EXPECT_EQ(b.wb.scene.RunState, scene::RunMode::Running);
}

TEST(Run, StopAfterASecondRunDropsTheFreshStart) {
  SlowBench b(3);
  b.shell.onProcess = [&](int pass) {
    if (pass == 1) {
      optics::Run(b.wb, b.pieces, b.shell);
      Stop(b.wb);
    }
  };
  b.Run();
  EXPECT_EQ(b.trace.rays.size(), 1u);
  EXPECT_EQ(b.shell.arrowPresses, 1);
}

TEST(Run, EditDuringTheWaitEndsTheRunBeforeAnythingIsRead) {
  // The mirror that was hit is deleted during the wait, and the lights with it.
  SlowBench b(3);
  size_t drawnAtEdit = 0;
  b.shell.onProcess = [&](int pass) {
    if (pass == 2) {
      EndRunForChange(b.wb);
      b.wb.scene.PlaneMirrors.Count = 0;
      b.wb.scene.Lights.Count = 0;
      drawnAtEdit = b.canvas.calls.size();
    }
  };
  b.Run();
  EXPECT_EQ(b.shell.processCalls, 2);
  EXPECT_EQ(b.shell.refreshCalls, 1);
  EXPECT_EQ(b.canvas.calls.size(), drawnAtEdit) << "nothing drawn after the change";
  EXPECT_FALSE(b.FirstRayReflected());
  EXPECT_FALSE(b.wb.run.Running);
  EXPECT_FALSE(b.wb.run.EndRequested);
}

TEST(Run, EditDuringAPauseEndsTheRunAtOnce) {
  SlowBench b(3);
  b.shell.onProcess = [&](int pass) {
    if (pass == 1) TogglePause(b.wb, true);
    if (pass == 3) EndRunForChange(b.wb);
  };
  b.Run();
  EXPECT_EQ(b.shell.processCalls, 3);
  EXPECT_EQ(b.shell.refreshCalls, 0);
  EXPECT_FALSE(b.FirstRayReflected());
}

TEST(Run, FastRunIgnoresStopAndPause) {
  Bench b;
  b.Light(0, 100, 10, 100);
  b.PlaneMirror(200, 50, 200, 150);
  TogglePause(b.wb, true);
  EXPECT_EQ(b.wb.scene.RunState, scene::RunMode::Paused);
  b.Run();
  EXPECT_EQ(b.wb.scene.RunState, scene::RunMode::Running) << "a run starts unpaused";
  EXPECT_EQ(b.shell.processCalls, 0);
  EXPECT_EQ(b.trace.rays.at(0).end, RayEnd::Free);
}

TEST(Run, EndRunForChangeWhileIdleChangesNothing) {
  Bench b;
  b.wb.scene.RunState = scene::RunMode::Paused;
  EndRunForChange(b.wb);
  EXPECT_EQ(b.wb.scene.RunState, scene::RunMode::Paused);
  EXPECT_FALSE(b.wb.run.EndRequested);
}

TEST(Run, SlowRunWithAWaitHasNoStepCap) {
  // A ray trapped by total reflection in slow mode goes on until stopped.
  Bench b;
  b.shell.slowDown = true;
  b.wb.scene.SlowDelay = 1;
  b.Quadrate(100, 100, 300, 300, 3.0f);
  b.Light(140, 210, 150, 200);
  b.shell.onProcess = [&](int pass) {
    if (pass == 25) Stop(b.wb);
  };
  b.Run(5);
  EXPECT_EQ(b.trace.rays.at(0).hits.size(), 24u);
  EXPECT_EQ(b.trace.rays[0].end, RayEnd::Stopped);
}

}  // namespace
