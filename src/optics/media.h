// Which media a ray is in: a set of media (blocks and prisms) per ray, taken
// at launch from the media that hold the light's start and changed at every
// face the ray crosses, and the innermost of the set, whose index the ray
// travels with. Media may nest (a glass block in a water tank), overlap or
// touch; where no two of them meet (MediaMeet), a ray is in one at most and
// the faces keep the rule of the ray's one Medium marker.
#pragma once

#include <cstdint>

#include "scene/media_set.h"
#include "scene/scene.h"
#include "scene/workbench.h"

namespace optics {

/// A set of media records, in the order of kind codes and indices.
using MediaSet = scene::MediaSet;

/// Distance (surface pixels) within which another medium's outline counts as
/// passing through a face's hit point: far above the rounding of a float hit
/// point, far below any gap a user can draw. Away from the origin it grows by
/// kTouchRelative of the point's larger coordinate, as the rounding does.
inline constexpr double kTouchPixels = 1e-3;
inline constexpr double kTouchRelative = 1e-6;
/// The point that decides the far side lies this many touch distances beyond
/// the face, clear of the rounding of both outlines.
inline constexpr double kSideOffset = 10;

/// The set of one medium record, or the empty set for a kind that is no
/// medium or an index outside its list's capacity.
MediaSet MediumBit(int32_t kind, int32_t index);

/// A medium record; Kind tlSelect (and Index -1) for air.
struct MediumRef {
  int32_t Kind = scene::tlSelect;
  int32_t Index = -1;
};

/// The media that hold a light's second point, by the launch's tests:
/// strictly inside a block's box (surface coordinates, so a block whose
/// corners are in reverse order holds nothing), and in a prism by its pixel
/// test (PointInTriangle).
MediaSet MediaHoldingStart(const scene::Scene& s, const scene::TLightRec& light);

/// The innermost medium of a set: the one of smallest area, since a medium
/// nested in another is the smaller; where media overlap without nesting the
/// smaller wins too. Of equal areas a later kind wins, and within a kind the
/// first record. Air for an empty set.
MediumRef Innermost(const scene::Scene& s, MediaSet media);

/// The index a light of `indexMultiple` travels with in the innermost medium
/// of the set (EffectiveIndex); 1 in air.
/// `wavelength` as EffectiveIndex takes it (0 for an RGB light).
float IndexIn(const scene::Scene& s, MediaSet media, float indexMultiple, float wavelength = 0);

/// The media on the far side of a face of medium (kind, index) that a ray
/// crosses at the experiment point (x, y), `normal` (experiment radians)
/// pointing into the far side; and the media whose records that decision
/// read besides those of the two sets.
struct FarSide {
  MediaSet Media;
  MediaSet Read;
};
/// Where no other medium's outline passes within the touch distance of the point,
/// the face's medium only changes sides: it leaves the set or joins it. Where
/// another does (blocks that touch, a prism standing on a tank's floor), the
/// ray crosses both outlines at once: each of those media and the face's own
/// is in the far side's set exactly when it holds the point kSideOffset touch
/// distances beyond the face along the normal.
FarSide MediaBeyondFace(const scene::Scene& s, MediaSet before, int32_t kind, int32_t index,
                        float x, float y, float normal);

/// Whether some two media of the scene meet: an outline of one within the
/// touch distance of the other's, or one inside the other. Where none do, a
/// ray is in one medium at most, and a face is an entry from air or an exit
/// into air, as the ray's Medium marker says.
bool MediaMeet(const scene::Scene& s);

/// Whether the outline of medium (kind, index) passes within the touch distance of
/// the experiment point (x, y): where it does, a face crossed there is
/// decided by MediaBeyondFace's side test.
bool OutlineTouches(const scene::Scene& s, int32_t kind, int32_t index, float x, float y);

}  // namespace optics
