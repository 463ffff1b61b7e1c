// The example experiments under examples/: every one opens as the window opens
// it, runs as a fast run without a ray reaching the step cap, and paints on the
// QImage canvas; and each one still shows the effect its introduction promises.
#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/qt_canvas.h"
#include "fake_shell.h"
#include "optics/run_control.h"
#include "platform/file_io.h"
#include "project/project_file.h"
#include "render/redraw.h"
#include "render/run_drawing.h"
#include "scene/workbench.h"

namespace {

namespace fs = std::filesystem;

constexpr double kPi = 3.141592653589793;

// Tolerances in pixels (Scale 1) for lines that should pass through a point.
constexpr double kLensTolerance = 1.0;    // the ideal lens images exactly, up to float rounding
constexpr double kMirrorTolerance = 5.0;  // spherical aberration of the outer rays
constexpr double kAngleTolerance = 1e-4;  // radians, for directions kept by plane mirrors

struct Hit {
  int32_t Kind = 0;
  scene::TSegmentRec Segment;
  float X = 0, Y = 0;    // experiment coordinates
  float AngleAfter = 0;  // direction leaving the hit
  int32_t MediumAfter = -1;
  bool Absorbed = false;
};

struct RayPath {
  scene::TRayRec Launch;
  std::vector<Hit> Hits;
  optics::RayEnd End = optics::RayEnd::Free;
};

class PathRecorder : public optics::RunObserver {
 public:
  void RayLaunched(int32_t i, const scene::TRayRec& ray) override {
    paths.resize(std::max<size_t>(paths.size(), static_cast<size_t>(i) + 1));
    paths[i].Launch = ray;
  }
  void RayHit(int32_t i, const optics::Hit& hit, const scene::TSegmentRec& segment,
              const scene::TRayRec& ray) override {
    paths[i].Hits.push_back(
        {segment.Kind, segment, hit.X, hit.Y, ray.Angle, ray.Medium, hit.Absorbed()});
  }
  void RayEnded(int32_t i, optics::RayEnd end) override { paths[i].End = end; }

  std::vector<RayPath> paths;
};

fs::path ExamplesDir() {
  const char* source = std::getenv("LUMIVEX_SOURCE_DIR");
  return source ? fs::path(source) / "examples" : fs::path();
}

std::vector<fs::path> ExampleFiles() {
  std::vector<fs::path> files;
  const fs::path dir = ExamplesDir();
  std::error_code ec;
  if (dir.empty() || !fs::is_directory(dir, ec)) return files;
  for (const auto& entry : fs::directory_iterator(dir)) {
    if (entry.path().extension() == ".lmx") files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());
  return files;
}

/// The project as the window holds it after Open: a shown window's scene
/// (Scale 1, SlowDelay 100), emptied, then read.
std::unique_ptr<scene::Workbench> Open(const fs::path& file, std::string& problem) {
  auto wb = std::make_unique<scene::Workbench>();
  wb->scene.Scale = 1;
  wb->scene.SlowDelay = 100;
  scene::ClearQj(wb->scene);
  std::string bytes;
  const platform::FileResult read = platform::ReadWholeFile(file.string(), bytes);
  if (!read.Ok) {
    problem = read.Error;
    return nullptr;
  }
  const project::ReadResult result = project::ReadProject(bytes, wb->scene);
  if (!result.Ok) {
    problem = result.Message;
    return nullptr;
  }
  return wb;
}

/// A fast run ("Slow to Run" up) of the whole project, drawn on `canvas`.
std::vector<RayPath> RunFast(scene::Workbench& wb, platform::Canvas& canvas) {
  testing_support::FakeShell shell;
  shell.slowDown = false;
  PathRecorder recorder;
  optics::RunOptions options;
  options.Observer = &recorder;
  render::RunOnCanvas(wb, canvas, shell, options);
  return recorder.paths;
}

/// Opens examples/<name>.lmx and runs it; fails the test when it cannot.
struct Example {
  std::unique_ptr<scene::Workbench> wb;
  std::vector<RayPath> paths;
  const scene::Scene& s() const { return wb->scene; }
};

Example Load(const std::string& name) {
  Example e;
  std::string problem;
  e.wb = Open(ExamplesDir() / (name + ".lmx"), problem);
  EXPECT_NE(e.wb, nullptr) << name << ": " << problem;
  if (!e.wb) return e;
  app::QtCanvas canvas;
  e.paths = RunFast(*e.wb, canvas);
  return e;
}

double ExpX(const scene::Scene& s, double x) {
  return scene::ToExperimentX(s, x);
}
double ExpY(const scene::Scene& s, double y) {
  return scene::ToExperimentY(s, y);
}

/// Distance of the point (px, py) from the whole line through (x, y) at angle a
/// (experiment coordinates, y up).
double LineDistance(double x, double y, double a, double px, double py) {
  return std::fabs((px - x) * std::sin(a) - (py - y) * std::cos(a));
}

/// The signed difference b - a brought into (-pi, pi].
double AngleBetween(double a, double b) {
  double d = std::fmod(b - a, 2 * kPi);
  if (d <= -kPi) d += 2 * kPi;
  if (d > kPi) d -= 2 * kPi;
  return d;
}

int ChangedPixels(const QImage& before, const QImage& after) {
  int n = 0;
  for (int y = 0; y < before.height(); ++y) {
    for (int x = 0; x < before.width(); ++x) n += before.pixel(x, y) != after.pixel(x, y);
  }
  return n;
}

int CountColour(const QImage& image, QRgb colour) {
  int n = 0;
  for (int y = 0; y < image.height(); ++y) {
    const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    for (int x = 0; x < image.width(); ++x) n += (row[x] & 0xFFFFFF) == (colour & 0xFFFFFF);
  }
  return n;
}

/// A spherical mirror's focal point: half the radius from the centre, towards
/// the middle of the arc (surface pixels).
void FocalPoint(const scene::TSphereMirrorRec& m, double& fx, double& fy) {
  const double mid = (static_cast<double>(m.StartAngle) + m.EndAngle) / 2;
  fx = m.CenterX + m.Radius / 2.0 * std::cos(mid);
  fy = m.CenterY - m.Radius / 2.0 * std::sin(mid);
}

TEST(Examples, EveryExampleOpensRunsAndPaints) {
  ASSERT_NE(std::getenv("LUMIVEX_SOURCE_DIR"), nullptr) << "CTest sets LUMIVEX_SOURCE_DIR";
  const std::vector<fs::path> files = ExampleFiles();
  ASSERT_GE(files.size(), 6u) << "in " << ExamplesDir();
  for (const fs::path& file : files) {
    SCOPED_TRACE(file.filename().string());
    std::string problem;
    auto wb = Open(file, problem);
    ASSERT_NE(wb, nullptr) << problem;
    const scene::Scene& s = wb->scene;
    EXPECT_GT(s.Intro.size(), 40u) << "an introduction that says what to look at";
    EXPECT_EQ(s.Scale, 1);
    ASSERT_GT(s.Lights.Count + s.PointSources.Count, 0);
    // One ray per light (one per wavelength of white light), then the rays
    // of each point source.
    int32_t rays = 0;
    for (int32_t i = 0; i < s.Lights.Count; ++i) {
      rays += scene::WavelengthCount(s.Lights.Items[i].Spectrum);
    }
    for (int32_t j = 0; j < s.PointSources.Count; ++j) {
      rays += scene::SourceRayCount(s.PointSources.Items[j]) *
              scene::WavelengthCount(s.PointSources.Items[j].Spectrum);
    }

    app::QtCanvas canvas;
    render::ReDraw(s, canvas);
    // The last source (a light, or a point source where there are no lights)
    // is painted last, over any that shares its place, and its ray is drawn
    // last.
    // Its lamp is drawn white for white light, in its colour for one
    // wavelength, in the record's colour for RGB light.
    const auto lampOf = [](const auto& source) {
      const platform::TColor c =
          scene::LampColor(source.Spectrum, platform::RGB(source.Red, source.Green, source.Blue));
      return qRgb(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
    };
    const QRgb lastRay = s.PointSources.Count > 0
                             ? lampOf(s.PointSources.Items[s.PointSources.Count - 1])
                             : lampOf(s.Lights.Items[s.Lights.Count - 1]);
    EXPECT_GT(CountColour(canvas.Image(), lastRay), 0) << "the last source is painted";
    // The rays of wavelengths add up as light, so no one colour is theirs:
    // what the run drew is then the pixels it changed.
    bool light = false;
    for (int32_t i = 0; i < s.Lights.Count; ++i) {
      light = light || s.Lights.Items[i].Spectrum.Mode != scene::ColorMode::Rgb;
    }
    for (int32_t j = 0; j < s.PointSources.Count; ++j) {
      light = light || s.PointSources.Items[j].Spectrum.Mode != scene::ColorMode::Rgb;
    }
    // Partial reflections and beam splitters split rays into parts drawn as
    // faint as the share they carry, and a part sent back the way its light
    // came (a Michelson arm) draws over it: what the run drew is then the
    // pixels it changed too.
    const bool splits = s.Fresnel || s.BeamSplitters.Count > 0;
    light = light || splits;
    const QRgb rayColour = lastRay;
    const QImage picture = canvas.Image().copy();
    const int before = light ? 0 : CountColour(canvas.Image(), rayColour);

    const std::vector<RayPath> paths = RunFast(*wb, canvas);
    // With partial reflections or a beam splitter the parts split off
    // follow, each from a ray before it.
    if (splits) {
      ASSERT_GT(paths.size(), static_cast<size_t>(rays));
    } else {
      ASSERT_EQ(paths.size(), static_cast<size_t>(rays));
    }
    for (size_t i = 0; i < paths.size(); ++i) {
      const bool branch = i >= static_cast<size_t>(rays);
      EXPECT_EQ(branch, paths[i].Launch.ParentRay >= 0) << "ray " << i;
      if (branch) {
        EXPECT_LT(paths[i].Launch.ParentRay, static_cast<int32_t>(i)) << "ray " << i;
        // A part reflected off a face may leave without meeting anything
        // again, a faint one ends below the experiment's threshold, and one
        // split off at a beam splitter may end at a screen.
        const bool atAStop =
            paths[i].End == optics::RayEnd::Absorbed && !paths[i].Hits.empty() &&
            scene::FactsOf(paths[i].Hits.back().Kind) != nullptr &&
            scene::FactsOf(paths[i].Hits.back().Kind)->optics == scene::Optics::Absorber;
        EXPECT_TRUE(paths[i].End == optics::RayEnd::Free ||
                    paths[i].End == optics::RayEnd::Dropped || atAStop)
            << "ray " << i;
        continue;
      }
      EXPECT_FALSE(paths[i].Hits.empty()) << "ray " << i << " meets an instrument";
      // A ray leaves the scene, unless a screen or an aperture takes it.
      const bool absorbedByAStop =
          paths[i].End == optics::RayEnd::Absorbed && !paths[i].Hits.empty() &&
          scene::FactsOf(paths[i].Hits.back().Kind) != nullptr &&
          scene::FactsOf(paths[i].Hits.back().Kind)->optics == scene::Optics::Absorber;
      EXPECT_TRUE(paths[i].End == optics::RayEnd::Free || absorbedByAStop)
          << "ray " << i << " leaves the scene";
    }
    const int drawn =
        light ? ChangedPixels(picture, canvas.Image()) : CountColour(canvas.Image(), rayColour);
    EXPECT_GT(drawn, before + 200) << "the run drew the rays";
  }
}

TEST(Examples, PrismSendsTheThreeColoursOutInThreeDirections) {
  const Example e = Load("prism-dispersion");
  ASSERT_TRUE(e.wb);
  ASSERT_EQ(e.paths.size(), 3u);
  std::vector<std::pair<float, double>> deviations;  // index multiple, deviation
  for (const RayPath& p : e.paths) {
    ASSERT_EQ(p.Hits.size(), 2u) << "in through one face, out through another";
    for (const Hit& h : p.Hits) EXPECT_EQ(h.Kind, scene::tlTriangle);
    EXPECT_EQ(p.Hits.back().MediumAfter, -1);
    deviations.push_back({p.Launch.IndexMultiple,
                          std::fabs(AngleBetween(p.Launch.Angle, p.Hits.back().AngleAfter))});
  }
  std::sort(deviations.begin(), deviations.end());
  EXPECT_FLOAT_EQ(deviations[0].first, 1.0f);
  EXPECT_FLOAT_EQ(deviations[1].first, 1.02f);
  EXPECT_FLOAT_EQ(deviations[2].first, 1.04f);
  // A larger index bends more; two percent of index is worth about 2.5 degrees.
  EXPECT_GT(deviations[1].second, deviations[0].second + 0.02);
  EXPECT_GT(deviations[2].second, deviations[1].second + 0.02);
}

TEST(Examples, ConvergingLensGathersTheObjectPointsRaysInItsImage) {
  const Example e = Load("converging-lens");
  ASSERT_TRUE(e.wb);
  const scene::Scene& s = e.s();
  ASSERT_EQ(s.ConvergingLenses.Count, 1);
  const scene::TLensRec& lens = s.ConvergingLenses.Items[0];
  ASSERT_EQ(lens.X1, lens.X2) << "the lens law below is for an upright lens";
  const double cx = lens.X1, cy = (static_cast<double>(lens.Y1) + lens.Y2) / 2;
  const double ox = s.Lights.Items[0].X1, oy = s.Lights.Items[0].Y1;
  const double u = cx - ox, f = lens.FocalLength;
  ASSERT_GT(u, f) << "a real image needs the object beyond the focal length";
  const double v = 1 / (1 / f - 1 / u);
  const double ix = ExpX(s, cx + v), iy = ExpY(s, cy + (oy - cy) * (-v / u));

  ASSERT_GE(e.paths.size(), 3u);
  for (size_t i = 0; i < e.paths.size(); ++i) {
    const RayPath& p = e.paths[i];
    EXPECT_EQ(s.Lights.Items[i].X1, ox);
    EXPECT_EQ(s.Lights.Items[i].Y1, oy) << "every light starts at the object point";
    ASSERT_EQ(p.Hits.size(), 1u);
    const Hit& h = p.Hits[0];
    EXPECT_EQ(h.Kind, scene::tlConvergingLens);
    EXPECT_LT(LineDistance(h.X, h.Y, h.AngleAfter, ix, iy), kLensTolerance) << "ray " << i;
    EXPECT_GT(std::cos(h.AngleAfter), 0) << "ray " << i << " goes on towards the image";
  }
}

TEST(Examples, DivergingLensRaysComeFromItsNearFocalPoint) {
  const Example e = Load("diverging-lens");
  ASSERT_TRUE(e.wb);
  const scene::Scene& s = e.s();
  ASSERT_EQ(s.DivergingLenses.Count, 1);
  const scene::TLensRec& lens = s.DivergingLenses.Items[0];
  ASSERT_EQ(lens.X1, lens.X2);
  // The lights shine to the right, so the near focal point lies to the left.
  const double fx = ExpX(s, lens.X1 - lens.FocalLength);
  const double fy = ExpY(s, (static_cast<double>(lens.Y1) + lens.Y2) / 2);
  ASSERT_GE(e.paths.size(), 3u);
  int spread = 0;
  for (const RayPath& p : e.paths) {
    ASSERT_EQ(p.Hits.size(), 1u);
    const Hit& h = p.Hits[0];
    EXPECT_EQ(h.Kind, scene::tlDivergingLens);
    EXPECT_LT(LineDistance(h.X, h.Y, h.AngleAfter, fx, fy), kLensTolerance);
    // Away from the axis: up above it, down below it.
    if (std::fabs(h.Y - fy) > 1) {
      EXPECT_GT(std::sin(h.AngleAfter) * (h.Y - fy), 0);
      ++spread;
    }
  }
  EXPECT_GE(spread, 2);
}

/// Checks that every ray of a spherical mirror example meets the mirror from
/// its reflecting side and that the reflected line passes near the focus.
void ExpectThroughFocus(const Example& e, int32_t kind, const scene::TSphereMirrorRec& m) {
  const scene::Scene& s = e.s();
  double fx = 0, fy = 0;
  FocalPoint(m, fx, fy);
  fx = ExpX(s, fx);
  fy = ExpY(s, fy);
  ASSERT_GE(e.paths.size(), 3u);
  for (size_t i = 0; i < e.paths.size(); ++i) {
    const RayPath& p = e.paths[i];
    ASSERT_EQ(p.Hits.size(), 1u) << "ray " << i;
    const Hit& h = p.Hits[0];
    EXPECT_EQ(h.Kind, kind);
    EXPECT_FALSE(h.Absorbed) << "ray " << i << " meets the reflecting side";
    EXPECT_LT(LineDistance(h.X, h.Y, h.AngleAfter, fx, fy), kMirrorTolerance) << "ray " << i;
    EXPECT_LT(std::cos(h.AngleAfter), 0) << "ray " << i << " is sent back";
  }
}

TEST(Examples, ConcaveMirrorSendsParallelRaysThroughItsFocus) {
  const Example e = Load("concave-mirror");
  ASSERT_TRUE(e.wb);
  ASSERT_EQ(e.s().ConcaveMirrors.Count, 1);
  ExpectThroughFocus(e, scene::tlConcaveMirror, e.s().ConcaveMirrors.Items[0]);
}

TEST(Examples, ConvexMirrorRaysSeemToComeFromItsVirtualFocus) {
  const Example e = Load("convex-mirror");
  ASSERT_TRUE(e.wb);
  ASSERT_EQ(e.s().ConvexMirrors.Count, 1);
  ExpectThroughFocus(e, scene::tlConvexMirror, e.s().ConvexMirrors.Items[0]);
}

TEST(Examples, PeriscopeLowersTheRaysWithoutTurningThem) {
  const Example e = Load("periscope");
  ASSERT_TRUE(e.wb);
  ASSERT_GE(e.paths.size(), 2u);
  std::vector<std::pair<float, float>> heights;  // in, out
  for (const RayPath& p : e.paths) {
    ASSERT_EQ(p.Hits.size(), 2u);
    for (const Hit& h : p.Hits) {
      EXPECT_EQ(h.Kind, scene::tlPlaneMirror);
      EXPECT_FALSE(h.Absorbed) << "both mirrors face the ray";
    }
    EXPECT_NEAR(AngleBetween(p.Launch.Angle, p.Hits.back().AngleAfter), 0, kAngleTolerance);
    EXPECT_LT(p.Hits.back().Y, p.Launch.Y - 200);
    heights.push_back({p.Launch.Y, p.Hits.back().Y});
  }
  std::sort(heights.begin(), heights.end());
  for (size_t i = 1; i < heights.size(); ++i) {
    EXPECT_LT(heights[i - 1].second, heights[i].second) << "the image stays upright";
  }
}

TEST(Examples, GlassBlockGuidesTheRayByTotalReflection) {
  const Example e = Load("total-reflection");
  ASSERT_TRUE(e.wb);
  const scene::Scene& s = e.s();
  ASSERT_EQ(s.Quadrates.Count, 1);
  const scene::TQuadrateRec& q = s.Quadrates.Items[0];
  const double farEnd = ExpX(s, std::max(q.X1, q.X2));
  ASSERT_FALSE(e.paths.empty());
  for (const RayPath& p : e.paths) {
    ASSERT_GE(p.Hits.size(), 2u);
    int bounces = 0;
    for (size_t k = 1; k + 1 < p.Hits.size(); ++k) {
      const Hit& h = p.Hits[k];
      EXPECT_EQ(h.Segment.Y1, h.Segment.Y2) << "between the ends only the long faces";
      EXPECT_NE(h.MediumAfter, -1) << "totally reflected, still inside";
      ++bounces;
    }
    EXPECT_GE(bounces, 3);
    const Hit& out = p.Hits.back();
    EXPECT_NEAR(out.X, farEnd, 0.01) << "the ray leaves through the far end";
    EXPECT_EQ(out.MediumAfter, -1);
  }
}

TEST(Examples, WaterTankBendsEachRayWithTheIndicesOnBothSidesOfEveryFace) {
  const Example e = Load("water-tank");
  ASSERT_TRUE(e.wb);
  const scene::Scene& s = e.s();
  ASSERT_EQ(s.Quadrates.Count, 2);
  const double water = s.Quadrates.Items[0].RefractiveIndex;
  const double glass = s.Quadrates.Items[1].RefractiveIndex;
  ASSERT_FALSE(e.paths.empty());
  for (const RayPath& p : e.paths) {
    // Air, water, glass, water, air: the faces are horizontal, so each sine is
    // the cosine of the direction, and n sin stays the same all the way.
    ASSERT_EQ(p.Hits.size(), 4u);
    const double invariant = std::cos(static_cast<double>(p.Launch.Angle));
    const double indices[] = {water, glass, water, 1};
    for (size_t k = 0; k < 4; ++k) {
      EXPECT_EQ(p.Hits[k].Segment.Y1, p.Hits[k].Segment.Y2) << "hit " << k << " on a top or bottom";
      EXPECT_NEAR(indices[k] * std::cos(static_cast<double>(p.Hits[k].AngleAfter)), invariant, 1e-5)
          << "hit " << k;
    }
    EXPECT_EQ(p.Hits.back().MediumAfter, -1);
  }
}

// Catches a slit that stops the rays through it or lets others by: the beam's
// middle three rays light the screen in a band as wide as the slit.
TEST(Examples, SingleSlitLightsABandOnTheScreenAsWideAsTheSlit) {
  const Example e = Load("single-slit");
  ASSERT_TRUE(e.wb);
  ASSERT_EQ(e.s().Apertures.Count, 1);
  const scene::TApertureRec& slit = e.s().Apertures.Items[0];
  const double half = slit.GapWidth / 2.0;
  int band = 0;
  for (const RayPath& p : e.paths) {
    ASSERT_FALSE(p.Hits.empty());
    const Hit& last = p.Hits.back();
    EXPECT_EQ(p.End, optics::RayEnd::Absorbed);
    // Experiment y is up from the origin; the slit's centre is surface pixels.
    const double y = scene::ToSurfaceY(e.s(), last.Y);
    if (std::fabs(y - slit.GapY) < half) {
      EXPECT_EQ(last.Kind, scene::tlScreen) << y;
      EXPECT_EQ(p.Hits.size(), 1u) << y;
      ++band;
    } else {
      EXPECT_EQ(last.Kind, scene::tlAperture) << y;
    }
  }
  EXPECT_EQ(band, 3);
}

// Catches a detector that turns the rays or stands off the image: every ray
// through the lens crosses the detector once, within its middle bin, and goes on.
TEST(Examples, DetectorFocusGathersEveryRayInTheMiddleBin) {
  const Example e = Load("detector-focus");
  ASSERT_TRUE(e.wb);
  ASSERT_EQ(e.s().Detectors.Count, 1);
  const scene::TDetectorRec& d = e.s().Detectors.Items[0];
  const double middle = (d.Y1 + d.Y2) / 2.0;
  const double halfBin = (d.Y2 - d.Y1) / d.Bins / 2;
  int crossed = 0;
  for (const RayPath& p : e.paths) {
    for (size_t k = 0; k < p.Hits.size(); ++k) {
      if (p.Hits[k].Kind != scene::tlDetector) continue;
      ASSERT_GT(k, 0u) << "the lens comes first";
      EXPECT_LT(std::fabs(scene::ToSurfaceY(e.s(), p.Hits[k].Y) - middle), halfBin);
      EXPECT_EQ(p.Hits[k].AngleAfter, p.Hits[k - 1].AngleAfter) << "unturned";
      ++crossed;
    }
    EXPECT_EQ(p.End, optics::RayEnd::Free);
  }
  EXPECT_EQ(crossed, 41);
}

TEST(Examples, EveryKindIsPresentAndMeetsARay) {
  const Example e = Load("every-kind");
  ASSERT_TRUE(e.wb);
  for (int32_t kind : {1, 2, 3, 6, 7, 8, 9, 10, 11, 12}) {
    scene::VisitList(e.s(), kind,
                     [&](const auto& list) { EXPECT_GT(list.Count, 0) << "kind " << kind; });
  }
  std::set<int32_t> met;
  for (const RayPath& p : e.paths) {
    for (const Hit& h : p.Hits) {
      EXPECT_FALSE(h.Absorbed);
      met.insert(h.Kind);
    }
  }
  EXPECT_EQ(met, (std::set<int32_t>{2, 3, 6, 7, 8, 9, 10})) << "every optical kind acts on a ray";
}

}  // namespace
