// The grid of a run's surfaces and the nearest-hit search through it.
//
// Why it finds what the plain search finds. The plain search keeps, of the
// entries whose test reports a hit, the one with the smallest distance, the
// earliest in the table on a tie; any order of testing that keeps the same
// rule finds the same entry, as long as every entry that could win is
// tested. An entry on a line is hit only at a point inside its box (the
// test checks the point's coordinates against the end points' ranges), and
// any hit lies where its direction from the ray's start matches the ray's
// angle within 1e-6 (the float rounding of that direction adds less than
// 1e-6 more). So a hit lies in the cell of its coordinates, which is among
// the cells of the entry's box, and inside a wedge of half-angle kWedge
// about the ray. The walk visits the cells of that wedge column by column
// along the ray's main axis, each cell's range widened by a margin far above
// the rounding of the cell arithmetic, and stops once every later column
// lies farther from the start than the best hit. Arcs are met at points
// computed from a quadratic, which need not lie on their circle's box, so
// arcs are tested at every step (their circles worked out once, as the step
// works them out), as entries without a finite box are.
#include "optics/hit_grid.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "geometry/plane_geometry.h"

namespace optics {

using geometry::NearerArcHit;
using geometry::RayLine;

namespace {

/// Cells along the longer side of the grid.
constexpr double kCellsAcross = 24;
/// Half-angle of the wedge about the ray where a hit can lie, radians.
constexpr double kWedge = 1e-5;
/// Coordinates beyond this are left to the plain search.
constexpr double kFar = 1e15;
/// Relative slack for the rounding of cell arithmetic in double.
constexpr double kSlack = 1e-9;

bool Finite(double v) {
  return std::isfinite(v) && std::fabs(v) <= kFar;
}

}  // namespace

int64_t HitGrid::Cell(double v, double origin, int64_t cells) const {
  const double t = std::floor((v - origin) / size_);
  if (!(t >= 0)) return 0;
  if (t >= static_cast<double>(cells - 1)) return cells - 1;
  return static_cast<int64_t>(t);
}

void HitGrid::Build(const scene::Workbench& wb) {
  usable_ = false;
  always_.clear();
  arcs_.clear();
  entries_.clear();
  first_.clear();
  columns_ = rows_ = 0;
  const int32_t count = std::clamp<int32_t>(wb.sim.SegmentCount, 0, scene::kMaxSegments);
  seen_.assign(static_cast<size_t>(count), 0);
  stamp_ = 0;

  std::vector<int32_t> boxed;
  double loX = std::numeric_limits<double>::infinity(), loY = loX;
  double hiX = -loX, hiY = -loX;
  for (int32_t k = 0; k < count; ++k) {
    const scene::TSegmentRec& s = wb.sim.Segments[k];
    if (MetOnArc(s)) {
      arcs_.emplace_back(k, ArcOf(wb.scene, s));
      continue;
    }
    // A range that is not a number is met nowhere: the test compares the
    // crossing with it.
    if (std::isnan(s.MinX) || std::isnan(s.MaxX) || std::isnan(s.MinY) || std::isnan(s.MaxY)) {
      continue;
    }
    if (!Finite(s.MinX) || !Finite(s.MaxX) || !Finite(s.MinY) || !Finite(s.MaxY)) {
      always_.push_back(k);
      continue;
    }
    boxed.push_back(k);
    loX = std::min<double>(loX, s.MinX);
    hiX = std::max<double>(hiX, s.MaxX);
    loY = std::min<double>(loY, s.MinY);
    hiY = std::max<double>(hiY, s.MaxY);
  }
  usable_ = true;
  if (boxed.empty()) return;

  const double extent = std::max(hiX - loX, hiY - loY);
  size_ = extent > 0 ? extent / kCellsAcross : 1;
  originX_ = loX;
  originY_ = loY;
  columns_ = static_cast<int64_t>(std::floor((hiX - loX) / size_)) + 1;
  rows_ = static_cast<int64_t>(std::floor((hiY - loY) / size_)) + 1;
  margin_ = kSlack * (std::max({std::fabs(loX), std::fabs(hiX), std::fabs(loY), std::fabs(hiY)}) +
                      extent + 1);

  // Each entry in every cell its box meets, cell by cell in table order.
  first_.assign(static_cast<size_t>(columns_ * rows_ + 1), 0);
  const auto eachCell = [&](const scene::TSegmentRec& s, auto&& fn) {
    const int64_t x0 = Cell(s.MinX, originX_, columns_), x1 = Cell(s.MaxX, originX_, columns_);
    const int64_t y0 = Cell(s.MinY, originY_, rows_), y1 = Cell(s.MaxY, originY_, rows_);
    for (int64_t y = y0; y <= y1; ++y) {
      for (int64_t x = x0; x <= x1; ++x) fn(y * columns_ + x);
    }
  };
  for (const int32_t k : boxed) {
    eachCell(wb.sim.Segments[k], [&](int64_t c) { ++first_[static_cast<size_t>(c + 1)]; });
  }
  for (size_t c = 1; c < first_.size(); ++c) first_[c] += first_[c - 1];
  entries_.resize(static_cast<size_t>(first_.back()));
  std::vector<int32_t> next(first_.begin(), first_.end() - 1);
  for (const int32_t k : boxed) {
    eachCell(wb.sim.Segments[k],
             [&](int64_t c) { entries_[static_cast<size_t>(next[static_cast<size_t>(c)]++)] = k; });
  }
}

bool HitGrid::TestEntry(const scene::Workbench& wb, const RayLine& line, int32_t k) {
  if (seen_[static_cast<size_t>(k)] == stamp_) return true;
  seen_[static_cast<size_t>(k)] = stamp_;
  float x, y, d;
  if (!NearerEntryHit(wb.scene, wb.sim.Segments[k], line, limit_, x, y, d)) return true;
  return Keep(k, x, y, d);
}

bool HitGrid::Keep(int32_t k, float x, float y, float d) {
  if (!(d > 0) || !std::isfinite(d)) {
    odd_ = true;
    return false;
  }
  if (bestK_ < 0 || d < best_ || (d == best_ && k < bestK_)) {
    best_ = d;
    bestK_ = k;
    bestX_ = x;
    bestY_ = y;
    // Ties count: an earlier entry at the same distance wins.
    limit_ = std::nextafter(best_, std::numeric_limits<float>::infinity());
  }
  return true;
}

NearestHit HitGrid::FindNearest(const scene::Workbench& wb, const scene::TRayRec& r) {
  const int32_t count = std::clamp<int32_t>(wb.sim.SegmentCount, 0, scene::kMaxSegments);
  if (!usable_ || static_cast<size_t>(count) != seen_.size() || !Finite(r.X) || !Finite(r.Y) ||
      !std::isfinite(r.Angle)) {
    return FindNearestHit(wb, r);
  }
  if (++stamp_ == 0) {
    std::fill(seen_.begin(), seen_.end(), 0);
    stamp_ = 1;
  }
  best_ = 0;
  limit_ = 0;
  bestK_ = -1;
  odd_ = false;
  const RayLine line(r);
  for (const auto& [k, arc] : arcs_) {
    float x, y, d;
    if (NearerArcHit(arc, line, limit_, x, y, d) && !Keep(k, x, y, d)) {
      return FindNearestHit(wb, r);
    }
  }
  for (const int32_t k : always_) {
    if (!TestEntry(wb, line, k)) return FindNearestHit(wb, r);
  }

  if (columns_ > 0) {
    // The walk runs along the ray's main axis u; v is the other one.
    const double a = r.Angle;
    const bool xMajor = std::fabs(std::cos(a)) >= std::fabs(std::sin(a));
    const double su = xMajor ? r.X : r.Y, sv = xMajor ? r.Y : r.X;
    const double du = xMajor ? std::cos(a) : std::sin(a);
    const double ou = xMajor ? originX_ : originY_, ov = xMajor ? originY_ : originX_;
    const int64_t nu = xMajor ? columns_ : rows_, nv = xMajor ? rows_ : columns_;
    // dv / du at the wedge's two edges; finite, as |du| is near 1/sqrt(2) or more.
    const auto ratio = [&](double phi) {
      return xMajor ? std::tan(phi) : std::cos(phi) / std::sin(phi);
    };
    const double k1 = ratio(a - kWedge), k2 = ratio(a + kWedge);
    const double kLo = std::min(k1, k2), kHi = std::max(k1, k2);
    const int64_t step = du > 0 ? 1 : -1;
    const double mu = margin_ + kSlack * (std::fabs(su) + std::fabs(sv));
    const double gridLo = ou - mu, gridHi = ou + static_cast<double>(nu) * size_ + mu;
    const bool away = step > 0 ? su > gridHi : su < gridLo;
    for (int64_t col = away ? -1 : Cell(su, ou, nu); col >= 0 && col < nu; col += step) {
      const double lo = ou + static_cast<double>(col) * size_, hi = lo + size_;
      // The part of the column ahead of the start, and the wedge across it.
      const double ua = (step > 0 ? std::max(su, lo) : lo) - mu;
      const double ub = (step > 0 ? hi : std::min(su, hi)) + mu;
      const double e1 = ua - su, e2 = ub - su;
      const double vLo = sv + std::min({e1 * kLo, e1 * kHi, e2 * kLo, e2 * kHi}) - mu;
      const double vHi = sv + std::max({e1 * kLo, e1 * kHi, e2 * kLo, e2 * kHi}) + mu;
      if (vHi >= ov - mu && vLo <= ov + static_cast<double>(nv) * size_ + mu) {
        const int64_t r0 = Cell(vLo, ov, nv), r1 = Cell(vHi, ov, nv);
        for (int64_t row = r0; row <= r1; ++row) {
          const int64_t c = xMajor ? row * columns_ + col : col * columns_ + row;
          for (int32_t e = first_[static_cast<size_t>(c)]; e < first_[static_cast<size_t>(c) + 1];
               ++e) {
            if (!TestEntry(wb, line, entries_[static_cast<size_t>(e)])) {
              return FindNearestHit(wb, r);
            }
          }
        }
      }
      // Every later column lies farther from the start than this bound.
      const double beyond = (step > 0 ? hi - su : su - lo) - mu;
      if (bestK_ >= 0 && static_cast<double>(best_) < beyond * (1 - 1e-6)) break;
    }
  }
  if (bestK_ < 0) return NearestHit{};
  return NearestHit{bestK_, bestX_, bestY_};
}

}  // namespace optics
