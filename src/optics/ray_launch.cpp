// Building the segment and ray tables at the start of a run.
#include "optics/ray_launch.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "geometry/plane_geometry.h"
#include "optics/kind_dispatch.h"
#include "optics/media.h"
#include "optics/nearest_hit.h"
#include "scene/thick_lens.h"

namespace optics {

using geometry::DirectionAngle;
using geometry::HasSlope;
using geometry::LineAtAngle;
using geometry::LineThroughPoints;
using geometry::PrepareSegment;

namespace {

class SegmentAppender {
 public:
  explicit SegmentAppender(scene::Workbench& wb) : wb_(wb) { wb_.sim.SegmentCount = 0; }

  /// One entry from surface point (x1, y1) to (x2, y2). The table holds every
  /// surface of a full scene; the capacity check only guards a damaged count.
  void Add(float x1, float y1, float x2, float y2, int32_t kind, int32_t index, bool curved = false,
           int8_t lensFace = 0) {
    auto& sim = wb_.sim;
    if (sim.SegmentCount >= scene::kMaxSegments) return;
    if (sim.Segments.size() <= static_cast<size_t>(sim.SegmentCount)) {
      sim.Segments.resize(static_cast<size_t>(sim.SegmentCount) + 1);
    }
    scene::TSegmentRec& e = sim.Segments[static_cast<size_t>(sim.SegmentCount++)];
    const scene::Scene& s = wb_.scene;
    e.X1 = ExperimentX(s, x1);
    e.Y1 = ExperimentY(s, y1);
    e.X2 = ExperimentX(s, x2);
    e.Y2 = ExperimentY(s, y2);
    e.Angle = DirectionAngle(x1, y1, x2, y2);
    if (HasSlope(e.Angle)) LineThroughPoints(e.X1, e.Y1, e.X2, e.Y2, e.Slope, e.Intercept);
    e.Kind = kind;
    e.Index = index;
    e.Curved = curved;
    e.LensFace = lensFace;
    PrepareSegment(e);
  }

 private:
  scene::Workbench& wb_;
};

template <class List>
int32_t CountOf(const List& list) {
  return std::clamp<int32_t>(list.Count, 0, scene::kMaxPerKind);
}

// The surfaces (table entries) one record adds, by record shape; `kind` is
// the code the entries carry.

void Surfaces(SegmentAppender& add, const scene::TPlaneMirrorRec& m, int32_t kind, int32_t i) {
  add.Add(m.X1, m.Y1, m.X2, m.Y2, kind, i);
}

void Surfaces(SegmentAppender& add, const scene::TBeamSplitterRec& b, int32_t kind, int32_t i) {
  add.Add(b.X1, b.Y1, b.X2, b.Y2, kind, i);
}

void Surfaces(SegmentAppender& add, const scene::TDetectorRec& d, int32_t kind, int32_t i) {
  add.Add(d.X1, d.Y1, d.X2, d.Y2, kind, i);
}

void Surfaces(SegmentAppender& add, const scene::TLensRec& l, int32_t kind, int32_t i) {
  add.Add(l.X1, l.Y1, l.X2, l.Y2, kind, i);
}

void Surfaces(SegmentAppender& add, const scene::TQuadrateRec& q, int32_t kind, int32_t i) {
  add.Add(q.X1, q.Y1, q.X2, q.Y1, kind, i);
  add.Add(q.X2, q.Y2, q.X2, q.Y1, kind, i);
  add.Add(q.X1, q.Y2, q.X2, q.Y2, kind, i);
  add.Add(q.X1, q.Y2, q.X1, q.Y1, kind, i);
}

void Surfaces(SegmentAppender& add, const scene::TTriangleRec& t, int32_t kind, int32_t i) {
  add.Add(t.X1, t.Y1, t.X2, t.Y2, kind, i);
  add.Add(t.X1, t.Y1, t.X3, t.Y3, kind, i);
  add.Add(t.X3, t.Y3, t.X2, t.Y2, kind, i);
}

/// The stepping meets the arcs themselves; the chords only hold the place.
void Surfaces(SegmentAppender& add, const scene::TSphereMirrorRec& m, int32_t kind, int32_t i) {
  add.Add(m.StartX, m.StartY, m.EndX, m.EndY, kind, i);
}

/// The stepping meets the whole circle; the diameter only holds the place.
void Surfaces(SegmentAppender& add, const scene::TCircleGlassRec& c, int32_t kind, int32_t i) {
  add.Add(c.CenterX - c.Radius, c.CenterY, c.CenterX + c.Radius, c.CenterY, kind, i);
}

/// The stretches of the segment on each side of the gap; a gap that reaches
/// an end leaves no stretch there.
void Surfaces(SegmentAppender& add, const scene::TApertureRec& a, int32_t kind, int32_t i) {
  const scene::GapSpan gap = scene::GapSpanOf(a);
  if (gap.Start > 0) {
    const scene::ArcPoint p = scene::AlongAperture(a, gap.Start);
    add.Add(a.X1, a.Y1, static_cast<float>(p.x), static_cast<float>(p.y), kind, i);
  }
  if (gap.End < 1) {
    const scene::ArcPoint p = scene::AlongAperture(a, gap.End);
    add.Add(static_cast<float>(p.x), static_cast<float>(p.y), a.X2, a.Y2, kind, i);
  }
}

/// The stepping meets the curve; the chord across the rim only holds the place.
void Surfaces(SegmentAppender& add, const scene::TParabolicMirrorRec& m, int32_t kind, int32_t i) {
  const scene::RimEnds rim = scene::RimOf(m);
  add.Add(static_cast<float>(rim.First.x), static_cast<float>(rim.First.y),
          static_cast<float>(rim.Second.x), static_cast<float>(rim.Second.y), kind, i);
}

/// The curved face first, met on its half circle (its entry holds the
/// diameter's place), then the flat face across the diameter.
void Surfaces(SegmentAppender& add, const scene::TSemicircleGlassRec& c, int32_t kind, int32_t i) {
  const scene::DiameterEnds ends = scene::DiameterOf(c);
  const auto x1 = static_cast<float>(ends.First.x), y1 = static_cast<float>(ends.First.y);
  const auto x2 = static_cast<float>(ends.Second.x), y2 = static_cast<float>(ends.Second.y);
  add.Add(x1, y1, x2, y2, kind, i, true);
  add.Add(x1, y1, x2, y2, kind, i);
}

/// Face 1 and face 2, each met on its cap (its entry holds the cap's chord)
/// or along its flat line, then the rims from face 1's ends to face 2's where
/// the faces do not meet there.
void Surfaces(SegmentAppender& add, const scene::TThickLensRec& c, int32_t kind, int32_t i) {
  const scene::LensFaces faces = scene::FacesOf(c);
  const auto f = [](double v) { return static_cast<float>(v); };
  int8_t number = 1;
  for (const scene::LensFace* face : {&faces.First, &faces.Second}) {
    add.Add(f(face->Top.x), f(face->Top.y), f(face->Bottom.x), f(face->Bottom.y), kind, i, false,
            face->Flat ? 0 : number);
    ++number;
  }
  for (const auto& [from, to] : {std::pair{faces.First.Top, faces.Second.Top},
                                 std::pair{faces.First.Bottom, faces.Second.Bottom}}) {
    if (f(from.x) == f(to.x) && f(from.y) == f(to.y)) continue;
    add.Add(f(from.x), f(from.y), f(to.x), f(to.y), kind, i);
  }
}
/// Each edge from a vertex to the next, the last back to the first.
void Surfaces(SegmentAppender& add, const scene::TPolygonGlassRec& p, int32_t kind, int32_t i) {
  const size_t n = p.Vertices.size();
  if (n < 3) return;
  for (size_t k = 0; k < n; ++k) {
    const scene::VertexPoint &a = p.Vertices[k], &b = p.Vertices[(k + 1) % n];
    add.Add(a.X, a.Y, b.X, b.Y, kind, i);
  }
}

/// The lights' rays (RayCount already their number), then the point
/// sources' rays after them.
void LaunchLightRays(scene::Workbench& wb);
void LaunchSourceRays(scene::Workbench& wb);

}  // namespace

float ExperimentX(const scene::Scene& s, float x) {
  return static_cast<float>(scene::ToExperimentX(s, x));
}

float ExperimentY(const scene::Scene& s, float y) {
  return static_cast<float>(scene::ToExperimentY(s, y));
}

void BuildSegments(scene::Workbench& wb) {
  const scene::Scene& s = wb.scene;
  SegmentAppender add(wb);
  ForEachKindOf<scene::kSurfaceOrder>(s, [&](const auto& list, const scene::KindFacts& facts) {
    const int32_t code = facts.code;
    for (int32_t i = 0; i < CountOf(list); ++i) Surfaces(add, list.Items[i], code, i);
  });
  PrepareHitSearch(wb);
}

void LaunchRays(scene::Workbench& wb) {
  const scene::Scene& s = wb.scene;
  auto& sim = wb.sim;
  // Room for every light's rays and every point source's.
  int64_t rays = 0;
  for (int32_t i = 0; i < CountOf(s.Lights); ++i) {
    rays += scene::WavelengthCount(s.Lights.Items[i].Spectrum);
  }
  for (int32_t j = 0; j < CountOf(s.PointSources); ++j) {
    const scene::TPointSourceRec& p = s.PointSources.Items[j];
    rays += int64_t{scene::SourceRayCount(p)} * scene::WavelengthCount(p.Spectrum);
  }
  const auto room = static_cast<size_t>(std::min<int64_t>(rays, scene::kMaxRays));
  if (sim.Rays.size() < room) sim.Rays.resize(room);
  sim.RayCount = 0;
  sim.MediaMeet = MediaMeet(s);
  LaunchLightRays(wb);
  LaunchSourceRays(wb);
}

namespace {

/// Gives ray `r` the colour of wavelength k of its source's colour mode: an
/// RGB light's own colour and index multiple, or the colour a wavelength is
/// drawn in, with a multiple of 1 (a wavelength's index is its material's).
template <class Rec>
void ColorRay(scene::TRayRec& r, const Rec& source, int32_t k) {
  r.Wavelength = scene::WavelengthOf(source.Spectrum, k);
  if (source.Spectrum.Mode == scene::ColorMode::Rgb) {
    r.IndexMultiple = source.IndexMultiple;
    r.Red = source.Red;
    r.Green = source.Green;
    r.Blue = source.Blue;
    return;
  }
  r.IndexMultiple = 1;
  const platform::TColor c = scene::WavelengthColor(r.Wavelength);
  r.Red = c & 0xFF;
  r.Green = (c >> 8) & 0xFF;
  r.Blue = (c >> 16) & 0xFF;
}

void LaunchLightRays(scene::Workbench& wb) {
  const scene::Scene& s = wb.scene;
  auto& sim = wb.sim;
  for (int32_t i = 0; i < CountOf(s.Lights); ++i) {
    const scene::TLightRec& light = s.Lights.Items[i];

    const StartMedium start = MediumAtStart(s, light);
    // Where media meet, the ray starts in every one that holds its start;
    // elsewhere in the one its marker names.
    const MediaSet inside =
        sim.MediaMeet ? MediaHoldingStart(s, light) : MediumBit(start.Kind, start.Index);
    const int32_t colours = scene::WavelengthCount(light.Spectrum);
    for (int32_t k = 0; k < colours && sim.RayCount < scene::kMaxRays; ++k) {
      // A vertical ray's slope and intercept keep what the table held, as
      // they always have: nothing reads them.
      scene::TRayRec& r = sim.Rays[sim.RayCount++];
      r.X = ExperimentX(s, light.X2);
      r.Y = ExperimentY(s, light.Y2);
      ColorRay(r, light, k);
      r.SourceKind = scene::tlLight;
      r.SourceIndex = i;
      r.Power = 1;
      r.Polarized = light.Polarized;
      r.ParentRay = -1;
      r.ParentStep = 0;
      r.Angle = DirectionAngle(light.X1, light.Y1, light.X2, light.Y2);
      if (HasSlope(r.Angle)) LineAtAngle(r.X, r.Y, r.Angle, r.Slope, r.Intercept);
      r.Medium = start.Kind == scene::tlSelect ? -1 : start.Kind;
      r.Inside = inside;
    }
  }
}

void LaunchSourceRays(scene::Workbench& wb) {
  const scene::Scene& s = wb.scene;
  auto& sim = wb.sim;
  for (int32_t j = 0; j < CountOf(s.PointSources); ++j) {
    const scene::TPointSourceRec& p = s.PointSources.Items[j];
    // Every ray starts where the source stands, in the media that hold it.
    scene::TLightRec at;
    at.X2 = p.CenterX;
    at.Y2 = p.CenterY;
    const StartMedium start = MediumAtStart(s, at);
    const MediaSet inside =
        sim.MediaMeet ? MediaHoldingStart(s, at) : MediumBit(start.Kind, start.Index);
    const int32_t n = scene::SourceRayCount(p);
    const int32_t colours = scene::WavelengthCount(p.Spectrum);
    for (int32_t k = 0; k < n * colours && sim.RayCount < scene::kMaxRays; ++k) {
      scene::TRayRec& r = sim.Rays[sim.RayCount++];
      r = scene::TRayRec{};
      r.X = ExperimentX(s, p.CenterX);
      r.Y = ExperimentY(s, p.CenterY);
      ColorRay(r, p, k % colours);
      double angle = std::fmod(scene::SourceRayAngle(p, k / colours), geometry::kTwoPi);
      if (angle < 0) angle += geometry::kTwoPi;
      r.Angle = static_cast<float>(angle);
      if (r.Angle >= static_cast<float>(geometry::kTwoPi)) r.Angle = 0;
      if (HasSlope(r.Angle)) LineAtAngle(r.X, r.Y, r.Angle, r.Slope, r.Intercept);
      r.Medium = start.Kind == scene::tlSelect ? -1 : start.Kind;
      r.Inside = inside;
      r.SourceKind = scene::tlPointSource;
      r.SourceIndex = j;
      r.Polarized = p.Polarized;
    }
  }
}

}  // namespace

StartMedium MediumAtStart(const scene::Scene& s, const scene::TLightRec& light) {
  // The media in code order, each giving its first record that holds the
  // start: a later kind's find overrides an earlier one's.
  StartMedium found;
  const MediaSet held = MediaHoldingStart(s, light);
  scene::ForEachKind(s, [&](const auto&, const scene::KindFacts& facts) {
    if (facts.optics != scene::Optics::Medium) return;
    for (const scene::MediumKey& m : held) {
      if (m.Kind == facts.code) {
        found = {facts.code, m.Index};
        break;
      }
    }
  });
  return found;
}

}  // namespace optics
