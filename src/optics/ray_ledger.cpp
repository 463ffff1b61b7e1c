// Writing the ray ledger while the run goes. The observer sees each ray after
// the rule of every hit, so it keeps the ray as it stood before; the indices
// come from the step's report, as the rule weighed them.
#include "optics/ray_ledger.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "geometry/plane_geometry.h"
#include "optics/ray_drawing.h"
#include "scene/kinds.h"

namespace optics {

using geometry::kHalfPi;
using geometry::kPi;

namespace {

/// The most ledger rows a recorded run makes room for before it starts.
constexpr size_t kReservedSteps = size_t{1} << 16;

/// Degrees between a direction and the line of the normal, 0..90, whichever
/// way either points.
double DegreesToNormal(float direction, float normal) {
  const double x = std::fabs(static_cast<double>(direction) - normal);
  // The remainder of x by pi without a call for the usual angles: below 2 pi
  // it is x or x - pi, and x - pi is exact there, as the remainder is.
  double d = x < kPi ? x : (x < 2 * kPi ? x - kPi : std::fmod(x, kPi));
  if (d > kHalfPi) d = kPi - d;
  return d * (180.0 / kPi);
}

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

constexpr auto kOpticsOfCode =
    ByCode([](const scene::KindFacts& k) { return k.optics; }, scene::Optics::None);
constexpr auto kLedgerNameOfCode =
    ByCode([](const scene::KindFacts& k) { return k.ledger; }, std::string_view());

scene::Optics OpticsOf(int32_t kind) {
  return kind >= 0 && kind < scene::kKindCount ? kOpticsOfCode[kind] : scene::Optics::None;
}

bool IsMediumFace(int32_t kind) {
  return OpticsOf(kind) == scene::Optics::Medium;
}

bool IsMirror(int32_t kind) {
  return OpticsOf(kind) == scene::Optics::Mirror;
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
    case LedgerEvent::Stopped:
      return "stopped";
    case LedgerEvent::RealImage:
      return "real image";
    case LedgerEvent::VirtualImage:
      return "virtual image";
  }
  return "";
}

std::string_view InstrumentKindName(int32_t kind) {
  return kind >= 0 && kind < scene::kKindCount ? kLedgerNameOfCode[kind] : std::string_view();
}

void RayLedger::RunStarted() {
  rows_.clear();
  traced_ = Traced{};
  if (film_) film_->Clear();
}

void RayLedger::RayLaunched(int32_t i, const scene::TRayRec& ray) {
  traced_ = Traced{};
  traced_.Light = i;
  traced_.Ray = ray;
}

void RayLedger::RayHit(int32_t i, const StepReport& report, const scene::TSegmentRec& segment,
                       const scene::TRayRec& ray) {
  if (i != traced_.Light) return;
  const scene::TRayRec& before = traced_.Ray;
  LedgerRow& row = NewRow();
  row.Light = i;
  row.Step = ++traced_.Hits;
  row.Kind = segment.Kind;
  row.Index = segment.Index;
  row.X = row.ToX = report.X;
  row.Y = row.ToY = report.Y;
  row.FromX = before.X;
  row.FromY = before.Y;
  row.Arriving = before.Angle;
  row.Normal = report.Normal;
  row.Incidence = DegreesToNormal(before.Angle, report.Normal);
  row.Length = std::hypot(static_cast<double>(report.X) - before.X,
                          static_cast<double>(report.Y) - before.Y);
  traced_.Path += row.Length;
  row.Path = traced_.Path;

  // The indices the rule weighed the hit with: at a face those of the
  // innermost media on either side, at a mirror or lens the one the ray is in.
  row.NBefore = report.NBefore;
  row.NAfter = report.NAfter;
  if (IsMediumFace(segment.Kind)) {
    row.Event = report.TotalReflection ? LedgerEvent::TotalReflection : LedgerEvent::Refraction;
  } else if (IsMirror(segment.Kind)) {
    row.Event = report.Absorbed ? LedgerEvent::Absorbed : LedgerEvent::Reflection;
  } else {
    row.Event = LedgerEvent::Lens;
  }
  if (!report.Absorbed) {
    row.Leaving = ray.Angle;
    row.Exit = DegreesToNormal(ray.Angle, report.Normal);
    traced_.Ray = ray;
  }
  traced_.HitKind = row.Kind;
  traced_.HitIndex = row.Index;
  traced_.HitX = row.X;
  traced_.HitY = row.Y;
  row.FilmMark = Mark();
  RowDone(row);
}

void RayLedger::RayEnded(int32_t i, RayEnd end) {
  if (i != traced_.Light) return;
  LedgerRow& row = NewRow();
  row.Light = i;
  row.Step = traced_.Hits + 1;
  row.Final = true;
  row.X = row.FromX = row.ToX = traced_.Ray.X;
  row.Y = row.FromY = row.ToY = traced_.Ray.Y;
  row.Arriving = row.Leaving = traced_.Ray.Angle;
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
    case RayEnd::Stopped:
      row.Event = LedgerEvent::Stopped;
      break;
  }
  row.FilmMark = Mark();
  RowDone(row);
  traced_.Light = -1;
}

void AppendImageRows(std::vector<LedgerRow>& rows, const std::vector<RayImage>& images,
                     size_t filmMark) {
  for (const RayImage& image : images) {
    LedgerRow row;
    row.Light = image.Light;
    row.Step = 0;
    row.Event = image.Kind == ImageKind::Real ? LedgerEvent::RealImage : LedgerEvent::VirtualImage;
    row.Final = true;
    row.X = row.FromX = row.ToX = image.X;
    row.Y = row.FromY = row.ToY = image.Y;
    row.Length = image.Spread;
    row.Path = kNoValue;
    row.FilmMark = filmMark;
    rows.push_back(row);
  }
}

std::optional<RecordedRun> RunRecorded(scene::Workbench& wb, platform::Canvas& canvas,
                                       platform::Shell& shell, RunOptions options) {
  if (wb.run.Running) {
    Run(wb, canvas, shell, options);
    return std::nullopt;
  }
  std::optional<RecordedRun> run(std::in_place);
  platform::FilmingCanvas camera(canvas, run->Film);
  RayLedger ledger(wb, &run->Film);
  // Room for every ray to reach the cap (the run draws about three
  // operations a step), up to a bound past which growing costs little.
  const auto lights = static_cast<size_t>(std::clamp(wb.scene.Lights.Count, 0, scene::MaxPerKind));
  const size_t steps =
      std::min(lights * (static_cast<size_t>(std::max(options.StepCap, 1)) + 1), kReservedSteps);
  ledger.Reserve(steps);
  run->Film.Reserve(4 * steps);
  ObserverPair both(ledger, options.Observer);
  // A change made during a wait ends the run (Stop ends it too, but leaves
  // the scene): the rows of such a run are of a scene that is no more.
  struct EndWatch : RunObserver {
    explicit EndWatch(const scene::Workbench& wb) : wb(wb) {}
    void RunStarted() override { endedForChange = false; }
    void RayLaunched(int32_t, const scene::TRayRec&) override {}
    void RayHit(int32_t, const StepReport&, const scene::TSegmentRec&,
                const scene::TRayRec&) override {}
    void RayEnded(int32_t, RayEnd end) override {
      if (end == RayEnd::Stopped) endedForChange = wb.run.EndRequested;
    }
    const scene::Workbench& wb;
    bool endedForChange = false;
  } watch(wb);
  ObserverPair all(watch, &both);
  options.Observer = &all;
  Run(wb, camera, shell, options);
  if (watch.endedForChange) return std::nullopt;
  run->Rows = ledger.TakeRows();
  return run;
}

}  // namespace optics
