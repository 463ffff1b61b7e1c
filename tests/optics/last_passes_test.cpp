// The last passes of a run's rays: the images found from them are the images
// found from every hit, and a ray bouncing for long keeps one hit per
// instrument. The scenes have the origin at (400, 300).
#include "optics/last_passes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "optics_bench.h"

namespace {

using namespace optics;
using namespace geometry;
using optics_test::Bench;

struct Centred : Bench {
  Centred() {
    wb.scene.OriginX = 400;
    wb.scene.OriginY = 300;
  }
  /// n lights from the surface point (x, y), spread over `degrees` about the
  /// direction `middle` (degrees, counter-clockwise on the screen).
  void Fan(float x, float y, int n, double degrees, double middle = 0) {
    for (int j = 0; j < n; ++j) {
      const double a = (middle + (static_cast<double>(j) / (n - 1) - 0.5) * degrees) * kPi / 180;
      Light(x, y, static_cast<float>(x + 20 * std::cos(a)),
            static_cast<float>(y - 20 * std::sin(a)));
    }
  }
  /// n lights heading right from x, at surface heights y0, y0 + step, ...
  void Beam(float x, float y0, float step, int n) {
    for (int j = 0; j < n; ++j) Light(x, y0 + j * step, x + 40, y0 + j * step);
  }
};

struct PassCase {
  const char* name;
  std::function<void(Centred&)> build;
  bool hasImage;
  int32_t cap = kFastRunStepCap;
};

void PrintTo(const PassCase& c, std::ostream* os) {
  *os << c.name;
}

class LastPassesScenes : public ::testing::TestWithParam<PassCase> {};

// Catches kept passes that lose or reorder what the images read: the last
// instrument all rays passed, and where each ray left it.
TEST_P(LastPassesScenes, FindTheImagesOfEveryHit) {
  const PassCase& c = GetParam();
  Centred b;
  c.build(b);
  LeavingRays every;
  LastPasses last;
  ObserverPair both(every, &last);
  RunOptions options;
  options.StepCap = c.cap;
  options.Observer = &both;
  optics::Run(b.wb, b.pieces, b.shell, options);

  ASSERT_EQ(last.Complete(b.wb.sim.RayCount), every.Complete(b.wb.sim.RayCount));
  ASSERT_TRUE(every.Complete(b.wb.sim.RayCount));
  const std::vector<RayImage> expected = FindImages(b.wb.scene, every.Paths());
  const std::vector<RayImage> found = FindImages(b.wb.scene, last.Paths());
  EXPECT_EQ(!expected.empty(), c.hasImage);
  ASSERT_EQ(found.size(), expected.size());
  for (size_t i = 0; i < found.size(); ++i) {
    EXPECT_EQ(found[i].Light, expected[i].Light) << i;
    EXPECT_EQ(found[i].X, expected[i].X) << i;
    EXPECT_EQ(found[i].Y, expected[i].Y) << i;
    EXPECT_EQ(found[i].Kind, expected[i].Kind) << i;
    EXPECT_EQ(found[i].Spread, expected[i].Spread) << i;
  }
}

const PassCase kCases[] = {
    {"lens_real_image",
     [](Centred& b) {
       b.Lens(true, 400, 200, 400, 400, 100);
       b.Fan(150, 300, 5, 30);
     },
     true},
    {"concave_mirror_beam",
     [](Centred& b) {
       b.SphereMirror(false, 200, 300, 400, -0.5f, 0.5f);
       b.Beam(60, 290, 5, 5);
     },
     true},
    {"plane_mirror_virtual_image",
     [](Centred& b) {
       b.PlaneMirror(400, 100, 400, 500);
       b.Fan(300, 270, 5, 30);
     },
     true},
    {"lens_then_mirror",
     [](Centred& b) {
       b.Lens(true, 400, 200, 400, 400, 100);
       b.PlaneMirror(500, 250, 600, 350);
       b.Fan(150, 300, 5, 30);
     },
     true},
    {"block_then_lens",
     [](Centred& b) {
       b.Quadrate(250, 200, 330, 400, 1.5f);
       b.Lens(true, 400, 150, 400, 450, 120);
       b.Fan(150, 300, 4, 20);
     },
     true},
    {"some_rays_absorbed_after_the_lens",
     [](Centred& b) {
       b.Lens(true, 400, 200, 400, 400, 100);
       b.PlaneMirror(450, 330, 450, 300);  // its back faces the lens
       b.Fan(150, 300, 5, 30);
     },
     true},
    {"beam_trapped_between_mirrors",
     [](Centred& b) {
       b.PlaneMirror(100, 500, 100, 100);
       b.PlaneMirror(700, 100, 700, 500);
       b.Beam(300, 280, 10, 4);
     },
     false, 500},
};

INSTANTIATE_TEST_SUITE_P(Scenes, LastPassesScenes, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LastPasses, ARayBouncingLongKeepsOneHitPerInstrument) {
  Centred b;
  b.PlaneMirror(100, 500, 100, 100);
  b.PlaneMirror(700, 100, 700, 500);
  b.Light(300, 300, 310, 300);
  LastPasses last;
  RunOptions options;
  options.StepCap = 10000;
  options.Observer = &last;
  optics::Run(b.wb, b.pieces, b.shell, options);
  ASSERT_TRUE(last.Complete(1));
  const std::vector<LightPath> paths = last.Paths();
  ASSERT_EQ(paths.size(), 1u);
  EXPECT_TRUE(paths[0].Ended);
  ASSERT_EQ(paths[0].Hits.size(), 2u);
  // The left mirror was passed last: the cap fell on an even step.
  EXPECT_EQ(paths[0].Hits[0].Index, 1);
  EXPECT_EQ(paths[0].Hits[1].Index, 0);
  EXPECT_EQ(paths[0].Hits[1].Kind, scene::tlPlaneMirror);
}

TEST(LastPasses, AStoppedPassIsNotComplete) {
  LastPasses last;
  scene::TRayRec ray;
  last.RayLaunched(0, ray);
  last.RayEnded(0, RayEnd::Free);
  last.RayLaunched(1, ray);
  EXPECT_TRUE(last.Complete(1));
  EXPECT_FALSE(last.Complete(2)) << "ray 1 has not ended";
  last.RayEnded(1, RayEnd::Stopped);
  EXPECT_FALSE(last.Complete(1));
  last.RayLaunched(0, ray);  // a fresh pass
  last.RayEnded(0, RayEnd::Limit);
  EXPECT_TRUE(last.Complete(1));
}

}  // namespace
