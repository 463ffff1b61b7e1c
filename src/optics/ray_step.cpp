// StepRay: nearest hit, the pieces of the picture, the slow-mode wait and the dispatch to the
// optical rule. The loop over the segments allocates nothing.
#include "optics/ray_step.h"

#include "geometry/plane_geometry.h"
#include "optics/hit_grid.h"
#include "optics/kind_dispatch.h"
#include "optics/nearest_hit.h"
#include "optics/optical_rules.h"
#include "optics/ray_launch.h"
#include "optics/ray_pieces.h"

namespace optics {

using geometry::ExperimentDirectionAngle;
using geometry::kHalfPi;
using geometry::NearerArcHit;
using geometry::NearerSegmentHit;
using geometry::RayLine;

namespace {

/// The mirror's circle in experiment coordinates. The radius is stretched by
/// Scale like the centre, so the ray meets the mirror where it is drawn.
struct Circle {
  float X, Y, Radius;
};

template <class Rec>
Circle CircleOf(const scene::Scene& s, const Rec& m) {
  return {ExperimentX(s, m.CenterX), ExperimentY(s, m.CenterY),
          static_cast<float>(static_cast<double>(m.Radius) * s.Scale)};
}

bool Ending(const scene::Workbench& wb) {
  return wb.scene.RunState == scene::RunMode::StopRequested || wb.run.EndRequested;
}

/// The slow run's wait after a hit; false when the run must end now.
bool Wait(scene::Workbench& wb, platform::Shell& shell, StepReport& report) {
  if (!shell.SlowToRunDown()) return true;
  for (int32_t pass = 0; pass < wb.scene.SlowDelay; ++pass) {
    report.Waited = true;
    shell.ProcessMessages();
    if (Ending(wb)) return false;
    while (wb.scene.RunState == scene::RunMode::Paused) {
      shell.ProcessMessages();
      // A change made while paused ends the run before anything is read; a
      // plain Stop is seen at the next pass, as it is outside a pause.
      if (wb.run.EndRequested) return false;
    }
    shell.RefreshSurface();
  }
  return true;
}

}  // namespace

bool NearerEntryHit(const scene::Scene& s, const scene::TSegmentRec& seg, const RayLine& ray,
                    float best, float& x, float& y, float& d) {
  if (const scene::TSphereMirrorRec* m = SphereMirrorOf(s, seg)) {
    const Circle c = CircleOf(s, *m);
    return NearerArcHit(c.X, c.Y, m->StartAngle, m->EndAngle, c.Radius, ray, best, x, y, d);
  }
  if (const scene::TCircleGlassRec* g = CircleGlassOf(s, seg)) {
    const Circle c = CircleOf(s, *g);
    return geometry::NearerCircleHit(c.X, c.Y, c.Radius, ray, best, x, y, d);
  }
  if (const scene::TSemicircleGlassRec* h = SemicircleGlassOf(s, seg); h && seg.Curved) {
    const Circle c = CircleOf(s, *h);
    return geometry::NearerCircleHit(c.X, c.Y, c.Radius, ray, best, x, y, d, true, h->Facing);
  }
  if (LensCap cap; LensCapOf(s, seg, cap)) {
    return geometry::NearerCircleHit(cap.X, cap.Y, cap.Radius, ray, best, x, y, d, true, cap.Facing,
                                     cap.Least);
  }
  if (ParabolicMirrorOf(s, seg)) return NearerArcHit(ArcOf(s, seg), ray, best, x, y, d);
  return NearerSegmentHit(seg, ray, best, x, y, d);
}

bool MetOnArc(const scene::TSegmentRec& seg) {
  return (HasShape<scene::TSphereMirrorRec>(seg.Kind) ||
          HasShape<scene::TCircleGlassRec>(seg.Kind) ||
          (HasShape<scene::TSemicircleGlassRec>(seg.Kind) && seg.Curved) ||
          (HasShape<scene::TThickLensRec>(seg.Kind) && seg.LensFace != 0) ||
          HasShape<scene::TParabolicMirrorRec>(seg.Kind)) &&
         seg.Index >= 0 && seg.Index < scene::kMaxPerKind;
}

StepArc ArcOf(const scene::Scene& s, const scene::TSegmentRec& seg) {
  if (const scene::TCircleGlassRec* g = CircleGlassOf(s, seg)) {
    const Circle c = CircleOf(s, *g);
    return {c.X, c.Y, c.Radius, 0, 0, true};
  }
  if (const scene::TSemicircleGlassRec* h = SemicircleGlassOf(s, seg); h && seg.Curved) {
    const Circle c = CircleOf(s, *h);
    return {c.X, c.Y, c.Radius, h->Facing, h->Facing, true, true};
  }
  if (LensCap cap; LensCapOf(s, seg, cap)) {
    return {cap.X, cap.Y, cap.Radius, cap.Facing, cap.Facing, true, true, cap.Least};
  }
  if (const scene::TParabolicMirrorRec* p = ParabolicMirrorOf(s, seg)) {
    // Lengths stretched by Scale like the vertex, so the ray meets the curve
    // where it is drawn; the axis angle is the same in both frames.
    StepArc arc{ExperimentX(s, p->VertexX), ExperimentY(s, p->VertexY),
                static_cast<float>(static_cast<double>(p->FocalLength) * s.Scale), p->AxisAngle,
                p->AxisAngle};
    arc.Parabola = true;
    arc.Width = static_cast<float>(static_cast<double>(p->Aperture) / 2 * s.Scale);
    return arc;
  }
  const scene::TSphereMirrorRec* m = SphereMirrorOf(s, seg);
  if (!m) return {};
  const Circle c = CircleOf(s, *m);
  return {c.X, c.Y, c.Radius, m->StartAngle, m->EndAngle};
}

bool NearerArcHit(const StepArc& arc, const RayLine& ray, float best, float& x, float& y,
                  float& d) {
  if (arc.Parabola) {
    return geometry::NearerParabolaHit(arc.X, arc.Y, arc.StartAngle, arc.Radius, arc.Width, ray,
                                       best, x, y, d);
  }
  if (arc.Whole) {
    return geometry::NearerCircleHit(arc.X, arc.Y, arc.Radius, ray, best, x, y, d, arc.Half,
                                     arc.StartAngle, arc.Least);
  }
  return geometry::NearerArcHit(arc.X, arc.Y, arc.StartAngle, arc.EndAngle, arc.Radius, ray, best,
                                x, y, d);
}

namespace {

/// StepRay with the nearest surface found by `find`.
template <class Find>
StepResult Step(scene::Workbench& wb, int32_t i, PieceSink& pieces, platform::Shell& shell,
                StepReport& report, Find&& find) {
  report = StepReport{};
  if (i < 0 || i >= wb.sim.RayCount || i >= scene::kMaxRays) return StepResult::RayEnded;
  const scene::Scene& s = wb.scene;
  scene::TRayRec& r = wb.sim.Rays[i];

  const NearestHit nearest = find(r);
  if (nearest.Segment < 0) {
    Piece flight =
        PieceAlong(s, PieceKind::Travelled, RayColor(r), r.X, r.Y, r.Angle, kLongLinePixels);
    flight.Power = r.Power;
    flight.Wavelength = r.Wavelength;
    pieces.Take(flight);
    return StepResult::RayEnded;
  }

  const int32_t bestK = nearest.Segment;
  const float bestX = nearest.X, bestY = nearest.Y;
  const scene::TSegmentRec& seg = wb.sim.Segments[bestK];
  report.Segment = bestK;
  report.X = bestX;
  report.Y = bestY;
  Piece travelled = PieceBetween(s, PieceKind::Travelled, RayColor(r), r.X, r.Y, bestX, bestY);
  travelled.Power = r.Power;
  travelled.Wavelength = r.Wavelength;
  pieces.Take(travelled);

  float n;
  if (const scene::TSphereMirrorRec* m = SphereMirrorOf(s, seg)) {
    const Circle c = CircleOf(s, *m);
    n = ExperimentDirectionAngle(c.X, c.Y, bestX, bestY);
  } else if (const scene::TCircleGlassRec* g = CircleGlassOf(s, seg)) {
    const Circle c = CircleOf(s, *g);
    n = ExperimentDirectionAngle(c.X, c.Y, bestX, bestY);
  } else if (const scene::TSemicircleGlassRec* h = SemicircleGlassOf(s, seg); h && seg.Curved) {
    const Circle c = CircleOf(s, *h);
    n = ExperimentDirectionAngle(c.X, c.Y, bestX, bestY);
  } else if (LensCap cap; LensCapOf(s, seg, cap)) {
    n = ExperimentDirectionAngle(cap.X, cap.Y, bestX, bestY);
  } else if (ParabolicMirrorOf(s, seg)) {
    const StepArc curve = ArcOf(s, seg);
    n = geometry::ParabolaNormal(curve.X, curve.Y, curve.StartAngle, curve.Radius, bestX, bestY);
  } else {
    n = static_cast<float>(static_cast<double>(seg.Angle) + kHalfPi);
  }
  report.Normal = n;
  // A detector is no face: the ray crosses it without a normal drawn.
  if (scene::OpticsOfKind(seg.Kind) != scene::Optics::Detector) {
    float nu1, nv1, nu2, nv2;
    PointAlong(s, bestX, bestY, n, kShortLinePixels, nu1, nv1);
    PointAlong(s, bestX, bestY, n, -kShortLinePixels, nu2, nv2);
    pieces.Take(PieceBetween(s, PieceKind::Normal, kNormalColor, nu1, nv1, nu2, nv2));
  }

  if (!Wait(wb, shell, report)) return StepResult::RunStopped;

  HitSides sides;
  const RuleResult result = ApplyRule(
      s, pieces,
      Interaction{r, bestX, bestY, seg, bestK, n, &sides, wb.sim.MediaMeet, &report.Split});
  report.Absorbed = result == RuleResult::Absorbed;
  report.TotalReflection = sides.TotalReflection;
  report.NBefore = sides.NBefore;
  report.NAfter = sides.NAfter;
  report.MediaRead = sides.MediaRead;
  return report.Absorbed ? StepResult::RayEnded : StepResult::Hit;
}

}  // namespace

StepResult StepRay(scene::Workbench& wb, int32_t i, PieceSink& pieces, platform::Shell& shell,
                   StepReport& report) {
  return Step(wb, i, pieces, shell, report,
              [&](const scene::TRayRec& r) { return FindNearestHit(wb, r); });
}

StepResult StepRay(scene::Workbench& wb, int32_t i, PieceSink& pieces, platform::Shell& shell,
                   StepReport& report, HitGrid& grid) {
  return Step(wb, i, pieces, shell, report,
              [&](const scene::TRayRec& r) { return grid.FindNearest(wb, r); });
}

}  // namespace optics
