// The nearest-hit search of a step over the run's segment table. The table is
// prepared once per run (PrepareHitSearch, called by BuildSegments) into
// arrays that a step first scans as a whole, dropping every entry wholly
// behind the ray without a branch per entry, and only then tests the rest in
// table order, so that the earlier of two entries at the same distance still
// wins.
#pragma once

#include <cstdint>

#include "scene/workbench.h"

namespace optics {

/// The spherical mirror whose arc an entry stands for, or nullptr (a kind
/// whose records are not spherical mirrors, or an index outside the list).
const scene::TSphereMirrorRec* SphereMirrorOf(const scene::Scene& s, const scene::TSegmentRec& seg);

/// The circle of glass an entry stands for, or nullptr.
const scene::TCircleGlassRec* CircleGlassOf(const scene::Scene& s, const scene::TSegmentRec& seg);

/// The parabolic mirror an entry stands for, or nullptr.
const scene::TParabolicMirrorRec* ParabolicMirrorOf(const scene::Scene& s,
                                                    const scene::TSegmentRec& seg);

/// The semicircle of glass an entry stands for (either face), or nullptr.
const scene::TSemicircleGlassRec* SemicircleGlassOf(const scene::Scene& s,
                                                    const scene::TSegmentRec& seg);

/// A thick lens's curved face in experiment coordinates: its circle, the
/// direction from its centre to its vertex, and how far towards it the
/// diameter cuts the circle.
struct LensCap {
  float X = 0, Y = 0, Radius = 0, Facing = 0, Least = 0;
};

/// The curved face of a thick lens that an entry stands for; false for any
/// other entry.
bool LensCapOf(const scene::Scene& s, const scene::TSegmentRec& seg, LensCap& cap);

/// The bits of HitSearchTable::Loose: how an entry's curve is met, and so
/// for which rays its range does not hold.
enum ArcTest : uint8_t {
  /// A spherical mirror, met through the ray's slope and intercept in float
  /// (RayArcHit): its range holds for rays of slope within kSteepArc whose
  /// intercept is within the table's Reach.
  kArcInFloat = 1,
  /// A circle, a semicircle, a lens's cap or a parabola, met along the ray's
  /// direction in double: its range holds for rays that start within Reach
  /// with an angle in [0, 2 pi).
  kArcAlongRay = 2,
};

/// The steepest slope of ray for which a spherical mirror's range holds.
inline constexpr double kSteepArc = 4;

/// Fills wb.sim.Search from the first SegmentCount entries and the spherical
/// mirrors they name. Every change to the scene ends a run before its next
/// step (EndRunForChange), so what is taken here is what the scene holds
/// whenever a step reads it.
void PrepareHitSearch(scene::Workbench& wb);

}  // namespace optics
