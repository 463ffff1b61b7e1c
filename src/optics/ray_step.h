// One step of a ray: the nearest surface ahead, the piece up to it and the
// normal there, the slow run's wait, and the surface's optical rule.
#pragma once

#include <cstdint>
#include <limits>

#include "geometry/plane_geometry.h"
#include "optics/optical_rules.h"
#include "optics/traced_run.h"
#include "platform/shell.h"
#include "scene/workbench.h"

namespace optics {

/// How a step ended.
enum class StepResult {
  Hit,         ///< the ray met the surface at report.Segment and goes on from there
  RayEnded,    ///< met nothing, or a mirror absorbed it
  RunStopped,  ///< Stop, or a change that ends the run
};

/// What a step did, for whoever watches the run.
struct StepReport {
  int32_t Segment = -1;  ///< position of the surface hit; -1 when nothing was hit
  float X = 0, Y = 0;    ///< the hit point, experiment coordinates
  bool Absorbed = false;
  bool Waited = false;           ///< the slow run's wait made at least one pass
  float Normal = 0;              ///< the normal angle drawn at the hit (radians)
  bool TotalReflection = false;  ///< a medium's face reflected the ray totally
  /// The indices on the two sides of the hit, as the rule weighed them
  /// (optics::HitSides); NaN when nothing was hit, NAfter also when absorbed.
  float NBefore = std::numeric_limits<float>::quiet_NaN();
  float NAfter = std::numeric_limits<float>::quiet_NaN();
  scene::MediaSet MediaRead;  ///< the media whose records decided a face's sides
  /// The part of the ray the rule split off (partial reflections), for the
  /// run to trace; the ray keeps the rest of its power.
  Branch Split;
};

/// The surface a step meets: its position in wb.sim.Segments (-1 for none)
/// and the hit point (experiment coordinates).
struct NearestHit {
  int32_t Segment = -1;
  float X = 0, Y = 0;
};

/// The step's test of one entry of the table: true when the ray meets the
/// surface ahead (hitFound) strictly nearer to its start than `best`
/// (anywhere when best is 0), with the point and its distance written; a
/// spherical mirror's entry is met on its arc, read live from the scene.
bool NearerEntryHit(const scene::Scene& s, const scene::TSegmentRec& seg,
                    const geometry::RayLine& ray, float best, float& x, float& y, float& d);

/// The nearest surface that ray r hits ahead (hitFound), of the first
/// SegmentCount entries of the table as BuildSegments prepared them for the
/// search (optics/nearest_hit.h): a spherical mirror's entry is met on its
/// arc. Of two at the same distance the earlier entry wins; a hit at distance
/// 0 counts as none.
NearestHit FindNearestHit(const scene::Workbench& wb, const scene::TRayRec& r);

class HitGrid;

/// Whether the step meets the entry on a spherical mirror's arc (read live
/// from the scene) rather than on its line: a mirror's entry whose index
/// names a slot of its list.
bool MetOnArc(const scene::TSegmentRec& seg);

/// The arc a step meets for an entry that MetOnArc: the mirror's centre in
/// experiment coordinates and its radius stretched by Scale, with its angles.
struct StepArc {
  float X = 0, Y = 0, Radius = 0, StartAngle = 0, EndAngle = 0;
  bool Whole = false;  ///< a circle of glass, met all round (NearerCircleHit)
  bool Half = false;   ///< with Whole, only the half towards StartAngle (a semicircle)
  float Least = 0;     ///< with Half, how far towards StartAngle the part met begins (a cap)
  /// A parabolic mirror: (X, Y) its vertex, Radius its focal length,
  /// StartAngle its axis, Width half its aperture, all stretched by Scale.
  bool Parabola = false;
  float Width = 0;
};

/// The step's test of an arc entry: the whole circle's or the arc's.
bool NearerArcHit(const StepArc& arc, const geometry::RayLine& ray, float best, float& x, float& y,
                  float& d);
StepArc ArcOf(const scene::Scene& s, const scene::TSegmentRec& seg);

/// Steps wb.sim.Rays[i] by one piece, handing the pieces of its picture to
/// `pieces` as they are made: the travelled piece and the normal before the
/// wait, what the rule shows after it. Returns Hit when the ray goes on from
/// the surface at report.Segment, RayEnded, or RunStopped when Stop was asked
/// for or a change ended the run during the wait; the ray then keeps its old
/// start and direction. Waits only while "Slow to Run" is down, SlowDelay
/// passes of shell.ProcessMessages() and shell.RefreshSurface().
StepResult StepRay(scene::Workbench& wb, int32_t i, PieceSink& pieces, platform::Shell& shell,
                   StepReport& report);

/// StepRay with the nearest surface found through `grid`, built from wb's
/// table as it is now: the same step, with fewer surfaces tested.
StepResult StepRay(scene::Workbench& wb, int32_t i, PieceSink& pieces, platform::Shell& shell,
                   StepReport& report, HitGrid& grid);

}  // namespace optics
