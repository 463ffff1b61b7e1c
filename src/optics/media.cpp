// The media a ray is in. Outlines, areas and the side tests work in surface
// pixels, in double, on the records' float corners, so that the stepping sees
// each medium where its faces are drawn and traced.
#include "optics/media.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <numbers>
#include <type_traits>
#include <vector>

#include "geometry/plane_geometry.h"
#include "optics/optical_rules.h"
#include "scene/thick_lens.h"

namespace optics {

using geometry::PointInTriangle;
using geometry::ToPixel;

namespace {

/// Whether each kind code names a medium kind.
constexpr std::array<bool, scene::kKindCount> kIsMedium = [] {
  std::array<bool, scene::kKindCount> medium{};
  for (const scene::KindFacts& k : scene::kKinds) {
    medium[static_cast<size_t>(k.code)] = k.optics == scene::Optics::Medium;
  }
  return medium;
}();

bool IsMediumKind(int32_t kind) {
  return kind >= 0 && kind < scene::kKindCount && kIsMedium[static_cast<size_t>(kind)];
}

/// A medium's outline (surface pixels): its corners in order round it, or,
/// for a round medium (Count 0), its circle.
struct Outline {
  /// The corners of a box or a triangle; a polygon of glass is read from its
  /// record's vertices instead, so that an outline stays small to build (it
  /// is built for every medium at every face a ray meets where media touch).
  std::array<double, 4> X{}, Y{};
  int Count = 0;
  /// A box or a triangle; a polygon of glass may be concave.
  bool Convex = true;
  double CenterX = 0, CenterY = 0, Radius = 0;
  /// A semicircle: the half towards (FacingX, FacingY), a unit vector in
  /// surface pixels, closed by the diameter.
  bool Half = false;
  double FacingX = 0, FacingY = 0;
  /// A thick lens, whose own tests decide; its circle (above) holds it all,
  /// so that the meeting test may count it as that circle.
  const scene::TThickLensRec* Lens = nullptr;
  /// A polygon's corners, Count of them.
  const scene::VertexPoint* Corners = nullptr;

  bool Round() const { return Count == 0; }
  double Xk(int k) const { return Corners ? Corners[k].X : X[static_cast<size_t>(k)]; }
  double Yk(int k) const { return Corners ? Corners[k].Y : Y[static_cast<size_t>(k)]; }
};

Outline OutlineOf(const scene::TQuadrateRec& q) {
  return {{q.X1, q.X2, q.X2, q.X1}, {q.Y1, q.Y1, q.Y2, q.Y2}, 4};
}

Outline OutlineOf(const scene::TTriangleRec& t) {
  return {{t.X1, t.X2, t.X3, 0}, {t.Y1, t.Y2, t.Y3, 0}, 3};
}

Outline OutlineOf(const scene::TCircleGlassRec& c) {
  Outline o;
  o.CenterX = c.CenterX;
  o.CenterY = c.CenterY;
  o.Radius = c.Radius;
  return o;
}

Outline OutlineOf(const scene::TSemicircleGlassRec& c) {
  Outline o;
  o.CenterX = c.CenterX;
  o.CenterY = c.CenterY;
  o.Radius = c.Radius;
  o.Half = true;
  o.FacingX = std::cos(static_cast<double>(c.Facing));
  o.FacingY = -std::sin(static_cast<double>(c.Facing));
  return o;
}

Outline OutlineOf(const scene::TThickLensRec& c) {
  Outline o;
  o.CenterX = c.CenterX;
  o.CenterY = c.CenterY;
  o.Radius = scene::LensReach(c);
  o.Lens = &c;
  return o;
}

Outline OutlineOf(const scene::TPolygonGlassRec& p) {
  Outline o;
  const size_t n = std::min<size_t>(p.Vertices.size(), scene::kMaxPolygonVertices);
  // Fewer than three corners hold nothing; Count stays above 0 so that the
  // outline is not taken for a circle.
  o.Count = n < 3 ? 1 : static_cast<int>(n);
  // An outline of no corners reads one at (0, 0).
  static constexpr scene::VertexPoint kNone{};
  o.Corners = n == 0 ? &kNone : p.Vertices.data();
  o.Convex = false;
  return o;
}

/// The box round an outline.
struct Box {
  double LoX, LoY, HiX, HiY;
};

Box BoundsOf(const Outline& o) {
  if (o.Round()) {
    return {o.CenterX - o.Radius, o.CenterY - o.Radius, o.CenterX + o.Radius, o.CenterY + o.Radius};
  }
  Box b{o.Xk(0), o.Yk(0), o.Xk(0), o.Yk(0)};
  for (int k = 1; k < o.Count; ++k) {
    b.LoX = std::min(b.LoX, o.Xk(k)), b.HiX = std::max(b.HiX, o.Xk(k));
    b.LoY = std::min(b.LoY, o.Yk(k)), b.HiY = std::max(b.HiY, o.Yk(k));
  }
  return b;
}

template <class List>
int32_t CountOf(const List& list) {
  return std::clamp<int32_t>(list.Count, 0, scene::kMaxPerKind);
}

/// Calls fn(key, outline) for every medium record of the scene, kind by kind
/// in the table's order, each in index order.
template <class Fn>
void ForEachMedium(const scene::Scene& s, Fn&& fn) {
  scene::ForEachKind(s, [&](const auto& list, const scene::KindFacts& facts) {
    using Rec = typename std::remove_cvref_t<decltype(list)>::Record;
    if constexpr (requires(const Rec& r) { OutlineOf(r); }) {
      if (facts.optics != scene::Optics::Medium) return;
      for (int32_t i = 0; i < CountOf(list); ++i)
        fn(scene::MediumKey{facts.code, i}, OutlineOf(list.Items[i]));
    }
  });
}

/// The outline of the medium `key`; false when no record of the scene has it.
bool OutlineAt(const scene::Scene& s, const scene::MediumKey& key, Outline& out) {
  if (!IsMediumKind(key.Kind)) return false;
  const int32_t index = key.Index;
  bool found = false;
  scene::VisitKind(s, key.Kind, [&](const auto& list, const scene::KindFacts&) {
    using Rec = typename std::remove_cvref_t<decltype(list)>::Record;
    if constexpr (requires(const Rec& r) { OutlineOf(r); }) {
      if (index >= 0 && index < CountOf(list)) {
        out = OutlineOf(list.Items[index]);
        found = true;
      }
    }
  });
  return found;
}

double Area(const Outline& o) {
  if (o.Lens) return scene::LensArea(*o.Lens);
  if (o.Round()) return (o.Half ? 0.5 : 1.0) * std::numbers::pi * o.Radius * o.Radius;
  double twice = 0;
  for (int i = 0; i < o.Count; ++i) {
    const int j = (i + 1) % o.Count;
    twice += o.Xk(i) * o.Yk(j) - o.Xk(j) * o.Yk(i);
  }
  return std::fabs(twice) / 2;
}

/// Strictly inside: nearer the centre than the radius, or on the same side
/// of every edge of a convex outline (a box, a triangle), on none of them; a
/// polygon's by the even-odd rule, on none of its edges.
bool Holds(const Outline& o, double x, double y) {
  if (o.Lens) return scene::LensHolds(*o.Lens, x, y);
  if (o.Round()) {
    const double dx = x - o.CenterX, dy = y - o.CenterY;
    return std::hypot(dx, dy) < o.Radius && (!o.Half || dx * o.FacingX + dy * o.FacingY > 0);
  }
  if (!o.Convex) {
    if (o.Count < 3) return false;
    // Even-odd crossings; a point on an edge is on no side.
    bool inside = false;
    for (int i = 0, j = o.Count - 1; i < o.Count; j = i++) {
      const double cross =
          (o.Xk(j) - o.Xk(i)) * (y - o.Yk(i)) - (o.Yk(j) - o.Yk(i)) * (x - o.Xk(i));
      if (cross == 0 && std::min(o.Xk(i), o.Xk(j)) <= x && x <= std::max(o.Xk(i), o.Xk(j)) &&
          std::min(o.Yk(i), o.Yk(j)) <= y && y <= std::max(o.Yk(i), o.Yk(j))) {
        return false;
      }
      if ((o.Yk(i) > y) != (o.Yk(j) > y) &&
          x < (o.Xk(j) - o.Xk(i)) * (y - o.Yk(i)) / (o.Yk(j) - o.Yk(i)) + o.Xk(i)) {
        inside = !inside;
      }
    }
    return inside;
  }
  int above = 0, below = 0;
  for (int i = 0; i < o.Count; ++i) {
    const int j = (i + 1) % o.Count;
    const double cross = (o.Xk(j) - o.Xk(i)) * (y - o.Yk(i)) - (o.Yk(j) - o.Yk(i)) * (x - o.Xk(i));
    above += cross > 0;
    below += cross < 0;
  }
  return above == o.Count || below == o.Count;
}

/// Whether (x, y) lies within `reach` of an edge of the outline.
bool Within(const Outline& o, double x, double y, double reach) {
  if (o.Lens) return scene::LensEdgeDistance(*o.Lens, x, y) <= reach;
  if (o.Round()) {
    const double dx = x - o.CenterX, dy = y - o.CenterY;
    const bool nearRim = std::fabs(std::hypot(dx, dy) - o.Radius) <= reach;
    if (!o.Half) return nearRim;
    // The curved half, or the diameter: within reach of the line through the
    // centre across the facing, no farther along it than the radius.
    const double along = dx * o.FacingX + dy * o.FacingY;
    const double across = -dx * o.FacingY + dy * o.FacingX;
    if (nearRim && along >= -reach) return true;
    return std::fabs(along) <= reach && std::fabs(across) <= o.Radius + reach;
  }
  const Box b = BoundsOf(o);
  if (!(x >= b.LoX - reach && x <= b.HiX + reach && y >= b.LoY - reach && y <= b.HiY + reach)) {
    return false;
  }
  for (int i = 0; i < o.Count; ++i) {
    const int j = (i + 1) % o.Count;
    const double ex = o.Xk(j) - o.Xk(i), ey = o.Yk(j) - o.Yk(i);
    const double length2 = ex * ex + ey * ey;
    double t = length2 > 0 ? ((x - o.Xk(i)) * ex + (y - o.Yk(i)) * ey) / length2 : 0;
    t = std::clamp(t, 0.0, 1.0);
    if (std::hypot(x - (o.Xk(i) + t * ex), y - (o.Yk(i) + t * ey)) <= reach) return true;
  }
  return false;
}

/// The touch distance at a surface point.
double TouchDistance(double x, double y) {
  return kTouchPixels + kTouchRelative * std::max(std::fabs(x), std::fabs(y));
}

/// Which side of the line a -> b the point p lies on: 1 left, -1 right, 0 on it.
int Side(double ax, double ay, double bx, double by, double px, double py) {
  const double cross = (bx - ax) * (py - ay) - (by - ay) * (px - ax);
  return (cross > 0) - (cross < 0);
}

/// The distance from (x, y) to the nearest edge of an outline with corners.
double EdgeDistance(const Outline& o, double x, double y) {
  double nearest = std::numeric_limits<double>::infinity();
  for (int i = 0; i < o.Count; ++i) {
    const int j = (i + 1) % o.Count;
    const double ex = o.Xk(j) - o.Xk(i), ey = o.Yk(j) - o.Yk(i);
    const double length2 = ex * ex + ey * ey;
    double t = length2 > 0 ? ((x - o.Xk(i)) * ex + (y - o.Yk(i)) * ey) / length2 : 0;
    t = std::clamp(t, 0.0, 1.0);
    nearest = std::min(nearest, std::hypot(x - (o.Xk(i) + t * ex), y - (o.Yk(i) + t * ey)));
  }
  return nearest;
}

/// Whether a circle meets an outline: their outlines within `reach` of each
/// other, or one inside the other. A semicircle counts as its whole circle
/// here, a thick lens as the circle that holds it: two media thought to meet only take the general
/// rule at every face.
bool MeetRound(const Outline& circle, const Outline& o, double reach) {
  if (o.Round()) {
    const double d = std::hypot(o.CenterX - circle.CenterX, o.CenterY - circle.CenterY);
    return d <= circle.Radius + o.Radius + reach;
  }
  // Edges within the circle's reach touch it or lie inside it; an outline
  // with every edge beyond that holds the circle or is apart from it.
  return EdgeDistance(o, circle.CenterX, circle.CenterY) <= circle.Radius + reach ||
         Holds(o, circle.CenterX, circle.CenterY);
}

/// Whether two outlines meet: edges that cross or come within `reach` of
/// each other, or a corner of one inside the other.
bool Meet(const Outline& a, const Outline& b, double reach) {
  if (a.Round()) return MeetRound(a, b, reach);
  if (b.Round()) return MeetRound(b, a, reach);
  for (int i = 0; i < a.Count; ++i) {
    if (Holds(b, a.Xk(i), a.Yk(i))) return true;
  }
  for (int i = 0; i < b.Count; ++i) {
    if (Holds(a, b.Xk(i), b.Yk(i))) return true;
  }
  for (int i = 0; i < a.Count; ++i) {
    const int i2 = (i + 1) % a.Count;
    for (int j = 0; j < b.Count; ++j) {
      const int j2 = (j + 1) % b.Count;
      const int s1 = Side(a.Xk(i), a.Yk(i), a.Xk(i2), a.Yk(i2), b.Xk(j), b.Yk(j));
      const int s2 = Side(a.Xk(i), a.Yk(i), a.Xk(i2), a.Yk(i2), b.Xk(j2), b.Yk(j2));
      const int s3 = Side(b.Xk(j), b.Yk(j), b.Xk(j2), b.Yk(j2), a.Xk(i), a.Yk(i));
      const int s4 = Side(b.Xk(j), b.Yk(j), b.Xk(j2), b.Yk(j2), a.Xk(i2), a.Yk(i2));
      if (s1 * s2 < 0 && s3 * s4 < 0) return true;
    }
  }
  // Apart, or touching: then an end of an edge lies near the other outline.
  for (int i = 0; i < a.Count; ++i) {
    if (Within(b, a.Xk(i), a.Yk(i), reach)) return true;
  }
  for (int i = 0; i < b.Count; ++i) {
    if (Within(a, b.Xk(i), b.Yk(i), reach)) return true;
  }
  return false;
}

/// A light's second point, and the whole pixel it falls in.
struct StartPoint {
  float X, Y;
  int PixelX, PixelY;
};

bool HoldsStart(const scene::TQuadrateRec& b, const StartPoint& p) {
  return p.X > b.X1 && p.X < b.X2 && p.Y > b.Y1 && p.Y < b.Y2;
}

bool HoldsStart(const scene::TTriangleRec& t, const StartPoint& p) {
  return PointInTriangle(t.X1, t.Y1, t.X2, t.Y2, t.X3, t.Y3, p.PixelX, p.PixelY);
}

/// Strictly inside the circle, as its faces are traced.
bool HoldsStart(const scene::TCircleGlassRec& c, const StartPoint& p) {
  return Holds(OutlineOf(c), p.X, p.Y);
}

/// Strictly inside the lens, between its faces and within its diameter.
bool HoldsStart(const scene::TThickLensRec& c, const StartPoint& p) {
  return scene::LensHolds(c, p.X, p.Y);
}

/// Strictly inside the polygon, as its faces are traced.
bool HoldsStart(const scene::TPolygonGlassRec& g, const StartPoint& p) {
  return Holds(OutlineOf(g), p.X, p.Y);
}

/// Strictly inside the half disc, as its faces are traced.
bool HoldsStart(const scene::TSemicircleGlassRec& c, const StartPoint& p) {
  return Holds(OutlineOf(c), p.X, p.Y);
}

}  // namespace

MediaSet MediumBit(int32_t kind, int32_t index) {
  if (index < 0 || index >= scene::kMaxPerKind || !IsMediumKind(kind)) return {};
  return MediaSet::Of(kind, index);
}

MediaSet MediaHoldingStart(const scene::Scene& s, const scene::TLightRec& light) {
  MediaSet held;
  const StartPoint start{light.X2, light.Y2, ToPixel(light.X2), ToPixel(light.Y2)};
  scene::ForEachKind(s, [&](const auto& list, const scene::KindFacts& facts) {
    using Rec = typename std::remove_cvref_t<decltype(list)>::Record;
    if constexpr (requires(const Rec& r) { HoldsStart(r, start); }) {
      if (facts.optics != scene::Optics::Medium) return;
      for (int32_t i = 0; i < CountOf(list); ++i) {
        if (HoldsStart(list.Items[i], start)) held.Add(facts.code, i);
      }
    }
  });
  return held;
}

MediumRef Innermost(const scene::Scene& s, MediaSet media) {
  MediumRef best;
  double bestArea = 0;
  for (const scene::MediumKey& key : media) {
    Outline o;
    if (!OutlineAt(s, key, o)) continue;
    // A single medium needs no area; of several, the set runs kind by kind.
    const double area = media.Size() == 1 ? 0 : Area(o);
    if (best.Kind == scene::tlSelect || area < bestArea ||
        (area == bestArea && key.Kind != best.Kind)) {
      best = {key.Kind, key.Index};
      bestArea = area;
    }
  }
  return best;
}

float IndexIn(const scene::Scene& s, MediaSet media, float indexMultiple, float wavelength) {
  if (!media) return 1.0f;
  const MediumRef m = Innermost(s, media);
  if (m.Kind == scene::tlSelect) return 1.0f;
  return EffectiveIndex(s, m.Kind, m.Index, indexMultiple, wavelength);
}

FarSide MediaBeyondFace(const scene::Scene& s, MediaSet before, int32_t kind, int32_t index,
                        float x, float y, float normal) {
  const MediaSet own = MediumBit(kind, index);
  if (!own) return {before, {}};
  const scene::MediumKey ownKey{kind, index};
  const double px = scene::ToSurfaceX(s, x), py = scene::ToSurfaceY(s, y);
  const double touch = TouchDistance(px, py);
  MediaSet touching;
  ForEachMedium(s, [&](const scene::MediumKey& key, const Outline& o) {
    if (key != ownKey && Within(o, px, py, touch)) touching.Add(key.Kind, key.Index);
  });
  if (!touching) return {before ^ own, {}};

  // The normal's surface offset is (cos, -sin): the surface's y runs down.
  const double reach = kSideOffset * touch;
  const double fx = px + reach * std::cos(static_cast<double>(normal));
  const double fy = py - reach * std::sin(static_cast<double>(normal));
  const MediaSet decided = touching | own;
  MediaSet far = before.Without(decided);
  ForEachMedium(s, [&](const scene::MediumKey& key, const Outline& o) {
    if (decided.Contains(key) && Holds(o, fx, fy)) far.Add(key.Kind, key.Index);
  });
  return {far, decided};
}

bool MediaMeet(const scene::Scene& s) {
  std::vector<Outline> outlines;
  std::vector<double> reach;
  ForEachMedium(s, [&](const scene::MediumKey&, const Outline& o) {
    const Box b = BoundsOf(o);
    reach.push_back(TouchDistance(
        std::max({std::fabs(b.LoX), std::fabs(b.HiX), std::fabs(b.LoY), std::fabs(b.HiY)}), 0));
    outlines.push_back(o);
  });
  const size_t count = outlines.size();
  for (size_t i = 0; i < count; ++i) {
    const Outline& a = outlines[i];
    const Box ab = BoundsOf(a);
    for (size_t j = i + 1; j < count; ++j) {
      const Outline& b = outlines[j];
      const double r = std::max(reach[i], reach[j]);
      const Box bb = BoundsOf(b);
      if (bb.LoX > ab.HiX + r || bb.HiX < ab.LoX - r || bb.LoY > ab.HiY + r ||
          bb.HiY < ab.LoY - r) {
        continue;
      }
      if (Meet(a, b, r)) return true;
    }
  }
  return false;
}

bool OutlineTouches(const scene::Scene& s, int32_t kind, int32_t index, float x, float y) {
  Outline o;
  if (!MediumBit(kind, index) || !OutlineAt(s, {kind, index}, o)) return false;
  const double px = scene::ToSurfaceX(s, x), py = scene::ToSurfaceY(s, y);
  return Within(o, px, py, TouchDistance(px, py));
}

}  // namespace optics
