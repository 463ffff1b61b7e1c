// Media inside, beside and across media: at every face the ray is weighed
// with the innermost medium on each side, checked against Snell's law with
// the two indices (n1 sin i = n2 sin r) and its critical angle.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "optics/ledger_text.h"
#include "optics/media.h"
#include "optics/ray_ledger.h"
#include "optics_bench.h"

namespace {

using namespace optics;
using namespace geometry;
using optics_test::Bench;
using optics_test::Degrees;
using optics_test::Radians;

constexpr double kDegreeTolerance = 1e-3;  // the lights' directions are floats
constexpr double kIndexTolerance = 1e-6;   // indices are floats: 1.33f is 1.33000004
constexpr double kWater = 1.33, kGlass = 1.5;

/// Degrees of the angle of refraction from n1 into n2 at incidence i degrees.
double Snell(double n1, double n2, double i) {
  return Degrees(std::asin(n1 * std::sin(i * kPi / 180) / n2));
}

/// A light `degrees` above the horizontal on the screen, heading right (or
/// left), ending at (x, y).
void LightRising(Bench& b, double degrees, float x, float y, bool right = true) {
  const double a = degrees * kPi / 180;
  const float dx = static_cast<float>(100 * std::cos(a)) * (right ? 1 : -1);
  b.Light(x - dx, y + static_cast<float>(100 * std::sin(a)), x, y);
}

/// What a row should hold; Instrument nullptr where either of two faces met
/// at one point may be the one the table names.
struct Row {
  std::string Event;
  const char* Instrument;
  double Incidence, Exit, NBefore, NAfter;
};

struct MediaCase {
  const char* Name;
  void (*Build)(Bench&);
  std::vector<Row> Rows;  ///< the first light's first rows
  size_t TotalRows = 0;   ///< all its rows, the last one included; 0: not checked
};

void PrintTo(const MediaCase& c, std::ostream* os) {
  *os << c.Name;
}

/// A water tank (100,100)-(700,500) with a glass block (300,200)-(500,400) in it.
void GlassInWater(Bench& b) {
  b.Quadrate(100, 100, 700, 500, static_cast<float>(kWater));
  b.Quadrate(300, 200, 500, 400, static_cast<float>(kGlass));
}

const double kInWater45 = Snell(1, kWater, 45);             // 32.12
const double kInGlass = Snell(kWater, kGlass, kInWater45);  // 28.13
const double kPrismIn = Snell(kWater, kGlass, 30);
const double kDiagonalOut = Snell(kGlass, kWater, 45);

const MediaCase kCases[] = {
    // Catches a glass block in a water tank traced as glass into air (exit
    // 52.89 degrees) where water into glass bends the ray to 28.13 degrees.
    {"GlassBlockInAWaterTank",
     [](Bench& b) {
       GlassInWater(b);
       b.Light(240, 40, 250, 50);  // down at 45 degrees onto the tank's top
     },
     {{"refraction", "quadrate 1", 45, kInWater45, 1, kWater},
      {"refraction", "quadrate 2", kInWater45, kInGlass, kWater, kGlass},
      {"refraction", "quadrate 2", kInGlass, kInWater45, kGlass, kWater},
      {"refraction", "quadrate 1", kInWater45, 45, kWater, 1},
      {"left", "", NAN, NAN, NAN, NAN}},
     5},
    {"LaunchedInsideTheGlassInTheTank",
     [](Bench& b) {
       GlassInWater(b);
       LightRising(b, 30, 400, 300);
     },
     {{"refraction", "quadrate 2", 30, Snell(kGlass, kWater, 30), kGlass, kWater},
      {"refraction", "quadrate 1", Snell(kGlass, kWater, 30), Snell(kGlass, 1, 30), kWater, 1}},
     3},
    // Catches a ray from one block into a touching one traced as leaving into
    // air and then entering the second block's far face from air.
    {"TouchingBlocks",
     [](Bench& b) {
       b.Quadrate(100, 100, 200, 400, static_cast<float>(kGlass));
       b.Quadrate(200, 100, 300, 400, static_cast<float>(kWater));
       LightRising(b, 30, 50, 250);
     },
     {{"refraction", "quadrate 1", 30, Snell(1, kGlass, 30), 1, kGlass},
      {"refraction", "quadrate 1", Snell(1, kGlass, 30), Snell(1, kWater, 30), kGlass, kWater},
      {"refraction", "quadrate 2", Snell(1, kWater, 30), 30, kWater, 1}},
     4},
    {"TouchingBlocksTheOtherWay",
     [](Bench& b) {
       b.Quadrate(100, 100, 200, 400, static_cast<float>(kGlass));
       b.Quadrate(200, 100, 300, 400, static_cast<float>(kWater));
       LightRising(b, 30, 350, 250, false);
     },
     {{"refraction", "quadrate 2", 30, Snell(1, kWater, 30), 1, kWater},
      {"refraction", "quadrate 1", Snell(1, kWater, 30), Snell(1, kGlass, 30), kWater, kGlass},
      {"refraction", "quadrate 1", Snell(1, kGlass, 30), 30, kGlass, 1}},
     4},
    {"TouchingBlocksOfOneIndexPassStraight",
     [](Bench& b) {
       b.Quadrate(100, 100, 200, 400, static_cast<float>(kGlass));
       b.Quadrate(200, 100, 300, 400, static_cast<float>(kGlass));
       LightRising(b, 30, 50, 250);
     },
     {{"refraction", "quadrate 1", 30, Snell(1, kGlass, 30), 1, kGlass},
      {"refraction", "quadrate 1", Snell(1, kGlass, 30), Snell(1, kGlass, 30), kGlass, kGlass},
      {"refraction", "quadrate 2", Snell(1, kGlass, 30), 30, kGlass, 1}},
     4},
    // Two prisms on one slanted edge: however the rounding of the crossing
    // falls, the ray turns there once, glass into water.
    {"PrismsSharingASlantedFace",
     [](Bench& b) {
       b.Triangle(200, 100, 400, 100, 200, 300, static_cast<float>(kGlass));
       b.Triangle(400, 100, 400, 300, 200, 300, static_cast<float>(kWater));
       b.Light(100, 150, 110, 150);
     },
     {{"refraction", "prism 1", 0, 0, 1, kGlass},
      {"refraction", nullptr, 45, kDiagonalOut, kGlass, kWater},
      {"refraction", "prism 2", kDiagonalOut - 45, Snell(kWater, 1, kDiagonalOut - 45), kWater, 1}},
     4},
    {"PrismInsideABlock",
     [](Bench& b) {
       b.Quadrate(100, 100, 600, 500, static_cast<float>(kWater));
       b.Triangle(300, 150, 300, 450, 450, 300, static_cast<float>(kGlass));
       LightRising(b, 30, 200, 300);  // starts in the water
     },
     {{"refraction", "prism 1", 30, kPrismIn, kWater, kGlass}}},
    // The smaller block wins where two overlap without nesting: it is listed
    // first, and its area is half the other's.
    {"OverlapWithoutNestingTheSmallerWins",
     [](Bench& b) {
       b.Quadrate(300, 150, 600, 300, 1.8f);
       b.Quadrate(100, 100, 400, 400, static_cast<float>(kGlass));
       LightRising(b, 30, 50, 300);
     },
     {{"refraction", "quadrate 2", 30, Snell(1, kGlass, 30), 1, kGlass},
      {"refraction", "quadrate 1", Snell(1, kGlass, 30), Snell(1, 1.8, 30), kGlass, 1.8},
      {"refraction", "quadrate 2", Snell(1, 1.8, 30), Snell(1, 1.8, 30), 1.8, 1.8}}},
    // Catches a circle of glass in a water tank traced as entering from air:
    // 50 px off a 100 px radius, the ray meets the rim at 30 degrees.
    {"CircleInsideABlock",
     [](Bench& b) {
       b.Quadrate(100, 100, 700, 500, static_cast<float>(kWater));
       b.Circle(400, 300, 100, static_cast<float>(kGlass));
       b.Light(140, 250, 150, 250);
     },
     {{"refraction", "circle glass 1", 30, Snell(kWater, kGlass, 30), kWater, kGlass},
      {"refraction", "circle glass 1", Snell(kWater, kGlass, 30), 30, kGlass, kWater},
      {"refraction", "quadrate 1", NAN, NAN, NAN, NAN}},
     4},
    // Catches a light started inside a circle of water taken to start in air.
    {"BlockInsideACircle",
     [](Bench& b) {
       b.Circle(400, 300, 250, static_cast<float>(kWater));
       b.Quadrate(350, 250, 450, 350, static_cast<float>(kGlass));
       LightRising(b, 30, 300, 300);  // starts in the water
     },
     {{"refraction", "quadrate 1", 30, kPrismIn, kWater, kGlass}}},
};

class NestedMedia : public ::testing::TestWithParam<MediaCase> {};

TEST_P(NestedMedia, EachFaceWeighsTheInnermostMediaOnItsSides) {
  const MediaCase& c = GetParam();
  Bench b;
  c.Build(b);
  RayLedger ledger(b.wb);
  RunOptions options;
  options.Observer = &ledger;
  optics::Run(b.wb, b.pieces, b.shell, options);

  std::vector<LedgerRow> rows;
  for (const LedgerRow& r : ledger.Rows()) {
    if (r.Light == 0) rows.push_back(r);
  }
  if (c.TotalRows) {
    EXPECT_EQ(rows.size(), c.TotalRows);
  }
  ASSERT_GE(rows.size(), c.Rows.size());
  for (size_t i = 0; i < c.Rows.size(); ++i) {
    const LedgerRow& r = rows[i];
    const Row& e = c.Rows[i];
    SCOPED_TRACE("row " + std::to_string(i + 1));
    EXPECT_EQ(LedgerEventName(r.Event), e.Event);
    if (e.Instrument) {
      EXPECT_EQ(LedgerCell(r, LedgerColumn::Instrument, '.'), e.Instrument);
    }
    if (std::isnan(e.Incidence)) continue;
    EXPECT_NEAR(r.Incidence, e.Incidence, kDegreeTolerance);
    EXPECT_NEAR(r.Exit, e.Exit, kDegreeTolerance);
    EXPECT_NEAR(r.NBefore, e.NBefore, kIndexTolerance);
    EXPECT_NEAR(r.NAfter, e.NAfter, kIndexTolerance);
  }
}

INSTANTIATE_TEST_SUITE_P(Scenes, NestedMedia, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(NestedMedia, TotalReflectionWhereNBeforeSinIReachesNAfter) {
  // From the glass towards its right face, in the water: the critical angle
  // is asin(1.33 / 1.5) = 62.46 degrees.
  const double critical = Degrees(std::asin(kWater / kGlass));
  for (const double degrees : {55.0, critical - 0.15, critical + 0.15, 70.0}) {
    SCOPED_TRACE(degrees);
    Bench b;
    b.Quadrate(50, 50, 750, 550, static_cast<float>(kWater));
    b.Quadrate(300, 100, 500, 500, static_cast<float>(kGlass));
    LightRising(b, degrees, 480, 400);
    RayLedger ledger(b.wb);
    RunOptions options;
    options.Observer = &ledger;
    optics::Run(b.wb, b.pieces, b.shell, options);
    ASSERT_FALSE(ledger.Rows().empty());
    const LedgerRow& r = ledger.Rows()[0];
    EXPECT_EQ(LedgerCell(r, LedgerColumn::Instrument, '.'), "quadrate 2");
    EXPECT_NEAR(r.NBefore, kGlass, kIndexTolerance);
    EXPECT_NEAR(r.NAfter, kWater, kIndexTolerance);
    if (kGlass * std::sin(degrees * kPi / 180) >= kWater) {
      EXPECT_EQ(r.Event, LedgerEvent::TotalReflection);
      EXPECT_NEAR(r.Exit, degrees, kDegreeTolerance);
    } else {
      EXPECT_EQ(r.Event, LedgerEvent::Refraction);
      EXPECT_NEAR(r.Exit, Snell(kGlass, kWater, degrees), 5 * kDegreeTolerance);
    }
  }
}

TEST(NestedMedia, ASetHoldsMoreBlocksThanEverBefore) {
  // Catches a set of media that cannot name a block beyond the 32nd of its kind.
  constexpr int kBlocks = 70;
  Bench b;
  for (int i = 0; i < kBlocks; ++i) {
    const auto inset = static_cast<float>(2 * i);
    b.Quadrate(100 + inset, 100 + inset, 500 - inset, 500 - inset,
               1.0f + 0.01f * static_cast<float>(i));
  }
  b.Light(290, 300, 300, 300);  // inside every block
  LaunchRays(b.wb);
  const MediaSet& inside = b.wb.sim.Rays[0].Inside;
  ASSERT_EQ(inside.Size(), static_cast<size_t>(kBlocks));
  for (int i = 0; i < kBlocks; ++i) EXPECT_TRUE(inside.Contains({scene::tlQuadrate, i})) << i;
  // The innermost block is the last and smallest.
  EXPECT_FLOAT_EQ(IndexIn(b.wb.scene, inside, 1), 1.0f + 0.01f * (kBlocks - 1));
}

TEST(NestedMedia, LaunchTakesEveryMediumThatHoldsTheStart) {
  Bench b;
  GlassInWater(b);
  b.Triangle(600, 120, 680, 120, 640, 180, 1.6f);
  b.Light(390, 300, 400, 300);  // in the glass, in the tank
  b.Light(590, 300, 600, 300);  // in the tank only
  b.Light(630, 140, 640, 140);  // in the prism, in the tank
  b.Light(50, 300, 60, 300);    // in air
  LaunchRays(b.wb);
  const auto& rays = b.wb.sim.Rays;
  EXPECT_EQ(rays[0].Inside, MediumBit(scene::tlQuadrate, 0) | MediumBit(scene::tlQuadrate, 1));
  EXPECT_EQ(rays[1].Inside, MediumBit(scene::tlQuadrate, 0));
  EXPECT_EQ(rays[2].Inside, MediumBit(scene::tlQuadrate, 0) | MediumBit(scene::tlTriangle, 0));
  EXPECT_TRUE(rays[3].Inside.Empty());
  const scene::Scene& s = b.wb.scene;
  EXPECT_FLOAT_EQ(IndexIn(s, rays[0].Inside, 1), 1.5f);
  EXPECT_FLOAT_EQ(IndexIn(s, rays[1].Inside, 1), 1.33f);
  EXPECT_FLOAT_EQ(IndexIn(s, rays[2].Inside, 1.1f), 1.6f * 1.1f);
  EXPECT_FLOAT_EQ(IndexIn(s, rays[3].Inside, 1.1f), 1);
  // The start's medium keeps its old meaning: a prism's kind over a block's.
  EXPECT_EQ(rays[0].Medium, scene::tlQuadrate);
  EXPECT_EQ(rays[2].Medium, scene::tlTriangle);
}

}  // namespace

namespace {

TEST(NestedMedia, MediaMeetWhenTheyTouchOverlapOrNest) {
  struct Case {
    const char* name;
    void (*build)(Bench&);
    bool meet;
  };
  const Case cases[] = {
      {"apart",
       [](Bench& b) {
         b.Quadrate(100, 100, 200, 200, 1.5f);
         b.Triangle(300, 100, 400, 100, 350, 200, 1.5f);
       },
       false},
      {"half a pixel apart",
       [](Bench& b) {
         b.Quadrate(100, 100, 200, 200, 1.5f);
         b.Quadrate(200.5f, 100, 300, 200, 1.5f);
       },
       false},
      {"sharing a face",
       [](Bench& b) {
         b.Quadrate(100, 100, 200, 200, 1.5f);
         b.Quadrate(200, 150, 300, 250, 1.5f);
       },
       true},
      {"corner to corner",
       [](Bench& b) {
         b.Quadrate(100, 100, 200, 200, 1.5f);
         b.Quadrate(200, 200, 300, 300, 1.5f);
       },
       true},
      {"nested", [](Bench& b) { GlassInWater(b); }, true},
      {"prism across a block",
       [](Bench& b) {
         b.Quadrate(100, 100, 200, 200, 1.5f);
         b.Triangle(150, 50, 250, 50, 150, 150, 1.5f);
       },
       true},
      {"one medium", [](Bench& b) { b.Quadrate(100, 100, 200, 200, 1.5f); }, false},
  };
  for (const Case& c : cases) {
    Bench b;
    c.build(b);
    EXPECT_EQ(MediaMeet(b.wb.scene), c.meet) << c.name;
  }
}

}  // namespace
