// FindNearestHit over the prepared search table. Every shortcut is exact: the
// first pass drops an entry only when none of its points can lie ahead of the
// ray (RayLine's bounds), and the second makes the very tests of
// RaySegmentHit and RayArcHit on the rest, in table order.
#include "optics/nearest_hit.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <limits>
#include <utility>

#include "geometry/plane_geometry.h"
#include "optics/kind_dispatch.h"
#include "optics/ray_launch.h"
#include "optics/ray_step.h"
#include "scene/thick_lens.h"

namespace optics {

using geometry::NearerArcHit;
using geometry::NearerSegmentHit;
using geometry::RayLine;

namespace {

/// The first pass writes one byte per entry, read back eight at a time.
constexpr int32_t kKeepBytes = (scene::kMaxSegments + 7) / 8 * 8;

}  // namespace

const scene::TSphereMirrorRec* SphereMirrorOf(const scene::Scene& s,
                                              const scene::TSegmentRec& seg) {
  // The kind first: most entries are not mirrors.
  const auto* list = ListAt<scene::TSphereMirrorRec>(s, seg.Kind);
  if (!list || seg.Index < 0 || seg.Index >= scene::kMaxPerKind) return nullptr;
  return &list->Items[seg.Index];
}

const scene::TCircleGlassRec* CircleGlassOf(const scene::Scene& s, const scene::TSegmentRec& seg) {
  const auto* list = ListAt<scene::TCircleGlassRec>(s, seg.Kind);
  if (!list || seg.Index < 0 || seg.Index >= scene::kMaxPerKind) return nullptr;
  return &list->Items[seg.Index];
}

const scene::TSemicircleGlassRec* SemicircleGlassOf(const scene::Scene& s,
                                                    const scene::TSegmentRec& seg) {
  const auto* list = ListAt<scene::TSemicircleGlassRec>(s, seg.Kind);
  if (!list || seg.Index < 0 || seg.Index >= scene::kMaxPerKind) return nullptr;
  return &list->Items[seg.Index];
}

bool LensCapOf(const scene::Scene& s, const scene::TSegmentRec& seg, LensCap& cap) {
  if (seg.LensFace != 1 && seg.LensFace != 2) return false;
  const auto* list = ListAt<scene::TThickLensRec>(s, seg.Kind);
  if (!list || seg.Index < 0 || seg.Index >= scene::kMaxPerKind) return false;
  const scene::LensFaces faces = scene::FacesOf(list->Items[seg.Index]);
  const scene::LensFace& f = seg.LensFace == 1 ? faces.First : faces.Second;
  if (f.Flat) return false;
  cap = {ExperimentX(s, static_cast<float>(f.CenterX)),
         ExperimentY(s, static_cast<float>(f.CenterY)), static_cast<float>(f.Radius * s.Scale),
         static_cast<float>(f.Facing), static_cast<float>(f.Least * s.Scale)};
  return true;
}

const scene::TParabolicMirrorRec* ParabolicMirrorOf(const scene::Scene& s,
                                                    const scene::TSegmentRec& seg) {
  const auto* list = ListAt<scene::TParabolicMirrorRec>(s, seg.Kind);
  if (!list || seg.Index < 0 || seg.Index >= scene::kMaxPerKind) return nullptr;
  return &list->Items[seg.Index];
}

namespace {

constexpr double kPi = 3.141592653589793;
constexpr double kTwoPi = 6.283185307179586;

/// How far a spherical mirror's hit point can lie from its circle, per unit
/// of the magnitudes below. The float slope and intercept test meets the
/// ray's line at a point P of it with |P - centre|^2 = radius^2 + rho, where
/// the float rounding of its coefficients t and A and of the discriminant
/// bounds |rho| by 1.2e-7 (sqrt(A) |x| + L + radius)^2, L = |intercept -
/// cy| + |cx|; so |P - centre| is within 3.5e-4 (sqrt(A) |x| + L + radius)
/// of the radius, which for slopes within kSteepArc (sqrt(A) < 4.13) stays
/// below 3.7e-4 (6.2 S + intercept), S = |cx| + |cy| + radius. The rounding
/// of the point to float adds far less. (A ray a few thousandths of a radian
/// off upright makes this 60 units and more for a mirror a few hundred units
/// from the origin, so a range without it drops mirrors the test meets.)
constexpr double kFloatSlack = 5e-4;
/// The same for the tests along the direction in double: the discriminant's
/// rounding moves a point by under 4e-8 (|start - centre| + radius), the
/// rounding to float by 6e-8 of its coordinates.
constexpr double kAlongSlack = 1e-5;
/// Radians by which a direction from the centre may stray from the range of
/// angles that count: the float rounding of the direction, about 2.4e-7.
constexpr double kAngleSlack = 1e-6;

struct Range {
  double LoX, HiX, LoY, HiY;
};

bool Finite(std::initializer_list<double> values) {
  for (const double v : values) {
    if (!std::isfinite(v)) return false;
  }
  return true;
}

Range CircleRange(double cx, double cy, double r) {
  return {cx - r, cx + r, cy - r, cy + r};
}

Range Union(const Range& a, const Range& b) {
  return {std::min(a.LoX, b.LoX), std::max(a.HiX, b.HiX), std::min(a.LoY, b.LoY),
          std::max(a.HiY, b.HiY)};
}

/// The range of the arc of radius r about (cx, cy) through the angles lo to
/// hi (radians, counter-clockwise, y up).
Range ArcRange(double cx, double cy, double r, double lo, double hi) {
  if (!(hi - lo < kTwoPi)) return CircleRange(cx, cy, r);
  const auto passes = [&](double phi) {
    return phi + std::ceil((lo - phi) / kTwoPi) * kTwoPi <= hi;
  };
  const double c0 = std::cos(lo), c1 = std::cos(hi), s0 = std::sin(lo), s1 = std::sin(hi);
  Range range{cx + r * std::min(c0, c1), cx + r * std::max(c0, c1), cy + r * std::min(s0, s1),
              cy + r * std::max(s0, s1)};
  if (passes(0)) range.HiX = cx + r;
  if (passes(kPi)) range.LoX = cx - r;
  if (passes(kPi / 2)) range.HiY = cy + r;
  if (passes(3 * kPi / 2)) range.LoY = cy - r;
  return range;
}

/// The range of the points the test of a curve of radius r about (cx, cy)
/// can give through the angles lo to hi, each at most `slack` off the curve.
Range NearArc(double cx, double cy, double r, double lo, double hi, double slack) {
  // Within slack of a circle smaller than slack, a point may lie anywhere
  // near the centre, whatever its direction.
  if (r < slack) return CircleRange(cx, cy, r + slack);
  const Range arc = ArcRange(cx, cy, r, lo - kAngleSlack, hi + kAngleSlack);
  const double w = slack + r * kAngleSlack;
  return {arc.LoX - w, arc.HiX + w, arc.LoY - w, arc.HiY + w};
}

/// The range of a spherical mirror's arc as OnArc counts its points: the
/// directions from a0 to a1 and, for a0 below 0, from a0 + 2 pi up to 2 pi.
Range MirrorRange(double cx, double cy, double r, double a0, double a1, double slack) {
  Range range = NearArc(cx, cy, r, std::max(a0, 0.0), std::min(a1, kTwoPi), slack);
  if (!(a0 <= a1)) range = {cx, cx, cy, cy};  // nothing of the first part counts
  if (a0 < 0) range = Union(range, NearArc(cx, cy, r, a0 + kTwoPi, kTwoPi, slack));
  return range;
}

/// The range of a parabola's points within its half width, each at most
/// `slack` off it.
Range ParabolaRange(const scene::HitSearchTable::Arc& p, double slack) {
  const double ax = std::cos(static_cast<double>(p.Start)),
               ay = std::sin(static_cast<double>(p.Start));
  const double f = p.Radius, h = p.Width;
  // The curve: vertex + (w^2 / 4f) axis + w normal, the normal a quarter
  // turn counter-clockwise from the axis, for |w| <= h.
  const auto at = [&](double w) {
    const double u = w * w / (4 * f);
    return std::pair{p.X + u * ax - w * ay, p.Y + u * ay + w * ax};
  };
  Range range{std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
              std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity()};
  const auto take = [&](double w) {
    if (!(std::fabs(w) <= h)) return;
    const auto [x, y] = at(w);
    range = Union(range, {x, x, y, y});
  };
  take(-h);
  take(h);
  // Where x and y turn along the curve.
  if (ax != 0) take(2 * f * ay / ax);
  if (ay != 0) take(-2 * f * ax / ay);
  return {range.LoX - slack, range.HiX + slack, range.LoY - slack, range.HiY + slack};
}

}  // namespace

void PrepareHitSearch(scene::Workbench& wb) {
  const scene::Scene& s = wb.scene;
  scene::HitSearchTable& t = wb.sim.Search;
  t.Count = std::clamp<int32_t>(wb.sim.SegmentCount, 0, scene::kMaxSegments);
  if (t.Arcs.size() < static_cast<size_t>(t.Count)) {
    for (auto* bound : {&t.MinX, &t.MaxX, &t.MinY, &t.MaxY})
      bound->resize(static_cast<size_t>(t.Count));
    t.Arcs.resize(static_cast<size_t>(t.Count));
    t.Loose.resize(static_cast<size_t>(t.Count));
  }
  for (int32_t k = 0; k < t.Count; ++k) {
    const scene::TSegmentRec& seg = wb.sim.Segments[k];
    scene::HitSearchTable::Arc& arc = t.Arcs[k];
    if (const scene::TSphereMirrorRec* m = SphereMirrorOf(s, seg)) {
      // The radius is stretched by Scale like the centre, so the ray meets
      // the mirror where it is drawn.
      arc = {true,
             ExperimentX(s, m->CenterX),
             ExperimentY(s, m->CenterY),
             static_cast<float>(static_cast<double>(m->Radius) * s.Scale),
             m->StartAngle,
             m->EndAngle};
    } else if (const scene::TCircleGlassRec* c = CircleGlassOf(s, seg)) {
      arc = {true,
             ExperimentX(s, c->CenterX),
             ExperimentY(s, c->CenterY),
             static_cast<float>(static_cast<double>(c->Radius) * s.Scale),
             0,
             0,
             true};
    } else if (const scene::TSemicircleGlassRec* h = SemicircleGlassOf(s, seg); h && seg.Curved) {
      arc = {true,
             ExperimentX(s, h->CenterX),
             ExperimentY(s, h->CenterY),
             static_cast<float>(static_cast<double>(h->Radius) * s.Scale),
             h->Facing,
             h->Facing,
             true,
             true};
    } else if (LensCap cap; LensCapOf(s, seg, cap)) {
      arc = {true, cap.X, cap.Y, cap.Radius, cap.Facing, cap.Facing, true, true, cap.Least};
    } else if (ParabolicMirrorOf(s, seg)) {
      const StepArc curve = ArcOf(s, seg);
      arc = {};
      arc.Present = true;
      arc.X = curve.X;
      arc.Y = curve.Y;
      arc.Radius = curve.Radius;
      arc.Start = curve.StartAngle;
      arc.Parabola = true;
      arc.Width = curve.Width;
      arc.AxisX = std::cos(static_cast<double>(curve.StartAngle));
      arc.AxisY = std::sin(static_cast<double>(curve.StartAngle));
    } else {
      arc = {};
    }
  }

  // The size of the curves, by which their ranges are widened: a range
  // holds for rays that start, and whose intercept lies, within Reach.
  const auto size = [](const scene::HitSearchTable::Arc& a) {
    return std::fabs(static_cast<double>(a.X)) + std::fabs(static_cast<double>(a.Y)) +
           std::fabs(static_cast<double>(a.Radius)) + std::fabs(static_cast<double>(a.Width));
  };
  double largest = 0;
  for (int32_t k = 0; k < t.Count; ++k) {
    if (t.Arcs[k].Present && std::isfinite(size(t.Arcs[k]))) {
      largest = std::max(largest, size(t.Arcs[k]));
    }
  }
  t.Reach = 4 * largest + 1;

  constexpr double kInf = std::numeric_limits<double>::infinity();
  for (int32_t k = 0; k < t.Count; ++k) {
    const scene::TSegmentRec& seg = wb.sim.Segments[k];
    const scene::HitSearchTable::Arc& a = t.Arcs[k];
    Range range{-kInf, kInf, -kInf, kInf};
    t.Loose[k] = 0;
    const double cx = a.X, cy = a.Y, r = std::fabs(static_cast<double>(a.Radius));
    const double sz = size(a);
    if (!a.Present) {
      range = {seg.MinX, seg.MaxX, seg.MinY, seg.MaxY};
    } else if (!Finite({sz, a.Start, a.End, a.Least})) {
      // Left unbounded: kept for every ray.
    } else if (a.Parabola) {
      if (a.Radius > 0) {
        const double f = a.Radius, reach = sz + t.Reach + f;
        // The crossing's distance along the axis is off the curve by the
        // quadratic's rounding over 4 f.
        range = ParabolaRange(a, kAlongSlack * (2 * sz + t.Reach) + 1e-12 * reach * reach / f);
        t.Loose[k] = kArcAlongRay;
      }
    } else if (a.Whole) {
      const double slack = kAlongSlack * (2 * sz + t.Reach);
      if (!a.Half) {
        range = CircleRange(cx, cy, r + slack);
      } else {
        // The part at least Least towards the facing, of points at most
        // r + slack from the centre: within acos(Least / (r + slack)) of
        // it; a part wider than half is bounded by the circle.
        const double half = a.Least >= 0 ? std::acos(std::min(1.0, a.Least / (r + slack))) : kPi;
        range = NearArc(cx, cy, r, a.Start - half, a.Start + half, slack);
      }
      t.Loose[k] = kArcAlongRay;
    } else {
      range = MirrorRange(cx, cy, r, a.Start, a.End, kFloatSlack * (6 * sz + t.Reach));
      t.Loose[k] = kArcInFloat;
    }
    t.MinX[k] = static_cast<float>(range.LoX);
    t.MaxX[k] = static_cast<float>(range.HiX);
    t.MinY[k] = static_cast<float>(range.LoY);
    t.MaxY[k] = static_cast<float>(range.HiY);
  }
}

NearestHit FindNearestHit(const scene::Workbench& wb, const scene::TRayRec& r) {
  const scene::HitSearchTable& t = wb.sim.Search;
  const int32_t count = std::min(wb.sim.SegmentCount, t.Count);
  const RayLine ray(r);

  // First pass: an entry wholly on the far side of one of the ray's bounds has
  // no point ahead (a NaN bound or range drops nothing). The loop has no
  // branch, so the compiler may test several entries at once.
  // A curve's range holds only for the rays its widening was made for; the
  // others keep every curve of that test.
  uint8_t loose = 0;
  const double reach = t.Reach;
  if (!(std::fabs(static_cast<double>(r.X)) + std::fabs(static_cast<double>(r.Y)) <= reach &&
        r.Angle >= 0 && static_cast<double>(r.Angle) < kTwoPi)) {
    loose |= kArcAlongRay;
  }
  if (!(std::fabs(ray.Slope) <= kSteepArc && std::fabs(ray.Intercept) <= reach)) {
    loose |= kArcInFloat;
  }
  alignas(16) std::array<uint8_t, kKeepBytes> keep;
  const float pastX = ray.PastX, beforeX = ray.BeforeX;
  const float pastY = ray.PastY, beforeY = ray.BeforeY;
  for (int32_t k = 0; k < count; ++k) {
    const bool behind = (t.MaxX[k] <= pastX) | (t.MinX[k] >= beforeX) | (t.MaxY[k] <= pastY) |
                        (t.MinY[k] >= beforeY);
    keep[k] = !behind | ((t.Loose[k] & loose) != 0);
  }
  // The second pass reads whole words: the bytes past the last entry up to
  // the end of its word say "drop".
  const int32_t used = std::max(count, 0);
  std::fill(keep.begin() + used, keep.begin() + (used + 7) / 8 * 8, uint8_t{0});

  // Second pass, in table order: only a strictly nearer surface replaces an
  // earlier one, so ties go to the earlier entry; a hit at distance 0 leaves
  // best at 0, which means none. Each test is handed best, so that it can give
  // up on a crossing the loop would not keep.
  float best = 0;
  NearestHit nearest;
  float x = 0, y = 0, d = 0;
  for (int32_t base = 0; base < count; base += 8) {
    uint64_t word;
    std::memcpy(&word, keep.data() + base, sizeof word);
    // Each byte is 0 or 1: the lowest set bit names the next kept entry.
    while (word != 0) {
      const int32_t k = base + std::countr_zero(word) / 8;
      word &= word - 1;
      const scene::HitSearchTable::Arc& arc = t.Arcs[k];
      bool hit;
      if (arc.Parabola) {
        hit = geometry::NearerParabolaHit(
            {arc.X, arc.Y, arc.AxisX, arc.AxisY, arc.Radius, arc.Width}, ray, best, x, y, d);
      } else if (arc.Whole) {
        hit = geometry::NearerCircleHit(arc.X, arc.Y, arc.Radius, ray, best, x, y, d, arc.Half,
                                        arc.Start, arc.Least);
      } else if (arc.Present) {
        hit = NearerArcHit(arc.X, arc.Y, arc.Start, arc.End, arc.Radius, ray, best, x, y, d);
      } else {
        hit = NearerSegmentHit(wb.sim.Segments[k], ray, best, x, y, d);
      }
      if (hit) {
        best = d;
        nearest = {k, x, y};
      }
    }
  }
  if (best == 0) return NearestHit{};
  return nearest;
}

}  // namespace optics
