// Detectors: a ray crosses one unturned and is counted there, the bins find a
// lens's image, the CSV of the bins, and the power a run accounts for.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "optics/detector_bins.h"
#include "optics/ledger_text.h"
#include "optics/ray_ledger.h"
#include "optics/trace_recorder.h"
#include "optics_bench.h"

namespace {

using namespace optics;
using optics_test::Bench;
using optics_test::Radians;

constexpr double kRunTolerance = 1e-6;

scene::TDetectorRec& AddDetector(Bench& b, float x1, float y1, float x2, float y2, float bins) {
  auto& d = b.wb.scene.Detectors.Items[b.wb.scene.Detectors.Count++];
  d.X1 = x1, d.Y1 = y1, d.X2 = x2, d.Y2 = y2;
  d.Bins = bins;
  return d;
}

/// The ledger and the traced run of one run of `b`; the pieces in `pieces`.
struct Traced {
  std::vector<LedgerRow> rows;
  TracedRun run;
};
Traced TraceOf(Bench& b, PieceList& pieces) {
  RayLedger ledger(b.wb);
  TraceRecorder recorder;
  ObserverPair both(ledger, &recorder);
  RunOptions options;
  options.Observer = &both;
  optics::Run(b.wb, pieces, b.shell, options);
  return {ledger.Rows(), recorder.TakeRun()};
}

TEST(Detector, ARayCrossesItFromEitherSideUnturnedAndIsCountedAtItsPoint) {
  Bench b;
  AddDetector(b, 300, 200, 300, 400, 10);
  b.Light(100, 250, 200, 250);  // from the left, 50 below the first end
  b.Light(500, 330, 400, 330);  // from the right, 130 below it
  PieceList pieces;
  const Traced t = TraceOf(b, pieces);
  ASSERT_EQ(t.run.Rays.size(), 2u);
  for (size_t i = 0; i < 2; ++i) {
    const RayPath& path = t.run.Rays[i];
    ASSERT_EQ(path.Hits.size(), 1u) << i;
    const Hit& hit = path.Hits[0];
    EXPECT_EQ(hit.Event, HitEvent::Detected);
    EXPECT_EQ(hit.Leaving, hit.Arriving) << "the detector turns no ray";
    EXPECT_EQ(hit.Power, 1.0);
    EXPECT_EQ(path.End, RayEnd::Free) << "the ray goes on past the detector";
  }
  // The ledger's hit rows, then the rays' free ends.
  const std::vector<LedgerRow>& rows = t.rows;
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(std::string(LedgerEventName(rows[0].Event)), "detected");
  EXPECT_EQ(LedgerCell(rows[0], LedgerColumn::Instrument, '.'), "detector 1");
  EXPECT_EQ(rows[1].Event, LedgerEvent::Left);
  // No normal is drawn where a ray crosses a detector: it is no face.
  EXPECT_TRUE(std::none_of(pieces.pieces.begin(), pieces.pieces.end(),
                           [](const Piece& p) { return p.Kind == PieceKind::Normal; }));

  const std::vector<DetectorReading> readings = ReadDetectors(b.wb.scene, t.run);
  ASSERT_EQ(readings.size(), 1u);
  EXPECT_DOUBLE_EQ(readings[0].Length, 200);
  EXPECT_EQ(readings[0].Bins, (std::vector<double>{0, 0, 1, 0, 0, 0, 1, 0, 0, 0}));
  EXPECT_EQ(readings[0].Total, 2.0);
}

// The thin-lens equation 1/u + 1/v = 1/f puts the image of a point source u
// before the lens v behind it, at -v/u times its height off the axis; the
// detector there, across the axis, sees its peak in the bin of that point,
// in experiment units at every scale.
TEST(Detector, BehindAConvergingLensItsPeakBinIsAtTheLensEquationImage) {
  for (int32_t scale : {1, 3}) {
    Bench b;
    b.wb.scene.Scale = scale;
    const double f = 80, u = 200, axisY = 300, height = 20;
    const double v = u * f / (u - f);
    b.Lens(true, 300, 200, 300, 400, static_cast<float>(f));
    b.PointSource(static_cast<float>(300 - u), static_cast<float>(axisY + height), 360, 0,
                  Radians(360));
    const auto detectorX = static_cast<float>(300 + v);
    const scene::TDetectorRec& d = AddDetector(b, detectorX, 250, detectorX, 350, 50);
    PieceList pieces;
    const Traced t = TraceOf(b, pieces);
    const DetectorReading r = ReadDetectors(b.wb.scene, t.run).at(0);
    const size_t peak =
        static_cast<size_t>(std::max_element(r.Bins.begin(), r.Bins.end()) - r.Bins.begin());
    // Below the axis on the surface (y down) means above it in the image.
    const double imageY = axisY - height * v / u;
    const double imageFromEnd1 = (imageY - d.Y1) * scale;
    const double binWidth = r.Length / r.Bins.size();
    EXPECT_DOUBLE_EQ(r.Length, 100.0 * scale);
    EXPECT_NEAR(r.BinMiddle(peak), imageFromEnd1, binWidth / 2) << scale;
    // Every ray through the lens meets at the image: the peak holds them all.
    EXPECT_GT(r.Bins[peak], 0.8 * r.Total) << scale;
  }
}

TEST(Detector, TheCsvListsEveryBinOfEveryDetectorFromTheFirstEnd) {
  Bench b;
  b.wb.scene.Scale = 2;
  AddDetector(b, 300, 200, 300, 300, 4);
  AddDetector(b, 400, 200, 400, 300, 0);     // a file's nonsense: one bin
  AddDetector(b, 500, 200, 500, 300, 5000);  // held to the most bins
  b.Light(100, 210, 200, 210);
  PieceList pieces;
  const Traced t = TraceOf(b, pieces);
  const std::vector<DetectorReading> readings = ReadDetectors(b.wb.scene, t.run);
  ASSERT_EQ(readings.size(), 3u);
  EXPECT_EQ(readings[1].Bins.size(), 1u);
  EXPECT_EQ(readings[2].Bins.size(), static_cast<size_t>(scene::kMaxDetectorBins));
  const std::string csv = DetectorCsv({readings[0], readings[1]});
  EXPECT_EQ(csv,
            "detector,bin,position,power\n"
            "detector 1,1,25,1\n"
            "detector 1,2,75,0\n"
            "detector 1,3,125,0\n"
            "detector 1,4,175,0\n"
            "detector 2,1,100,1\n");
}

// A detector counts what crosses it and takes nothing: the power that ends
// (absorbed, left, dropped below the threshold) is still the emitted power,
// and the detected power is told apart, as the crossings' sum.
TEST(Detector, AWholeRunStillAccountsForTheEmittedPowerAndCountsTheCrossingsApart) {
  Bench b;
  b.wb.scene.Fresnel = true;
  b.wb.scene.PowerThreshold = 0.001f;
  b.Light(100, 300 + 100 * std::tan(geometry::kPi / 6), 200, 300);
  b.Quadrate(300, 200, 400, 500, 1.5f);
  AddDetector(b, 250, 100, 250, 600, 20);  // before the glass: crossed by the reflections too
  PieceList pieces;
  const Traced t = TraceOf(b, pieces);
  double ended = 0, detected = 0;
  for (const LedgerRow& r : t.rows) {
    if (r.Final) ended += r.Power;
    if (r.Event == LedgerEvent::Detected) detected += r.Power;
  }
  EXPECT_NEAR(ended + b.wb.sim.DroppedPower, 1.0, kRunTolerance);
  const DetectorReading r = ReadDetectors(b.wb.scene, t.run).at(0);
  EXPECT_NEAR(r.Total, detected, kRunTolerance);
  // The light crosses once on its way in; the reflected parts cross on their way back.
  EXPECT_GT(r.Total, 1.0);
}

}  // namespace
