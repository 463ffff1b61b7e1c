// FindNearestHit over the prepared search table. Every shortcut is exact: the
// first pass drops an entry only when none of its points can lie ahead of the
// ray (RayLine's bounds), and the second makes the very tests of
// RaySegmentHit and RayArcHit on the rest, in table order.
#include "optics/nearest_hit.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <limits>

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

void PrepareHitSearch(scene::Workbench& wb) {
  const scene::Scene& s = wb.scene;
  scene::HitSearchTable& t = wb.sim.Search;
  t.Count = std::clamp<int32_t>(wb.sim.SegmentCount, 0, scene::kMaxSegments);
  if (t.Arcs.size() < static_cast<size_t>(t.Count)) {
    for (auto* bound : {&t.MinX, &t.MaxX, &t.MinY, &t.MaxY})
      bound->resize(static_cast<size_t>(t.Count));
    t.Arcs.resize(static_cast<size_t>(t.Count));
  }
  constexpr float kInf = std::numeric_limits<float>::infinity();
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
      t.MinX[k] = t.MinY[k] = -kInf;
      t.MaxX[k] = t.MaxY[k] = kInf;
    } else if (const scene::TCircleGlassRec* c = CircleGlassOf(s, seg)) {
      arc = {true,
             ExperimentX(s, c->CenterX),
             ExperimentY(s, c->CenterY),
             static_cast<float>(static_cast<double>(c->Radius) * s.Scale),
             0,
             0,
             true};
      t.MinX[k] = t.MinY[k] = -kInf;
      t.MaxX[k] = t.MaxY[k] = kInf;
    } else if (const scene::TSemicircleGlassRec* h = SemicircleGlassOf(s, seg); h && seg.Curved) {
      arc = {true,
             ExperimentX(s, h->CenterX),
             ExperimentY(s, h->CenterY),
             static_cast<float>(static_cast<double>(h->Radius) * s.Scale),
             h->Facing,
             h->Facing,
             true,
             true};
      t.MinX[k] = t.MinY[k] = -kInf;
      t.MaxX[k] = t.MaxY[k] = kInf;
    } else if (LensCap cap; LensCapOf(s, seg, cap)) {
      arc = {true, cap.X, cap.Y, cap.Radius, cap.Facing, cap.Facing, true, true, cap.Least};
      t.MinX[k] = t.MinY[k] = -kInf;
      t.MaxX[k] = t.MaxY[k] = kInf;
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
      t.MinX[k] = t.MinY[k] = -kInf;
      t.MaxX[k] = t.MaxY[k] = kInf;
    } else {
      arc = {};
      t.MinX[k] = seg.MinX;
      t.MaxX[k] = seg.MaxX;
      t.MinY[k] = seg.MinY;
      t.MaxY[k] = seg.MaxY;
    }
  }
}

NearestHit FindNearestHit(const scene::Workbench& wb, const scene::TRayRec& r) {
  const scene::HitSearchTable& t = wb.sim.Search;
  const int32_t count = std::min(wb.sim.SegmentCount, t.Count);
  const RayLine ray(r);

  // First pass: an entry wholly on the far side of one of the ray's bounds has
  // no point ahead (a NaN bound or range drops nothing). The loop has no
  // branch, so the compiler may test several entries at once.
  alignas(16) std::array<uint8_t, kKeepBytes> keep;
  const float pastX = ray.PastX, beforeX = ray.BeforeX;
  const float pastY = ray.PastY, beforeY = ray.BeforeY;
  for (int32_t k = 0; k < count; ++k) {
    const bool behind = (t.MaxX[k] <= pastX) | (t.MinX[k] >= beforeX) | (t.MaxY[k] <= pastY) |
                        (t.MinY[k] >= beforeY);
    keep[k] = !behind;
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
        hit = geometry::NearerParabolaHit(arc.X, arc.Y, arc.Start, arc.Radius, arc.Width, ray, best,
                                          x, y, d);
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
