// The live trace: each ray stepped as a fast run steps it, its lines kept
// once each, and the rays of the previous trace taken over when the change
// since then cannot have altered them.
//
// Why a kept ray is still right. A step's result depends on the ray as the
// step starts, the table entries (with the values the rules read live from
// their records: a medium's index, a lens's focal length, a spherical
// mirror's arc), and the origin and scale. When the origin, the scale and
// the number of entries are unchanged, the ray's launch is the same, and at
// every step of the kept path the nearest entry is unchanged while no changed
// entry is met at or before the kept hit's distance (anywhere, for a step
// that met nothing), each step chooses the same surface, so the new path is
// the kept one, step for step, and so are its lines.
//
// Why each line is drawn once. A ray's lines are drawn in copy mode, each
// painting its pixels in one colour; a line drawn again later paints every
// pixel of its earlier drawing once more, after everything drawn between, so
// the earlier drawing cannot show in the end. Keeping only the last drawing
// of each line leaves the same pixels. A ray trapped between mirrors draws
// the same few lines hundreds of times.
#include "optics/live_trace.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>
#include <vector>

#include "geometry/plane_geometry.h"
#include "optics/hit_grid.h"
#include "optics/kind_dispatch.h"
#include "optics/media.h"
#include "optics/ray_launch.h"
#include "optics/ray_step.h"
#include "optics/run_control.h"
#include "optics/traced_run.h"
#include "platform/headless.h"

namespace optics {

using geometry::PointDistance;
using geometry::RayLine;

namespace {

/// The stepping's pieces, kept in the order made.
class PieceKeeper : public PieceSink {
 public:
  void Take(const Piece& piece) override { lines.push_back(piece); }
  std::vector<Piece> lines;
};

bool Same(float a, float b) {
  return std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b);
}

bool SameRay(const scene::TRayRec& a, const scene::TRayRec& b) {
  return Same(a.X, b.X) && Same(a.Y, b.Y) && Same(a.Slope, b.Slope) &&
         Same(a.Intercept, b.Intercept) && Same(a.Angle, b.Angle) &&
         Same(a.IndexMultiple, b.IndexMultiple) && a.Red == b.Red && a.Green == b.Green &&
         a.Blue == b.Blue && Same(a.Wavelength, b.Wavelength) && a.Medium == b.Medium &&
         a.Inside == b.Inside;
}

/// An entry with the record values the stepping reads live for it.
struct Surface {
  scene::TSegmentRec Entry;
  float Live[5] = {};    ///< index, focal length, or the arc's centre, radius and angles
  scene::Material Made;  ///< a medium's material, which its index follows
};

// The record values the stepping reads live, by record shape.
void KeepLive(Surface&, const scene::TLightRec&, bool) {}
void KeepLive(Surface&, const scene::TPlaneMirrorRec&, bool) {}
void KeepLive(Surface&, const scene::TRemarkRec&, bool) {}
void KeepLive(Surface&, const scene::TPointSourceRec&, bool) {}
void KeepLive(Surface&, const scene::TApertureRec&, bool) {}
void KeepLive(Surface&, const scene::TDetectorRec&, bool) {}
void KeepLive(Surface&, const scene::TProtractorRec&, bool) {}
void KeepLive(Surface&, const scene::TPredictionRec&, bool) {}
void KeepLive(Surface&, const scene::TBeamSplitterRec&, bool) {}

void KeepLive(Surface& out, const scene::TQuadrateRec& q, bool) {
  out.Live[0] = q.RefractiveIndex;
  out.Made = q.Material;
}

void KeepLive(Surface& out, const scene::TTriangleRec& t, bool) {
  out.Live[0] = t.RefractiveIndex;
  out.Made = t.Material;
}

void KeepLive(Surface& out, const scene::TLensRec& l, bool) {
  out.Live[0] = l.FocalLength;
}

void KeepLive(Surface& out, const scene::TSphereMirrorRec& m, bool inRange) {
  if (!inRange) return;
  out.Live[0] = m.CenterX;
  out.Live[1] = m.CenterY;
  out.Live[2] = m.Radius;
  out.Live[3] = m.StartAngle;
  out.Live[4] = m.EndAngle;
}

void KeepLive(Surface& out, const scene::TCircleGlassRec& c, bool inRange) {
  out.Live[0] = c.RefractiveIndex;
  out.Made = c.Material;
  if (!inRange) return;
  out.Live[1] = c.CenterX;
  out.Live[2] = c.CenterY;
  out.Live[3] = c.Radius;
}

void KeepLive(Surface& out, const scene::TSemicircleGlassRec& c, bool inRange) {
  out.Live[0] = c.RefractiveIndex;
  out.Made = c.Material;
  if (!inRange) return;
  out.Live[1] = c.CenterX;
  out.Live[2] = c.CenterY;
  out.Live[3] = c.Radius;
  out.Live[4] = c.Facing;
}

void KeepLive(Surface& out, const scene::TThickLensRec& c, bool inRange) {
  out.Live[0] = c.RefractiveIndex;
  out.Made = c.Material;
  if (!inRange) return;
  // The axis, thickness and diameter move the faces' ends, which the entry holds.
  out.Live[1] = c.CenterX;
  out.Live[2] = c.CenterY;
  out.Live[3] = c.Radius1;
  out.Live[4] = c.Radius2;
}

void KeepLive(Surface& out, const scene::TParabolicMirrorRec& m, bool inRange) {
  if (!inRange) return;
  out.Live[0] = m.VertexX;
  out.Live[1] = m.VertexY;
  out.Live[2] = m.AxisAngle;
  out.Live[3] = m.FocalLength;
  out.Live[4] = m.Aperture;
}

void KeepLive(Surface& out, const scene::TPolygonGlassRec& p, bool) {
  out.Live[0] = p.RefractiveIndex;
  out.Made = p.Material;
}

Surface SurfaceOf(const scene::Scene& s, const scene::TSegmentRec& e) {
  Surface out{e};
  // The same index rules as the stepping: the rules read slot 0 for an index
  // out of range, a mirror's arc only exists for an index in range.
  const bool inRange = e.Index >= 0 && e.Index < scene::kMaxPerKind;
  const int32_t idx = inRange ? e.Index : 0;
  VisitKindAt(s, e.Kind, [&](const auto& list, const scene::KindFacts&) {
    KeepLive(out, list.Items[idx], inRange);
  });
  return out;
}

bool SameSurface(const Surface& a, const Surface& b) {
  const scene::TSegmentRec &x = a.Entry, &y = b.Entry;
  for (int i = 0; i < 5; ++i) {
    if (!Same(a.Live[i], b.Live[i])) return false;
  }
  if (a.Made != b.Made) return false;
  // The derived fields follow from the others.
  return Same(x.X1, y.X1) && Same(x.Y1, y.Y1) && Same(x.X2, y.X2) && Same(x.Y2, y.Y2) &&
         Same(x.Angle, y.Angle) && Same(x.Slope, y.Slope) && Same(x.Intercept, y.Intercept) &&
         x.Kind == y.Kind && x.Index == y.Index && x.Curved == y.Curved && x.LensFace == y.LensFace;
}

/// One step of a kept path: the ray as the step began, the entry it met
/// (-1 for none), that hit's distance and point.
struct Step {
  scene::TRayRec Ray;
  int32_t Segment;
  float Distance;
  float X, Y;
};

struct KeptRay {
  scene::TRayRec Launch;
  std::vector<Step> Steps;
  std::vector<Piece> Lines;    ///< each line once, at its last place
  std::vector<bool> Met;       ///< the entries the path met, by position
  std::vector<int32_t> Unmet;  ///< the steps that met nothing
  /// The media the path travelled in or whose records decided a face's sides.
  MediaSet Media;
  /// A step kept a distance that is not a finite number: any change steps
  /// the ray again.
  bool Fragile = false;
  /// A box holding every hit a changed entry could make nearer than a kept
  /// hit (see PathHolds).
  double LoX = 0, LoY = 0, HiX = 0, HiY = 0;
};

/// Keeps the last drawing of each line, in order; `seen` is scratch space.
void KeepLastDrawings(std::vector<Piece>& lines, std::vector<int32_t>& seen) {
  size_t size = 16;
  while (size < 2 * lines.size()) size *= 2;
  seen.assign(size, -1);
  const auto hash = [](const Piece& l) {
    uint64_t h = 0x9e3779b97f4a7c15u;
    for (const uint32_t v : {uint32_t(l.X1), uint32_t(l.Y1), uint32_t(l.X2), uint32_t(l.Y2),
                             uint32_t(l.Color), uint32_t(l.Style)}) {
      h = (h ^ v) * 0x100000001b3u;
    }
    return h ^ (h >> 29);
  };
  std::vector<bool> keep(lines.size(), false);
  for (size_t i = lines.size(); i-- > 0;) {
    size_t slot = hash(lines[i]) & (size - 1);
    bool later = false;
    while (seen[slot] >= 0) {
      if (lines[static_cast<size_t>(seen[slot])].SameLine(lines[i])) {
        later = true;
        break;
      }
      slot = (slot + 1) & (size - 1);
    }
    if (later) continue;
    seen[slot] = static_cast<int32_t>(i);
    keep[i] = true;
  }
  size_t out = 0;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (keep[i]) lines[out++] = lines[i];
  }
  lines.resize(out);
}

}  // namespace

struct LiveTrace::Kept {
  bool Valid = false;
  int32_t OriginX = 0, OriginY = 0, Scale = 0;
  int32_t Width = 0, Height = 0;
  bool MediaMeet = false;  ///< whether media met: it decides how every face is weighed
  std::vector<Surface> Surfaces;
  std::vector<KeptRay> Rays;
  std::vector<LightPath> Paths;  ///< each ray's hits, as a run's observer hears of them
  int32_t Stepped = 0;
  // Scratch space, kept to save allocations.
  std::vector<Surface> Fresh;
  std::vector<int32_t> Changed;
  std::vector<int32_t> Seen;
  std::vector<Piece> Picture;
  HitGrid Grid;
};

LiveTrace::LiveTrace() : kept_(std::make_unique<Kept>()) {}
LiveTrace::~LiveTrace() = default;

void LiveTrace::Forget() {
  kept_->Valid = false;
  kept_->Rays.clear();
  kept_->Paths.clear();
}

const std::vector<LightPath>& LiveTrace::Paths() const {
  return kept_->Paths;
}

int32_t LiveTrace::SteppedRays() const {
  return kept_->Stepped;
}

namespace {

/// Whether a step's ray meets entry k at the kept hit's distance or nearer
/// (an earlier entry wins a tie, so a changed one could be chosen instead),
/// or anywhere after a step that met nothing.
bool MetBefore(const Step& step, const scene::Workbench& work, int32_t k) {
  const float limit = step.Segment >= 0
                          ? std::nextafter(step.Distance, std::numeric_limits<float>::infinity())
                          : 0.0f;
  float x, y, d;
  return NearerEntryHit(work.scene, work.sim.Segments[k], RayLine(step.Ray), limit, x, y, d);
}

/// Whether the media of the kept path decide its faces as before: a face's
/// sides read the index and outline of every medium the ray is in, and the
/// outline of every medium that touches the hit point, so a changed medium
/// that the path was in, or that touches a face hit of the path now or did
/// then, may turn the ray where none of its own faces is met.
bool MediaHold(const KeptRay& ray, const scene::Workbench& work,
               const std::vector<int32_t>& changed) {
  MediaSet seen;
  for (const int32_t k : changed) {
    const scene::TSegmentRec& e = work.sim.Segments[k];
    const MediaSet bit = MediumBit(e.Kind, e.Index);
    if (!bit || (seen & bit)) continue;  // a block's four faces are one medium
    seen |= bit;
    if (bit & ray.Media) return false;
    for (const Step& step : ray.Steps) {
      if (step.Segment < 0) continue;
      const scene::TSegmentRec& hit = work.sim.Segments[step.Segment];
      if (MediumBit(hit.Kind, hit.Index) &&
          OutlineTouches(work.scene, e.Kind, e.Index, step.X, step.Y)) {
        return false;
      }
    }
  }
  return true;
}

/// Whether the kept path of a ray still holds after the entries `changed`
/// (positions in work.sim.Segments, which holds their new values) changed.
///
/// An entry on a line is met only at a point of its box, and only where the
/// direction from the step's start is the ray's within 1e-6 (plus the float
/// rounding of that direction, below 1e-6); the kept hit lies there too. A
/// point met no farther than the kept hit thus lies within distance
/// 5e-6 times that of the piece from start to hit, and so inside the path's
/// box, which holds every piece widened by more. A changed entry whose box
/// misses the path's can only be met after a step that met nothing.
bool PathHolds(const KeptRay& ray, const scene::Workbench& work,
               const std::vector<int32_t>& changed) {
  if (changed.empty()) return true;
  if (ray.Fragile) return false;
  for (const int32_t k : changed) {
    if (static_cast<size_t>(k) < ray.Met.size() && ray.Met[static_cast<size_t>(k)]) return false;
  }
  if (!MediaHold(ray, work, changed)) return false;
  for (const int32_t k : changed) {
    const scene::TSegmentRec& e = work.sim.Segments[k];
    const bool onArc = MetOnArc(e);
    if (!onArc &&
        (std::isnan(e.MinX) || std::isnan(e.MaxX) || std::isnan(e.MinY) || std::isnan(e.MaxY))) {
      continue;  // the test compares the crossing with the ranges: met nowhere
    }
    const bool apart =
        !onArc && (e.MaxX < ray.LoX || e.MinX > ray.HiX || e.MaxY < ray.LoY || e.MinY > ray.HiY);
    if (apart) {
      for (const int32_t n : ray.Unmet) {
        if (MetBefore(ray.Steps[static_cast<size_t>(n)], work, k)) return false;
      }
    } else {
      for (const Step& step : ray.Steps) {
        if (MetBefore(step, work, k)) return false;
      }
    }
  }
  return true;
}

/// Steps ray i from its launch as a fast run does, keeping its path, its hits
/// and its lines.
void StepAnew(scene::Workbench& work, int32_t i, HitGrid& grid, KeptRay& kept, LightPath& path,
              PieceKeeper& recorder, std::vector<int32_t>& seen) {
  platform::HeadlessShell neverWaits;  // "Slow to Run" up: no step waits
  kept.Launch = work.sim.Rays[i];
  kept.Steps.clear();
  path = LightPath{};
  path.SourceKind = kept.Launch.SourceKind;
  path.SourceIndex = kept.Launch.SourceIndex;
  kept.Met.assign(static_cast<size_t>(work.sim.SegmentCount), false);
  kept.Unmet.clear();
  kept.Media = {};
  kept.Fragile = false;
  double loX = std::numeric_limits<double>::infinity(), loY = loX, hiX = -loX, hiY = -loX;
  double reach = 0, extent = 0;
  recorder.lines.clear();
  int32_t hits = 0;
  for (;;) {
    const scene::TRayRec before = work.sim.Rays[i];
    StepReport report;
    const StepResult result = StepRay(work, i, recorder, neverWaits, report, grid);
    const float distance =
        report.Segment >= 0 ? PointDistance(report.X, report.Y, before.X, before.Y) : 0.0f;
    if (report.Segment >= 0) {
      kept.Met[static_cast<size_t>(report.Segment)] = true;
      if (!std::isfinite(distance) || !std::isfinite(before.X) || !std::isfinite(before.Y)) {
        kept.Fragile = true;
      }
      for (const auto& [x, y] : {std::pair<double, double>(before.X, before.Y),
                                 std::pair<double, double>(report.X, report.Y)}) {
        loX = std::min(loX, x), hiX = std::max(hiX, x);
        loY = std::min(loY, y), hiY = std::max(hiY, y);
        extent = std::max({extent, std::fabs(x), std::fabs(y)});
      }
      reach = std::max<double>(reach, distance);
    } else {
      kept.Unmet.push_back(static_cast<int32_t>(kept.Steps.size()));
    }
    kept.Media |= before.Inside | report.MediaRead;
    kept.Steps.push_back({before, report.Segment, distance, report.X, report.Y});
    if (report.Segment >= 0) {
      const scene::TSegmentRec& met = work.sim.Segments[report.Segment];
      path.Hits.push_back({met.Kind, met.Index, report.X, report.Y, work.sim.Rays[i].Angle,
                           report.Absorbed, before.Power});
    }
    if (result != StepResult::Hit) break;
    // The cap of a run that never waits, counted as Run counts it.
    if (++hits >= kFastRunStepCap) break;
  }
  // Wider than the 5e-6 of the distance a hit can stray, and than the
  // rounding of the stored points.
  const double widen = 1e-5 * reach + 1e-6 * (extent + 1);
  kept.LoX = loX - widen, kept.HiX = hiX + widen;
  kept.LoY = loY - widen, kept.HiY = hiY + widen;
  path.Ended = true;  // a trace that never waits is never stopped
  kept.Lines = std::move(recorder.lines);
  recorder.lines = {};
  KeepLastDrawings(kept.Lines, seen);
}

}  // namespace

void LiveTrace::Trace(scene::Workbench& work, int32_t width, int32_t height) {
  Kept& k = *kept_;
  if (work.scene.Fresnel || work.scene.BeamSplitters.Count > 0) {
    // The parts split off are numbered in the order the run meets them, so
    // a kept ray says nothing of the rays after it: the whole run anew, as
    // a fast Run makes it.
    Forget();
    const int32_t tool = work.scene.Tool;
    const scene::RunMode state = work.scene.RunState;
    platform::HeadlessShell neverWaits;
    LeavingRays leaving;
    PieceKeeper recorder;
    RunOptions options;
    options.Observer = &leaving;
    Run(work, recorder, neverWaits, options);
    work.scene.Tool = tool;
    work.scene.RunState = state;
    k.Paths = leaving.Paths();
    k.Picture = std::move(recorder.lines);
    KeepLastDrawings(k.Picture, k.Seen);
    k.Stepped = work.sim.RayCount;
    return;
  }
  const scene::Scene& s = work.scene;
  BuildSegments(work);
  LaunchRays(work);

  const int32_t count = std::min(work.sim.SegmentCount, scene::kMaxSegments);
  k.Fresh.clear();
  for (int32_t e = 0; e < count; ++e) k.Fresh.push_back(SurfaceOf(s, work.sim.Segments[e]));

  // Anything that moves every line or renumbers the entries: all rays anew.
  const bool comparable = k.Valid && k.OriginX == s.OriginX && k.OriginY == s.OriginY &&
                          k.Scale == s.Scale && k.Width == width && k.Height == height &&
                          k.Surfaces.size() == static_cast<size_t>(count) &&
                          k.MediaMeet == work.sim.MediaMeet;
  k.Changed.clear();
  if (comparable) {
    for (int32_t e = 0; e < count; ++e) {
      if (!SameSurface(k.Fresh[static_cast<size_t>(e)], k.Surfaces[static_cast<size_t>(e)])) {
        k.Changed.push_back(e);
      }
    }
  }

  const int32_t rays = std::min(work.sim.RayCount, scene::kMaxRays);
  std::vector<bool> holds(static_cast<size_t>(rays), false);
  if (comparable) {
    for (int32_t i = 0; i < rays && i < static_cast<int32_t>(k.Rays.size()); ++i) {
      const KeptRay& kept = k.Rays[static_cast<size_t>(i)];
      holds[static_cast<size_t>(i)] =
          SameRay(kept.Launch, work.sim.Rays[i]) && PathHolds(kept, work, k.Changed);
    }
  }

  k.Rays.resize(static_cast<size_t>(rays));
  k.Paths.resize(static_cast<size_t>(rays));
  k.Stepped = 0;
  PieceKeeper recorder;
  bool gridBuilt = false;
  for (int32_t i = 0; i < rays; ++i) {
    if (holds[static_cast<size_t>(i)]) continue;
    if (!gridBuilt) {
      k.Grid.Build(work);
      gridBuilt = true;
    }
    StepAnew(work, i, k.Grid, k.Rays[static_cast<size_t>(i)], k.Paths[static_cast<size_t>(i)],
             recorder, k.Seen);
    ++k.Stepped;
  }
  std::swap(k.Surfaces, k.Fresh);
  k.OriginX = s.OriginX;
  k.OriginY = s.OriginY;
  k.Scale = s.Scale;
  k.Width = width;
  k.Height = height;
  k.MediaMeet = work.sim.MediaMeet;
  k.Valid = true;

  // Rays meeting the same lens or face draw some of the same lines too.
  k.Picture.clear();
  for (const KeptRay& ray : k.Rays)
    k.Picture.insert(k.Picture.end(), ray.Lines.begin(), ray.Lines.end());
  KeepLastDrawings(k.Picture, k.Seen);
}

const std::vector<Piece>& LiveTrace::Picture() const {
  return kept_->Picture;
}

}  // namespace optics
