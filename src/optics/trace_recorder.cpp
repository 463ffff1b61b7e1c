// Recording a run as data; see trace_recorder.h.
#include "optics/trace_recorder.h"

#include <array>

#include "scene/kinds.h"

namespace optics {

namespace {

/// What each kind code's instruments do to a ray, read from the kind table
/// at compile time: asked at every hit. Codes of no kind get None.
constexpr std::array<scene::Optics, scene::kKindCount> kOpticsOfCode = [] {
  std::array<scene::Optics, scene::kKindCount> byCode{};
  byCode.fill(scene::Optics::None);
  for (const scene::KindFacts& k : scene::kKinds) {
    if (k.code >= 0 && k.code < scene::kKindCount) byCode[k.code] = k.optics;
  }
  return byCode;
}();

scene::Optics OpticsOf(int32_t kind) {
  return kind >= 0 && kind < scene::kKindCount ? kOpticsOfCode[kind] : scene::Optics::None;
}

/// The event of a hit on an instrument that does `optics`. Every behaviour
/// names its own event, so a new one cannot pass for another's.
HitEvent EventOf(scene::Optics optics, const StepReport& report) {
  switch (optics) {
    case scene::Optics::Medium:
      return report.TotalReflection ? HitEvent::TotalReflection : HitEvent::Refraction;
    case scene::Optics::Mirror:
      return report.Absorbed ? HitEvent::Absorbed : HitEvent::Reflection;
    case scene::Optics::Absorber:
      return HitEvent::Absorbed;
    case scene::Optics::Splitter:
      return HitEvent::Split;
    case scene::Optics::Detector:
      return HitEvent::Detected;
    case scene::Optics::Lens:
    // No ray meets a light or a drawing: a segment never names one.
    case scene::Optics::Source:
    case scene::Optics::None:
      break;
  }
  return HitEvent::Lens;
}

}  // namespace

Hit MakeHit(const StepReport& report, const scene::TSegmentRec& segment,
            const scene::TRayRec& before, const scene::TRayRec& after) {
  Hit hit;
  hit.X = report.X;
  hit.Y = report.Y;
  hit.Segment = report.Segment;
  hit.Kind = segment.Kind;
  hit.Index = segment.Index;
  hit.Normal = report.Normal;
  hit.Arriving = before.Angle;
  hit.Incidence = DegreesToNormal(before.Angle, report.Normal);
  hit.NBefore = report.NBefore;
  hit.NAfter = report.NAfter;
  hit.Medium = after.Medium;
  hit.Event = EventOf(OpticsOf(segment.Kind), report);
  hit.Power = report.Absorbed ? before.Power : after.Power;
  if (report.Absorbed) {
    hit.Leaving = before.Angle;
  } else {
    hit.Leaving = after.Angle;
    hit.Exit = DegreesToNormal(after.Angle, report.Normal);
  }
  return hit;
}

void TraceRecorder::RunStarted() {
  run_ = TracedRun{};
  pieces_ = 0;
}

RayPath* TraceRecorder::PathOf(int32_t i) {
  if (i < 0 || static_cast<size_t>(i) >= run_.Rays.size()) return nullptr;
  return &run_.Rays[static_cast<size_t>(i)];
}

void TraceRecorder::RayLaunched(int32_t i, const scene::TRayRec& ray) {
  if (i < 0) return;
  if (run_.Rays.size() <= static_cast<size_t>(i)) run_.Rays.resize(static_cast<size_t>(i) + 1);
  RayPath& path = run_.Rays[static_cast<size_t>(i)];
  path = RayPath{};
  path.Launch = ray;
}

void TraceRecorder::RayPiece(int32_t i, const Piece& piece) {
  if (RayPath* path = PathOf(i)) {
    path->Pieces.push_back(piece);
    ++pieces_;
  }
}

void TraceRecorder::RayHit(int32_t i, const Hit& hit, const scene::TSegmentRec& /*segment*/,
                           const scene::TRayRec& /*ray*/) {
  RayPath* path = PathOf(i);
  if (!path) return;
  path->Hits.push_back(hit);
  path->PiecesAtHit.push_back(path->Pieces.size());
}

void TraceRecorder::RayEnded(int32_t i, RayEnd end) {
  if (RayPath* path = PathOf(i)) {
    path->End = end;
    path->Ended = end != RayEnd::Stopped;
  }
}

}  // namespace optics
