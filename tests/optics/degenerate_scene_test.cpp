// A run through a scene read from a file in which every instrument is
// degenerate: lights, lenses and mirrors whose two points coincide,
// quadrates and triangles without area, arcs of radius 0 or running from a
// start angle above their end angle, a lens of focal length 0. Rays aimed
// through them must end, by the step cap at worst, without a crash.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fake_shell.h"
#include "optics/run_control.h"
#include "project/project_file.h"
#include "project_probe.h"
#include "recording_canvas.h"
#include "render/run_drawing.h"
#include "scene/workbench.h"

namespace {

/// One line per value, as a user's editor would leave it (LF line ends).
std::string DegenerateProject() {
  const std::vector<std::string> lines = {
      "Lumivex V1.0 Quorvel",
      // Counts: lights, quadrates, triangles, 0, 0, converging and diverging
      // lenses, convex and concave mirrors, plane mirrors, lines, remarks.
      "4",
      "2",
      "2",
      "0",
      "0",
      "2",
      "1",
      "1",
      "2",
      "1",
      "1",
      "1",
      "0",
      "0",
      "1",  // origin and scale
      // Lights: a point light; three aimed through the point (300, 300) where
      // the degenerate instruments sit, the last starting on it.
      "200",
      "200",
      "200",
      "200",
      "1",
      "255",
      "255",
      "0",  //
      "100",
      "300",
      "150",
      "300",
      "1",
      "255",
      "255",
      "0",  //
      "300",
      "100",
      "300",
      "150",
      "1",
      "255",
      "255",
      "0",  //
      "250",
      "300",
      "300",
      "300",
      "1",
      "255",
      "255",
      "0",  //
      // Quadrates: a point, and one of zero width.
      "300",
      "300",
      "300",
      "300",
      "1.5",
      "0",
      "0",
      "255",  //
      "400",
      "250",
      "400",
      "350",
      "1.5",
      "0",
      "0",
      "255",  //
      // Triangles: a point, and three collinear corners on the rays' line.
      "300",
      "300",
      "300",
      "300",
      "300",
      "300",
      "1.5",
      "0",
      "255",
      "0",  //
      "320",
      "300",
      "340",
      "300",
      "360",
      "300",
      "1.5",
      "0",
      "255",
      "0",  //
      // Converging lenses: a point, and one of focal length 0.
      "300",
      "300",
      "300",
      "300",
      "100",
      "255",
      "255",
      "255",  //
      "500",
      "200",
      "500",
      "400",
      "0",
      "255",
      "255",
      "255",  //
      // Diverging lens: a point of focal length 0.
      "300",
      "300",
      "300",
      "300",
      "0",
      "255",
      "255",
      "255",  //
      // Convex mirror of radius 0.
      "300",
      "300",
      "300",
      "300",
      "300",
      "300",
      "0",
      "3",
      "0",
      "200",
      "200",
      "200",  //
      // Concave mirrors: start angle above end angle, and start equal to end.
      "600",
      "300",
      "567.3178",
      "337.8401",
      "627.0151",
      "257.9264",
      "4",
      "1",
      "50",  //
      "200",
      "200",
      "200",  //
      "700",
      "300",
      "679.1927",
      "254.5351",
      "679.1927",
      "254.5351",
      "2",
      "2",
      "50",  //
      "200",
      "200",
      "200",  //
      // Plane mirror whose ends coincide.
      "300",
      "300",
      "300",
      "300",
      "255",
      "0",
      "0",  //
      // A line of no length and a remark with empty text and font.
      "10",
      "10",
      "10",
      "10",
      "255",
      "255",
      "255",  //
      "0",
      "0",
      "0",
      "0",
      "",
      "0",
      "",
      "255",
      "255",
      "255",  //
      "degenerate",
  };
  std::string bytes;
  for (const std::string& l : lines) bytes += l + "\n";
  return bytes;
}

/// How each ray of a run ended.
class EndWatch : public optics::RunObserver {
 public:
  void RayLaunched(int32_t, const scene::TRayRec&) override {}
  void RayHit(int32_t, const optics::Hit&, const scene::TSegmentRec&,
              const scene::TRayRec&) override {}
  void RayEnded(int32_t, optics::RayEnd end) override { ends.push_back(end); }
  std::vector<optics::RayEnd> ends;
};

class DegenerateScene : public ::testing::Test {
 protected:
  void SetUp() override {
    wb.scene = testing_support::StartScene();
    scene::ClearQj(wb.scene);
    const project::ReadResult r = project::ReadProject(DegenerateProject(), wb.scene);
    ASSERT_TRUE(r.Ok) << r.Message;
    ASSERT_EQ(scene::InstrumentCount(wb.scene), 17);
  }

  void Run() {
    optics::RunOptions options;
    options.Observer = &watch;
    render::RunOnCanvas(wb, canvas, shell, options);
  }

  void ExpectEveryRayEnded() {
    ASSERT_EQ(watch.ends.size(), 4u);
    for (optics::RayEnd end : watch.ends) EXPECT_NE(end, optics::RayEnd::Stopped);
    EXPECT_FALSE(wb.run.Running);
  }

  scene::Workbench wb;
  testing_support::RecordingCanvas canvas;
  testing_support::FakeShell shell;
  EndWatch watch;
};

TEST_F(DegenerateScene, FastRunEndsEveryRay) {
  shell.slowDown = false;
  Run();
  ExpectEveryRayEnded();
  EXPECT_EQ(shell.processCalls, 0);
}

// A slow run that will not wait (SlowDelay 0) is bounded like a fast run.
TEST_F(DegenerateScene, SlowRunWithoutDelayEndsEveryRay) {
  shell.slowDown = true;
  wb.scene.SlowDelay = 0;
  Run();
  ExpectEveryRayEnded();
}

TEST_F(DegenerateScene, TablesAndRunKeepTheirShape) {
  EXPECT_EQ(testing_support::RunProbeOn(DegenerateProject()), "");
}

}  // namespace
