// The ray ledger: the run itself, written down as one row per hit of every ray
// in the order the rays were traced, with the angles and indices the optical
// rules worked with there, and one last row per ray saying how it ended. The
// ray table, its CSV and the readouts on the surface are all made from it, so
// what they show is what the run drew.
#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <string_view>
#include <vector>

#include "optics/ray_images.h"
#include "optics/run_control.h"
#include "optics/traced_run.h"

namespace optics {

enum class LedgerEvent {
  Refraction,
  TotalReflection,
  Reflection,
  Lens,
  Absorbed,  ///< a mirror's back: a hit row, and the ray's last row
  Left,      ///< the ray met nothing more
  StepLimit,
  Stopped,
  BelowThreshold,  ///< with partial reflections: the ray's power fell below the threshold
  RealImage,       ///< after the rays' rows: where a group of rays meets
  VirtualImage,    ///< where their backward extensions meet
  Split,           ///< at a beam splitter, whose reflected share goes on as a ray of its own
  Detected,        ///< the ray crossed a detector and went on unturned
};

/// "refraction", "total reflection", "reflection", "lens", "absorbed",
/// "left", "step limit", "stopped", "below threshold", "real image",
/// "virtual image", "split", "detected".
const char* LedgerEventName(LedgerEvent e);

/// The name users know an instrument kind by, from its tool hint and dialog
/// caption ("quadrate", "prism", "converging lens", ...: the kind table's
/// ledger name); empty for kinds no ray meets and for codes of no kind.
std::string_view InstrumentKindName(int32_t kind);

/// An empty cell: no such value at this row.
inline constexpr double kNoValue = std::numeric_limits<double>::quiet_NaN();
inline constexpr float kNoIndex = std::numeric_limits<float>::quiet_NaN();

struct LedgerRow {
  int32_t Light = 0;  ///< the light's position in its list (the table counts from 1)
  int32_t Step = 0;   ///< 1, 2, ... along the ray; the last row follows the last hit
  LedgerEvent Event = LedgerEvent::Left;
  bool Final = false;           ///< the ray's last row, saying how it ended
  int32_t Kind = 0;             ///< the instrument's kind code; 0 for none
  int32_t Index = -1;           ///< the instrument's position in its list
  float X = 0, Y = 0;           ///< the hit point, or where the ray ended (experiment coordinates)
  double Incidence = kNoValue;  ///< degrees between the arriving ray and the normal, 0..90
  double Exit = kNoValue;       ///< degrees between the leaving ray and the normal, 0..90
  float NBefore = kNoIndex;     ///< index on the side the ray arrives from
  float NAfter = kNoIndex;      ///< index on the far side, as the rule weighed it
  double Length = kNoValue;     ///< the piece that ends here, experiment units
  double Path = 0;              ///< the lengths of the ray so far
  // What the readouts on the surface need (experiment coordinates, radians).
  float FromX = 0, FromY = 0;  ///< where the piece ending here began
  float ToX = 0, ToY = 0;      ///< where it ends: the hit, or the end of the drawn free flight
  float Arriving = 0;          ///< direction of the arriving ray
  float Leaving = 0;           ///< direction of the leaving ray (not when absorbed)
  float Normal = 0;            ///< the normal drawn at the hit
  size_t PieceMark = 0;        ///< pieces of the run drawn once this row's step was done
  /// The instrument that emitted the ray (an image row: its group's first
  /// ray's); no source when SourceIndex is negative.
  int32_t SourceKind = scene::tlLight;
  int32_t SourceIndex = -1;
  /// The heading after the hit, or on the last row the heading the ray left
  /// with: degrees 0 <= d < 360 counter-clockwise from +x (experiment
  /// coordinates); none where an instrument absorbed the ray at this hit.
  double Direction = kNoValue;
  /// The ray's wavelength (nm); 0 for a ray of an RGB light and an image row.
  float Wavelength = 0;
  /// The ray's share of its source's power after the hit (what it carried
  /// where it was absorbed or ended); 1 for a ray no face split.
  double Power = 1;
  /// The ray (Light) and step of the hit this ray was split off at; none
  /// when ParentLight is negative.
  int32_t ParentLight = -1;
  int32_t ParentStep = 0;
};

/// Degrees 0 <= d < 360 of the direction `radians`, counter-clockwise from +x.
double HeadingDegrees(double radians);

/// Takes a ledger's rows one at a time as the run makes them, so that a run
/// of any length can be written out without keeping its rows.
class LedgerRowSink {
 public:
  virtual ~LedgerRowSink() = default;
  virtual void Row(const LedgerRow& row) = 0;
};

/// Watches a run and writes its ledger from the hits the steps report
/// (optics::MakeHit). A new pass over the lights (Run pressed during a slow
/// run's wait) starts the ledger afresh.
class RayLedger : public RunObserver {
 public:
  explicit RayLedger(const scene::Workbench& wb) : wb_(wb) {}
  /// Hands every row to `sink` as it is made and keeps none (Rows() stays
  /// empty); for a single pass, as the command line runs.
  RayLedger(const scene::Workbench& wb, LedgerRowSink& sink) : wb_(wb), sink_(&sink) {}

  void RunStarted() override;
  void RayLaunched(int32_t i, const scene::TRayRec& ray) override;
  void RayHit(int32_t i, const Hit& hit, const scene::TSegmentRec& segment,
              const scene::TRayRec& ray) override;
  void RayEnded(int32_t i, RayEnd end) override;
  void RayPiece(int32_t, const Piece&) override { ++pieces_; }

  /// Room for `count` rows, so that a long ledger grows without copying.
  void Reserve(size_t count) { rows_.reserve(count); }

  const std::vector<LedgerRow>& Rows() const { return rows_; }
  std::vector<LedgerRow> TakeRows() { return std::move(rows_); }

 private:
  /// The ray being traced, as it stood before its latest hit.
  struct Traced {
    int32_t Light = -1;
    scene::TRayRec Ray;  ///< also names the ray's source
    int32_t Hits = 0;
    double Path = 0;
    // The latest hit, where a ray that a mirror absorbed ends.
    int32_t HitKind = 0;
    int32_t HitIndex = -1;
    float HitX = 0, HitY = 0;
  };

  /// A fresh row to fill: made in place at the end of the rows, or in
  /// pending_ when they go to a sink; RowDone hands it on.
  LedgerRow& NewRow() {
    // Copied from a blank row: a value-initialised one is zeroed first and
    // then given its defaults, a cost that showed at every hit.
    static constexpr LedgerRow kBlank;
    if (!sink_) return rows_.emplace_back(kBlank);
    pending_ = kBlank;
    return pending_;
  }
  void RowDone(const LedgerRow& row) {
    if (sink_) sink_->Row(row);
  }

  const scene::Workbench& wb_;
  size_t pieces_ = 0;  ///< pieces the run has made so far
  LedgerRowSink* sink_ = nullptr;
  std::vector<LedgerRow> rows_;
  LedgerRow pending_;
  Traced traced_;
};

/// One row per image after the rays' rows: the group's first light, no step,
/// the image's point, and its least-squares spread as the length. pieceMark:
/// the run's pieces, all drawn before the markers.
void AppendImageRows(std::vector<LedgerRow>& rows, const std::vector<RayImage>& images,
                     size_t pieceMark = 0);

/// A run's ledger and the run itself as data; the images once they are found.
struct RecordedRun {
  std::vector<LedgerRow> Rows;
  TracedRun Trace;
  std::vector<RayImage> Images;
};

/// Run, drawing on `drawing` as usual, with a ledger and a record of the run.
/// options.Observer, if any, watches the run too. Nothing when a run was waiting: Run then
/// only asks that run to start afresh, and its own caller records it. Nothing either when a
/// change made during a wait ended the run: its rows would be of another scene.
std::optional<RecordedRun> RunRecorded(scene::Workbench& wb, PieceSink& drawing,
                                       platform::Shell& shell, RunOptions options = {});

}  // namespace optics
