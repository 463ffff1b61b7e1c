// What happens to a ray where it meets a surface: one-sided reflection at
// plane and spherical mirrors, refraction with total reflection at the faces
// of media, and the ideal thin lens.
#pragma once

#include <cstdint>
#include <limits>

#include "optics/traced_run.h"
#include "scene/workbench.h"

namespace optics {

/// The indices a rule weighed a hit with, for whoever records the run.
struct HitSides {
  /// The index on the side the ray arrives from: that of the innermost medium
  /// the ray is in (1 in air).
  float NBefore = std::numeric_limits<float>::quiet_NaN();
  /// At a medium's face the index on its far side (also when the ray was
  /// totally reflected); at a mirror or lens NBefore; none when absorbed.
  float NAfter = std::numeric_limits<float>::quiet_NaN();
  bool TotalReflection = false;
  /// The media whose records decided the sides of a face.
  scene::MediaSet MediaRead;
};

/// A ray a rule split off at a hit, for the run to trace after the others:
/// it starts at the hit among the media the arriving ray was in.
struct Branch {
  bool Made = false;
  scene::TRayRec Ray;  ///< its start, direction and power; its parent is the run's to set
};

/// One hit as the stepping hands it to a rule (experiment coordinates).
struct Interaction {
  scene::TRayRec& Ray;  ///< changed in place when the ray goes on
  float X, Y;           ///< the hit point P
  const scene::TSegmentRec& Segment;
  int32_t Position;           ///< the segment's position in the table
  float Normal;               ///< segment angle + pi/2, or a spherical mirror's outward normal at P
  HitSides* Sides = nullptr;  ///< when given, filled in by the rule
  /// Some two media of the run meet (SimTables::MediaMeet): a face weighs the
  /// media on its sides. While none do, the ray's Medium marker decides.
  bool MediaMeet = false;
  /// When given, a rule that splits the ray writes the part it sends
  /// elsewhere here and leaves the ray the rest of its power. Without it
  /// nothing splits.
  Branch* Split = nullptr;
};

/// The index a medium refracts a light with: RefractiveIndex of the record
/// (kind and index in its list; slot 0 for an index outside it) times the
/// light's IndexMultiple, rounded to float. A kind whose records carry no
/// refractive index counts as air (1).
/// A medium made of a material (scene::Material) gives its index at the
/// ray's `wavelength` (nm) instead, or at the d line for an RGB light's ray
/// (wavelength 0).
float EffectiveIndex(const scene::Scene& s, int32_t kind, int32_t index, float indexMultiple,
                     float wavelength = 0);

/// The angle brought into 0..2 pi (2 pi excluded) by adding or subtracting
/// 2 pi, each step rounded to float as it is stored; a value beyond any real
/// angle is reduced in one step.
float NormalizeAngle(float a);

/// What an optical rule did with the ray.
enum class RuleResult {
  GoesOn,    ///< the ray goes on from P: start, angle, slope and intercept set,
             ///< the backward extension handed on
  Absorbed,  ///< a mirror's back or an absorber ended it: the ray is unchanged and nothing is drawn
};

/// Applies the rule of hit.Segment.Kind: what the kind does to a ray (its
/// facts' optics and converging) on its record's shape. At a medium's face,
/// where media meet, the index on each side is that of the innermost medium
/// holding that side (optics/media.h): the ray's Inside before, the far
/// side's after (where none meet, air and the face's medium, in the order the
/// Medium marker gives); the ray
/// is totally reflected when n before times sin i reaches n after, passes
/// straight on where the two are equal, and is refracted otherwise. With
/// partial reflections on (Scene::Fresnel) a refracting face also reflects
/// Fresnel's share of the ray's power into hit.Split and draws no grey
/// reflection of fixed length.
RuleResult ApplyRule(const scene::Scene& s, PieceSink& pieces, const Interaction& hit);

}  // namespace optics
