// Writing the ray ledger while the run goes, from the hits the run reports.
// The observer sees each ray after the rule of every hit, so it keeps the ray
// as it stood before for the lengths.
#include "optics/ray_ledger.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "geometry/plane_geometry.h"
#include "optics/ray_pieces.h"
#include "optics/trace_recorder.h"
#include "scene/kinds.h"

namespace optics {

using geometry::kHalfPi;
using geometry::kPi;

namespace {

/// The most ledger rows a recorded run makes room for before it starts.
constexpr size_t kReservedSteps = size_t{1} << 16;

/// One fact of every kind code, read from the kind table at compile time:
/// the ledger asks at every hit and the CSV at every row, where a walk over
/// the table would cost a search each. Codes of no kind get `none`.
template <typename T, typename Fact>
constexpr std::array<T, scene::kKindCount> ByCode(Fact fact, T none) {
  std::array<T, scene::kKindCount> byCode{};
  byCode.fill(none);
  for (const scene::KindFacts& k : scene::kKinds) {
    if (k.code >= 0 && k.code < scene::kKindCount) byCode[k.code] = fact(k);
  }
  return byCode;
}

constexpr auto kLedgerNameOfCode =
    ByCode([](const scene::KindFacts& k) { return scene::LedgerNameOf(k); }, std::string_view());

LedgerEvent LedgerEventOf(HitEvent e) {
  switch (e) {
    case HitEvent::Refraction:
      return LedgerEvent::Refraction;
    case HitEvent::TotalReflection:
      return LedgerEvent::TotalReflection;
    case HitEvent::Reflection:
      return LedgerEvent::Reflection;
    case HitEvent::Absorbed:
      return LedgerEvent::Absorbed;
    case HitEvent::Split:
      return LedgerEvent::Split;
    case HitEvent::Detected:
      return LedgerEvent::Detected;
    case HitEvent::Lens:
      break;
  }
  return LedgerEvent::Lens;
}

}  // namespace

const char* LedgerEventName(LedgerEvent e) {
  switch (e) {
    case LedgerEvent::Refraction:
      return "refraction";
    case LedgerEvent::TotalReflection:
      return "total reflection";
    case LedgerEvent::Reflection:
      return "reflection";
    case LedgerEvent::Lens:
      return "lens";
    case LedgerEvent::Absorbed:
      return "absorbed";
    case LedgerEvent::Left:
      return "left";
    case LedgerEvent::StepLimit:
      return "step limit";
    case LedgerEvent::BelowThreshold:
      return "below threshold";
    case LedgerEvent::Stopped:
      return "stopped";
    case LedgerEvent::RealImage:
      return "real image";
    case LedgerEvent::Detected:
      return "detected";
    case LedgerEvent::VirtualImage:
      return "virtual image";
    case LedgerEvent::Split:
      return "split";
  }
  return "";
}

double HeadingDegrees(double radians) {
  double d = std::fmod(radians * (180 / kPi), 360.0);
  if (d < 0) d += 360;
  // A tiny negative angle rounds up to 360 itself, which is 0.
  return d >= 360 ? 0 : d;
}

std::string_view InstrumentKindName(int32_t kind) {
  return kind >= 0 && kind < scene::kKindCount ? kLedgerNameOfCode[kind] : std::string_view();
}

void RayLedger::RunStarted() {
  rows_.clear();
  traced_ = Traced{};
  pieces_ = 0;
}

void RayLedger::RayLaunched(int32_t i, const scene::TRayRec& ray) {
  traced_ = Traced{};
  traced_.Light = i;
  traced_.Ray = ray;
}

void RayLedger::RayHit(int32_t i, const Hit& hit, const scene::TSegmentRec& segment,
                       const scene::TRayRec& ray) {
  if (i != traced_.Light) return;
  const scene::TRayRec& before = traced_.Ray;
  LedgerRow& row = NewRow();
  row.Light = i;
  row.SourceKind = before.SourceKind;
  row.SourceIndex = before.SourceIndex;
  row.Wavelength = before.Wavelength;
  row.Step = ++traced_.Hits;
  row.Power = hit.Power;
  row.ParentLight = before.ParentRay;
  row.ParentStep = before.ParentStep;
  row.Kind = segment.Kind;
  row.Index = segment.Index;
  row.X = row.ToX = hit.X;
  row.Y = row.ToY = hit.Y;
  row.FromX = before.X;
  row.FromY = before.Y;
  row.Arriving = hit.Arriving;
  row.Normal = hit.Normal;
  row.Incidence = hit.Incidence;
  row.Length =
      std::hypot(static_cast<double>(hit.X) - before.X, static_cast<double>(hit.Y) - before.Y);
  traced_.Path += row.Length;
  row.Path = traced_.Path;
  row.NBefore = hit.NBefore;
  row.NAfter = hit.NAfter;
  row.Event = LedgerEventOf(hit.Event);
  if (hit.Event != HitEvent::Absorbed) {
    row.Leaving = hit.Leaving;
    row.Exit = hit.Exit;
    row.Direction = HeadingDegrees(hit.Leaving);
    traced_.Ray = ray;
  }
  traced_.HitKind = row.Kind;
  traced_.HitIndex = row.Index;
  traced_.HitX = row.X;
  traced_.HitY = row.Y;
  row.PieceMark = pieces_;
  RowDone(row);
}

void RayLedger::RayEnded(int32_t i, RayEnd end) {
  if (i != traced_.Light) return;
  LedgerRow& row = NewRow();
  row.Light = i;
  row.SourceKind = traced_.Ray.SourceKind;
  row.SourceIndex = traced_.Ray.SourceIndex;
  row.Wavelength = traced_.Ray.Wavelength;
  row.Step = traced_.Hits + 1;
  row.Final = true;
  row.Power = traced_.Ray.Power;
  row.ParentLight = traced_.Ray.ParentRay;
  row.ParentStep = traced_.Ray.ParentStep;
  row.X = row.FromX = row.ToX = traced_.Ray.X;
  row.Y = row.FromY = row.ToY = traced_.Ray.Y;
  row.Arriving = row.Leaving = traced_.Ray.Angle;
  row.Direction = HeadingDegrees(traced_.Ray.Angle);
  row.Path = traced_.Path;
  switch (end) {
    case RayEnd::Free:
      row.Event = LedgerEvent::Left;
      PointAlong(wb_.scene, row.X, row.Y, traced_.Ray.Angle, kLongLinePixels, row.ToX, row.ToY);
      break;
    case RayEnd::Absorbed:
      row.Event = LedgerEvent::Absorbed;
      if (traced_.Hits > 0) {
        row.Kind = traced_.HitKind;
        row.Index = traced_.HitIndex;
        row.X = row.FromX = row.ToX = traced_.HitX;
        row.Y = row.FromY = row.ToY = traced_.HitY;
      }
      break;
    case RayEnd::Limit:
      row.Event = LedgerEvent::StepLimit;
      break;
    case RayEnd::Dropped:
      row.Event = LedgerEvent::BelowThreshold;
      break;
    case RayEnd::Stopped:
      row.Event = LedgerEvent::Stopped;
      break;
  }
  row.PieceMark = pieces_;
  RowDone(row);
  traced_.Light = -1;
}

void AppendImageRows(std::vector<LedgerRow>& rows, const std::vector<RayImage>& images,
                     size_t pieceMark) {
  for (const RayImage& image : images) {
    LedgerRow row;
    row.Light = image.Light;
    row.SourceKind = image.SourceKind;
    row.SourceIndex = image.SourceIndex;
    row.Step = 0;
    row.Event = image.Kind == ImageKind::Real ? LedgerEvent::RealImage : LedgerEvent::VirtualImage;
    row.Final = true;
    row.X = row.FromX = row.ToX = image.X;
    row.Y = row.FromY = row.ToY = image.Y;
    row.Length = image.Spread;
    row.Path = kNoValue;
    row.Power = kNoValue;
    row.Wavelength = image.Wavelength;
    row.PieceMark = pieceMark;
    rows.push_back(row);
  }
}

std::optional<RecordedRun> RunRecorded(scene::Workbench& wb, PieceSink& drawing,
                                       platform::Shell& shell, RunOptions options) {
  if (wb.run.Running) {
    Run(wb, drawing, shell, options);
    return std::nullopt;
  }
  std::optional<RecordedRun> run(std::in_place);
  RayLedger ledger(wb);
  TraceRecorder recorder;
  // Room for every ray to reach the cap, up to a bound past which growing
  // costs little.
  const auto lights = static_cast<size_t>(std::clamp(wb.scene.Lights.Count, 0, scene::kMaxPerKind));
  const size_t steps =
      std::min(lights * (static_cast<size_t>(std::max(options.StepCap, 1)) + 1), kReservedSteps);
  ledger.Reserve(steps);
  ObserverPair kept(recorder, options.Observer);
  ObserverPair both(ledger, &kept);
  // A change made during a wait ends the run (Stop ends it too, but leaves
  // the scene): the rows of such a run are of a scene that is no more.
  struct EndWatch : RunObserver {
    explicit EndWatch(const scene::Workbench& wb) : wb(wb) {}
    void RunStarted() override { endedForChange = false; }
    void RayLaunched(int32_t, const scene::TRayRec&) override {}
    void RayHit(int32_t, const Hit&, const scene::TSegmentRec&, const scene::TRayRec&) override {}
    void RayEnded(int32_t, RayEnd end) override {
      if (end == RayEnd::Stopped) endedForChange = wb.run.EndRequested;
    }
    const scene::Workbench& wb;
    bool endedForChange = false;
  } watch(wb);
  ObserverPair all(watch, &both);
  options.Observer = &all;
  Run(wb, drawing, shell, options);
  if (watch.endedForChange) return std::nullopt;
  run->Rows = ledger.TakeRows();
  run->Trace = recorder.TakeRun();
  return run;
}

}  // namespace optics
