// The optical rules. Angles are radians in experiment coordinates; each
// expression is evaluated in double and rounded to float where it is kept.
#include "optics/optical_rules.h"

#include <cmath>
#include <limits>
#include <type_traits>

#include "geometry/plane_geometry.h"
#include "optics/fresnel.h"
#include "optics/kind_dispatch.h"
#include "optics/media.h"
#include "optics/ray_pieces.h"

namespace optics {

using geometry::ExperimentDirectionAngle;
using geometry::HasSlope;
using geometry::kAngleTolerance;
using geometry::kHalfPi;
using geometry::kPi;
using geometry::kThreeHalfPi;
using geometry::kTwoPi;
using geometry::LineAtAngle;
using geometry::LineIntersection;
using geometry::LineThroughPoints;
using geometry::TLine;

namespace {

/// Relative height above a lens axis below which a ray's start counts as on it.
constexpr double kOnAxisTolerance = 1e-5;

/// An angle difference brought into 0..2 pi, in double: only compared, never kept.
double ReduceTurn(double a) {
  if (!std::isfinite(a)) return a;
  if (std::fabs(a) > 64 * kTwoPi) a = std::fmod(a, kTwoPi);
  while (a < 0) a += kTwoPi;
  while (a >= kTwoPi) a -= kTwoPi;
  return a;
}

/// Sets the ray going from P in direction phi and hands on the dotted
/// backward extension that shows where the new piece seems to come from.
RuleResult ContinueRay(const scene::Scene& s, PieceSink& pieces, const Interaction& hit,
                       float phi) {
  scene::TRayRec& r = hit.Ray;
  r.X = hit.X;
  r.Y = hit.Y;
  r.Angle = static_cast<float>(NormalizeAngle(phi));
  LineAtAngle(r.X, r.Y, r.Angle, r.Slope, r.Intercept);
  Piece extension = PieceAlong(s, PieceKind::Extension, RayColor(r), hit.X, hit.Y,
                               static_cast<double>(r.Angle) + kPi, kLongLinePixels);
  extension.Style = platform::PenStyle::psDot;
  extension.Power = r.Power;
  extension.Wavelength = r.Wavelength;
  pieces.Take(extension);
  return RuleResult::GoesOn;
}

/// The ray goes on from P as it came: a detector counts it and neither turns
/// it nor draws anything at the crossing.
RuleResult PassOn(const Interaction& hit) {
  scene::TRayRec& r = hit.Ray;
  r.X = hit.X;
  r.Y = hit.Y;
  LineAtAngle(r.X, r.Y, r.Angle, r.Slope, r.Intercept);
  return RuleResult::GoesOn;
}

/// The normal turned, if need be, to point into the side the ray travels to.
float OrientAlong(float n, float theta) {
  float oriented = n;
  const double d = std::fabs(static_cast<double>(n) - theta);
  if (kHalfPi < d && d < kThreeHalfPi) {
    oriented = static_cast<float>(std::fabs(static_cast<double>(n) + kPi));
  }
  return NormalizeAngle(oriented);
}

/// The mirror image of direction theta in a line at lineAngle, as the stored angle.
float MirrorImage(float lineAngle, float theta) {
  return static_cast<float>(2.0 * lineAngle - theta);
}

RuleResult PlaneMirror(const scene::Scene& s, PieceSink& pieces, const Interaction& hit) {
  const float theta = hit.Ray.Angle;
  const float ts = hit.Segment.Angle;
  // The reflecting face lies to the right of the direction from the first end
  // to the second: a ray heading into the half-turn (ts - pi, ts) meets the back.
  const double w = ReduceTurn(static_cast<double>(theta) - ts);
  if (w > kPi) return RuleResult::Absorbed;
  return ContinueRay(s, pieces, hit, MirrorImage(ts, theta));
}

RuleResult SphereMirror(const scene::Scene& s, PieceSink& pieces, const Interaction& hit,
                        bool convex) {
  const float theta = hit.Ray.Angle;
  const double n = hit.Normal;
  const double e = std::fabs(n - theta);
  const double other = std::fabs(kTwoPi - e);
  // Outwards-travelling rays meet a convex mirror from inside, inwards ones a
  // concave mirror from outside: both are the mirror's back. A grazing ray
  // (exactly a quarter turn) reflects on either kind.
  const bool outwards = e < kHalfPi || other < kHalfPi;
  const bool inwards = e > kHalfPi && other > kHalfPi;
  if (convex ? outwards : inwards) return RuleResult::Absorbed;
  return ContinueRay(s, pieces, hit, static_cast<float>(2.0 * (n + kHalfPi) - theta));
}

/// A beam splitter: either side reflects `share` of the ray's power into
/// hit.Split as a plane mirror's front would and lets the rest straight
/// through. A share of 1 reflects the whole ray, 0 passes it whole, and
/// neither makes a branch.
RuleResult BeamSplitter(const scene::Scene& s, PieceSink& pieces, const Interaction& hit,
                        double share) {
  scene::TRayRec& r = hit.Ray;
  const float theta = r.Angle;
  const float reflected = MirrorImage(hit.Segment.Angle, theta);
  if (share >= 1) return ContinueRay(s, pieces, hit, reflected);
  if (share > 0 && hit.Split) {
    // The reflected part stays on the arriving side, among the arriving
    // ray's media; the ray goes through with the rest.
    scene::TRayRec& branch = hit.Split->Ray;
    branch = r;
    branch.X = hit.X;
    branch.Y = hit.Y;
    branch.Angle = NormalizeAngle(reflected);
    LineAtAngle(branch.X, branch.Y, branch.Angle, branch.Slope, branch.Intercept);
    branch.Power = r.Power * share;
    hit.Split->Made = true;
    r.Power -= branch.Power;
  }
  return ContinueRay(s, pieces, hit, theta);
}

/// The index a medium of RefractiveIndex `medium` refracts a light with.
float IndexFor(float medium, float indexMultiple) {
  return static_cast<float>(static_cast<double>(medium) * indexMultiple);
}

/// The refraction or total reflection at a face of a medium; `axisParallel`
/// for a block, whose faces run along the axes. `faceAngle` is the face's
/// direction at the hit, about which the reflections mirror the ray: the
/// entry's own for a straight face, the tangent for a round one.
RuleResult MediumFace(const scene::Scene& s, PieceSink& pieces, const Interaction& hit,
                      bool axisParallel, float faceAngle) {
  scene::TRayRec& r = hit.Ray;
  const scene::TSegmentRec& seg = hit.Segment;
  const float theta = r.Angle;
  const float n = OrientAlong(hit.Normal, theta);

  const double d = std::fabs(static_cast<double>(n) - theta);
  const float i = static_cast<float>(d <= kThreeHalfPi ? d : kTwoPi - d);
  const MediaSet own = MediumBit(seg.Kind, seg.Index);

  double sinRefracted;
  double n1 = 1, n2 = 1;  // the indices Fresnel's shares are weighed with
  MediaSet before, after;
  if (!hit.MediaMeet) {
    // No two media meet, so the ray is in one at most and its marker says
    // whether: any face is an entry from air while it is outside and an exit
    // into air otherwise, the ratio of the indices kept as a float.
    const float index = EffectiveIndex(s, seg.Kind, seg.Index, r.IndexMultiple, r.Wavelength);
    const bool entering = r.Medium == -1;
    const float ratio = entering ? index : static_cast<float>(1.0 / index);
    before = entering ? MediaSet{} : own;
    after = entering ? own : MediaSet{};
    if (hit.Sides) {
      hit.Sides->NBefore = entering ? 1.0f : index;
      hit.Sides->NAfter = entering ? index : 1.0f;
    }
    sinRefracted = std::sin(static_cast<double>(i)) / ratio;
    n1 = entering ? 1.0 : index;
    n2 = entering ? index : 1.0;
  } else {
    // The index on each side is that of the innermost medium holding it.
    before = r.Inside;
    const FarSide far = MediaBeyondFace(s, before, seg.Kind, seg.Index, hit.X, hit.Y, n);
    after = far.Media;
    const float nBefore = IndexIn(s, before, r.IndexMultiple, r.Wavelength);
    const float nAfter = IndexIn(s, after, r.IndexMultiple, r.Wavelength);
    n1 = nBefore;
    n2 = nAfter;
    if (hit.Sides) {
      hit.Sides->NBefore = nBefore;
      hit.Sides->NAfter = nAfter;
      hit.Sides->MediaRead = before | far.Media | far.Read;
    }
    // From air or into air the ratio is kept as a float, as where no media
    // meet; only between two media do both indices enter.
    if (!before && after) {
      const float ratio = nAfter;
      sinRefracted = std::sin(static_cast<double>(i)) / ratio;
    } else if (before && !after) {
      const float ratio = static_cast<float>(1.0 / nBefore);
      sinRefracted = std::sin(static_cast<double>(i)) / ratio;
    } else if (nBefore == nAfter) {
      // The same index on both sides (touching media alike, or a face crossed
      // inside a smaller medium that overlaps it): nothing turns or reflects.
      r.Inside = after;
      r.Medium = after ? hit.Position : -1;
      return ContinueRay(s, pieces, hit, theta);
    } else {
      sinRefracted = static_cast<double>(nBefore) * std::sin(static_cast<double>(i)) / nAfter;
    }
  }

  if (sinRefracted >= 1.0) {
    // Totally reflected: the ray stays on its side, among the same media; the
    // marker counts it inside the face's medium, as it always has.
    const RuleResult k = ContinueRay(s, pieces, hit, MirrorImage(faceAngle, theta));
    r.Medium = hit.Position;
    r.Inside = hit.MediaMeet ? before : own;
    if (hit.Sides) hit.Sides->TotalReflection = true;
    return k;
  }
  if (s.Fresnel && hit.Split) {
    // The reflected part stays on the arriving side, among the arriving
    // ray's media; the ray goes on with the rest.
    const FresnelShares shares = FresnelPower(n1, n2, i, r.Polarized);
    scene::TRayRec& reflected = hit.Split->Ray;
    reflected = r;
    reflected.X = hit.X;
    reflected.Y = hit.Y;
    reflected.Angle = NormalizeAngle(MirrorImage(faceAngle, theta));
    LineAtAngle(reflected.X, reflected.Y, reflected.Angle, reflected.Slope, reflected.Intercept);
    reflected.Power = r.Power * shares.Reflected;
    hit.Split->Made = true;
    r.Power -= reflected.Power;
  } else {
    pieces.Take(PieceAlong(s, PieceKind::PartialReflection, kPartialReflectionColor, hit.X, hit.Y,
                           2.0 * faceAngle - theta, kShortLinePixels));
  }
  r.Inside = after;
  r.Medium = after ? hit.Position : -1;

  const float refr = static_cast<float>(std::asin(sinRefracted));
  const double dn = n, dr = refr;
  double refracted;
  if (theta > kThreeHalfPi && 0 <= n && n < kHalfPi) {
    refracted = dn - dr;
  } else if (n > kThreeHalfPi && 0 <= theta && theta < kHalfPi) {
    refracted = dn + dr;
  } else {
    refracted = n > theta ? dn - dr : dn + dr;
  }
  float phi = static_cast<float>(refracted);
  // A block's faces are axis-parallel, so normal incidence on them should
  // leave exactly along the axis.
  if (axisParallel && std::fabs(phi) < kAngleTolerance) phi = 0;
  return ContinueRay(s, pieces, hit, phi);
}

/// The ideal-lens law where the construction degenerates: in the frame of the
/// axis n and the lens direction t, tan(out) = tan(in) - h / f, leaving on the
/// far side. Scaled by d.n so that no division by a small cosine is needed.
double ThinLensDirection(float theta, float n, float cx, float cy, float px, float py,
                         double focal) {
  const double nx = std::cos(static_cast<double>(n)), ny = std::sin(static_cast<double>(n));
  const double tx = -ny, ty = nx;
  const double h = (static_cast<double>(px) - cx) * tx + (static_cast<double>(py) - cy) * ty;
  const double dx = std::cos(static_cast<double>(theta)), dy = std::sin(static_cast<double>(theta));
  const double dn = dx * nx + dy * ny;
  const double dt = dx * tx + dy * ty;
  if (focal == 0.0 || !(dn > 0.0)) return theta;
  const double outT = dt - h / focal * dn;
  return std::atan2(dn * ny + outT * ty, dn * nx + outT * tx);
}

/// Whether L2 and L3 give no usable image point: parallel, also across the
/// wrap at direction 0 that the reduction below pi leaves open (angles just
/// below pi and just above 0), or coincident because A lies on the axis within
/// float noise (the axis angle itself carries a rounding of about 2e-7 rad).
bool ConstructionDegenerates(const TLine& l2, const TLine& l3, float n, float ax, float ay,
                             float cx, float cy) {
  const double crossing = std::sin(static_cast<double>(l2.Angle) - l3.Angle);
  if (std::fabs(crossing) < kAngleTolerance) return true;
  const double dx = static_cast<double>(ax) - cx, dy = static_cast<double>(ay) - cy;
  const double height =
      -dx * std::sin(static_cast<double>(n)) + dy * std::cos(static_cast<double>(n));
  return std::fabs(height) <= kOnAxisTolerance * (std::hypot(dx, dy) + 1.0);
}

/// The ideal thin lens of focal length `focalLength` (pixels, a magnitude).
RuleResult Lens(const scene::Scene& s, PieceSink& pieces, const Interaction& hit, float focalLength,
                bool converging) {
  const scene::TRayRec& r = hit.Ray;
  const scene::TSegmentRec& seg = hit.Segment;
  const float theta = r.Angle;
  const float n = OrientAlong(hit.Normal, theta);

  const float cx = static_cast<float>((static_cast<double>(seg.X1) + seg.X2) / 2);
  const float cy = static_cast<float>((static_cast<double>(seg.Y1) + seg.Y2) / 2);
  const float f = static_cast<float>(static_cast<double>(focalLength) * s.Scale);
  const double cn = std::cos(static_cast<double>(n)), sn = std::sin(static_cast<double>(n));
  const float farX = static_cast<float>(cx + f * cn), farY = static_cast<float>(cy + f * sn);
  const float nearX = static_cast<float>(cx - f * cn), nearY = static_cast<float>(cy - f * sn);

  if (!converging) {
    pieces.Take(PieceBetween(s, PieceKind::LensAxis, kNormalColor, nearX, nearY, farX, farY));
  }
  const float focusX = converging ? farX : nearX;
  const float focusY = converging ? farY : nearY;

  if (std::fabs(static_cast<double>(theta) - n) < kAngleTolerance) {
    const float phi =
        converging ? ExperimentDirectionAngle(hit.X, hit.Y, farX, farY)
                   : static_cast<float>(ExperimentDirectionAngle(hit.X, hit.Y, nearX, nearY) + kPi);
    return ContinueRay(s, pieces, hit, phi);
  }

  // The construction: the ray from A parallel to the axis meets the lens at Q
  // and leaves through the focus (L2); the ray from A through the centre goes
  // straight on (L3); where they cross is the image I of A.
  const float ax = r.X, ay = r.Y;
  TLine l1{ax, n, 0, 0};
  if (HasSlope(n)) LineAtAngle(ax, ay, n, l1.Slope, l1.Intercept);
  float qx = hit.X, qy = hit.Y;
  LineIntersection(TLine{seg.X1, seg.Angle, seg.Slope, seg.Intercept}, l1, qx, qy);

  TLine l2{qx, ExperimentDirectionAngle(qx, qy, focusX, focusY), 0, 0};
  if (HasSlope(l2.Angle)) LineThroughPoints(qx, qy, focusX, focusY, l2.Slope, l2.Intercept);
  TLine l3{ax, ExperimentDirectionAngle(ax, ay, cx, cy), 0, 0};
  if (HasSlope(l3.Angle)) LineAtAngle(ax, ay, l3.Angle, l3.Slope, l3.Intercept);

  float ix = 0, iy = 0;
  float phi;
  if (!ConstructionDegenerates(l2, l3, n, ax, ay, cx, cy) &&
      LineIntersection(l2, l3, ix, iy) == 1) {
    phi = ExperimentDirectionAngle(hit.X, hit.Y, ix, iy);
    const double turn = std::fabs(static_cast<double>(phi) - theta);
    if (kHalfPi < turn && turn < kThreeHalfPi) {
      phi = static_cast<float>(std::fabs(static_cast<double>(phi) + kPi));  // virtual image
    }
  } else {
    // A starts on the axis (L2 and L3 coincide) or in the front focal plane
    // (they are parallel): the construction finds no image, the lens law still
    // turns the ray.
    phi =
        static_cast<float>(ThinLensDirection(theta, n, cx, cy, hit.X, hit.Y, converging ? f : -f));
  }
  return ContinueRay(s, pieces, hit, phi);
}

/// The ideal mirror of signed focal length `focalLength` (pixels; positive
/// converging): from its reflecting side (the plane mirror's) a ray leaves as
/// the mirror image, in the mirror's line, of the ray an ideal thin lens of
/// that focal length would send on. The lens law has no spherical
/// aberration, so every ray of one object point meets at the image that
/// 1/u + 1/v = 1/f gives, in front of the mirror when it is real.
RuleResult IdealMirror(const scene::Scene& s, PieceSink& pieces, const Interaction& hit,
                       float focalLength) {
  const float theta = hit.Ray.Angle;
  const scene::TSegmentRec& seg = hit.Segment;
  const double w = ReduceTurn(static_cast<double>(theta) - seg.Angle);
  if (w > kPi) return RuleResult::Absorbed;
  // In experiment coordinates, as the segments and hits are: u along the
  // mirror, m its normal turned the way the ray travels, h the height of the
  // hit above the mirror's centre.
  const double ux0 = static_cast<double>(seg.X2) - seg.X1,
               uy0 = static_cast<double>(seg.Y2) - seg.Y1;
  const double length = std::hypot(ux0, uy0);
  if (!(length > 0)) return PlaneMirror(s, pieces, hit);
  const double ux = ux0 / length, uy = uy0 / length;
  const double dx = std::cos(static_cast<double>(theta));
  const double dy = std::sin(static_cast<double>(theta));
  double mx = -uy, my = ux;
  if (dx * mx + dy * my < 0) mx = -mx, my = -my;
  const double cx = (static_cast<double>(seg.X1) + seg.X2) / 2;
  const double cy = (static_cast<double>(seg.Y1) + seg.Y2) / 2;
  const double h = (hit.X - cx) * ux + (hit.Y - cy) * uy;
  const double dn = dx * mx + dy * my, dt = dx * ux + dy * uy;
  const double f = static_cast<double>(focalLength) * s.Scale;
  // The lens law tan(out) = tan(in) - h / f, scaled by dn; then the normal
  // part turns back, as at a plane mirror.
  const double outT = f != 0.0 ? dt - h / f * dn : dt;
  const double rx = -dn * mx + outT * ux, ry = -dn * my + outT * uy;
  return ContinueRay(s, pieces, hit, static_cast<float>(std::atan2(ry, rx)));
}

/// The record a segment stands for; an index outside the list reads slot 0.
template <class Rec>
const Rec& RecordOf(const scene::TInstrumentList<Rec>& list, int32_t index) {
  return list.Items[index >= 0 && index < scene::kMaxPerKind ? index : 0];
}

/// The rule of a kind with records of shape Rec, by what the kind does to a
/// ray; a kind that does nothing lets the ray go on untouched.
template <class Rec>
RuleResult RuleOf(const scene::Scene& s, PieceSink& pieces, const Interaction& hit,
                  [[maybe_unused]] const scene::TInstrumentList<Rec>& list,
                  const scene::KindFacts& facts) {
  switch (facts.optics) {
    case scene::Optics::Mirror:
      if constexpr (std::is_same_v<Rec, scene::TSphereMirrorRec>) {
        return SphereMirror(s, pieces, hit, !facts.converging);
      } else if constexpr (std::is_same_v<Rec, scene::TPlaneMirrorRec>) {
        return PlaneMirror(s, pieces, hit);
      } else if constexpr (std::is_same_v<Rec, scene::TLensRec>) {
        return IdealMirror(s, pieces, hit, RecordOf(list, hit.Segment.Index).FocalLength);
      } else if constexpr (std::is_same_v<Rec, scene::TParabolicMirrorRec>) {
        // The step's normal points away from the focus's side, as a concave
        // mirror's outward normal does: its rule reflects from the inner side
        // and absorbs at the back.
        return SphereMirror(s, pieces, hit, false);
      }
      break;
    case scene::Optics::Medium:
      if constexpr (requires(const Rec& r) { r.RefractiveIndex; }) {
        if constexpr (std::is_same_v<Rec, scene::TSemicircleGlassRec>) {
          // The curved face runs across its radius at the hit; the flat one
          // along its entry.
          if (hit.Segment.Curved) {
            return MediumFace(s, pieces, hit, false,
                              static_cast<float>(static_cast<double>(hit.Normal) - kHalfPi));
          }
          return MediumFace(s, pieces, hit, false, hit.Segment.Angle);
        }
        if constexpr (std::is_same_v<Rec, scene::TThickLensRec>) {
          // A curved face runs across its radius at the hit; a flat face and
          // a rim along their entries.
          if (hit.Segment.LensFace != 0) {
            return MediumFace(s, pieces, hit, false,
                              static_cast<float>(static_cast<double>(hit.Normal) - kHalfPi));
          }
          return MediumFace(s, pieces, hit, false, hit.Segment.Angle);
        }
        if constexpr (std::is_same_v<Rec, scene::TCircleGlassRec>) {
          // The face of a circle runs across its radius at the hit.
          return MediumFace(s, pieces, hit, false,
                            static_cast<float>(static_cast<double>(hit.Normal) - kHalfPi));
        }
        return MediumFace(s, pieces, hit, std::is_same_v<Rec, scene::TQuadrateRec>,
                          hit.Segment.Angle);
      }
      break;
    case scene::Optics::Lens:
      if constexpr (std::is_same_v<Rec, scene::TLensRec>) {
        return Lens(s, pieces, hit, RecordOf(list, hit.Segment.Index).FocalLength,
                    facts.converging);
      }
      break;
    case scene::Optics::Absorber:
      // Either side absorbs: the ray ends at the hit, unturned.
      return RuleResult::Absorbed;
    case scene::Optics::Splitter:
      if constexpr (std::is_same_v<Rec, scene::TBeamSplitterRec>) {
        return BeamSplitter(s, pieces, hit,
                            scene::ReflectedShare(RecordOf(list, hit.Segment.Index)));
      }
      break;
    case scene::Optics::Detector:
      return PassOn(hit);
    case scene::Optics::Source:
    case scene::Optics::None:
      break;
  }
  return RuleResult::GoesOn;
}

}  // namespace

float EffectiveIndex(const scene::Scene& s, int32_t kind, int32_t index, float indexMultiple,
                     float wavelength) {
  float medium = 1;
  double dispersed = std::numeric_limits<double>::quiet_NaN();
  VisitKindAt(s, kind, [&](const auto& list, const scene::KindFacts&) {
    using Rec = typename std::remove_cvref_t<decltype(list)>::Record;
    if constexpr (requires(const Rec& r) { r.RefractiveIndex; }) {
      medium = RecordOf(list, index).RefractiveIndex;
    }
    if constexpr (requires(const Rec& r) { r.Material; }) {
      const scene::Material& m = RecordOf(list, index).Material;
      if (m.Law != scene::MaterialLaw::Constant) {
        dispersed = scene::MaterialIndexAt(m, wavelength > 0 ? wavelength : scene::kLineD);
      }
    }
  });
  // A material the reader and the dialogs let through has a real index over
  // the visible range; a wavelength beyond it keeps the record's index.
  if (std::isfinite(dispersed) && dispersed >= 1) {
    return static_cast<float>(dispersed * indexMultiple);
  }
  return IndexFor(medium, indexMultiple);
}

float NormalizeAngle(float a) {
  if (!std::isfinite(a)) return a;
  if (std::fabs(a) > 64 * kTwoPi) a = static_cast<float>(std::fmod(a, kTwoPi));
  // Every step is stored, so the angle that comes out is below 2 pi as a float:
  // a tiny negative angle whose sum with 2 pi rounds up to the float above 2 pi
  // is taken round once more.
  while (a < 0) a = static_cast<float>(a + kTwoPi);
  while (a >= kTwoPi) a = static_cast<float>(a - kTwoPi);
  return a;
}

RuleResult ApplyRule(const scene::Scene& s, PieceSink& pieces, const Interaction& hit) {
  RuleResult result = RuleResult::GoesOn;
  bool face = false;
  VisitKindAt(s, hit.Segment.Kind, [&](const auto& list, const scene::KindFacts& facts) {
    face = facts.optics == scene::Optics::Medium;
    result = RuleOf(s, pieces, hit, list, facts);
  });
  if (hit.Sides && !face) {
    // A mirror or lens leaves the ray among the media it was in.
    hit.Sides->NBefore = IndexIn(s, hit.Ray.Inside, hit.Ray.IndexMultiple, hit.Ray.Wavelength);
    if (result == RuleResult::GoesOn) hit.Sides->NAfter = hit.Sides->NBefore;
  }
  return result;
}

}  // namespace optics
