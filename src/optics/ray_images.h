// Where the rays of one object point meet again: the images of a run. Lights
// whose rays come from one point (they start at one point, or their lights
// start at one point, as a fan's do) or from one direction (a parallel beam,
// whose point lies at infinity) form a group; after the last instrument that
// every ray of the group passed, the least-squares point of their leaving
// lines is the group's image. It is real when the rays themselves go on to
// meet there and virtual when only their backward extensions do. The groups
// are found from the lights alone, so files and the command line get them too.
// Everything here is in experiment coordinates.
#pragma once

#include <cstdint>
#include <vector>

#include "optics/run_control.h"
#include "scene/scene.h"

namespace optics {

/// One hit of a ray as the run reported it: the surface's instrument, the hit
/// point and the direction the ray leaves in (unset when it was absorbed).
struct PathHit {
  int32_t Kind = 0;
  int32_t Index = 0;
  float X = 0, Y = 0;
  float Angle = 0;
  bool Absorbed = false;
  double Power = 1;  ///< the ray's share of its source's ray where it met the surface
};

/// The hits of one light's ray, in order.
struct LightPath {
  std::vector<PathHit> Hits;
  bool Ended = false;  ///< the ray went all the way: free, absorbed or at the step cap
  int32_t SourceKind = scene::tlLight;  ///< the instrument that emitted the ray
  int32_t SourceIndex = -1;
  float Wavelength = 0;  ///< nm; 0 for an RGB light's ray
};

/// Collects every ray's hits during a run; a fresh pass of the run (its first
/// ray launched again) starts afresh.
class LeavingRays : public RunObserver {
 public:
  void RayLaunched(int32_t i, const scene::TRayRec& ray) override;
  void RayHit(int32_t i, const Hit& hit, const scene::TSegmentRec& segment,
              const scene::TRayRec& ray) override;
  void RayEnded(int32_t i, RayEnd end) override;

  /// Whether the last pass traced rays 0 .. rayCount - 1 to their ends without a stop.
  bool Complete(int32_t rayCount) const;
  const std::vector<LightPath>& Paths() const { return paths_; }

 private:
  std::vector<LightPath> paths_;
  bool stopped_ = false;
};

enum class ImageKind { Real, Virtual };

struct RayImage {
  int32_t Light = 0;   ///< the group's first light (lowest index)
  float X = 0, Y = 0;  ///< the least-squares point
  ImageKind Kind = ImageKind::Real;
  float Spread = 0;  ///< root-mean-square distance of the group's lines from the point
  int32_t SourceKind = scene::tlLight;  ///< the source of the group's first ray
  int32_t SourceIndex = -1;
  /// The wavelength (nm) of the group's rays; 0 for RGB light.
  float Wavelength = 0;
};

/// An image is marked only when the lines meet within this spread.
inline constexpr double kImageSpreadLimit = 1;

/// Lights whose directions differ less than this (radians) head one way: the
/// rounding of a beam's float end points turns its lights by a few 1e-6, and
/// lights drawn a pixel apart over 100 pixels differ by 1e-2.
inline constexpr double kSameDirection = 1e-4;

/// The groups of lights 0 .. count - 1 (each in index order, two lights or
/// more): first lights whose rays start at one point (equal second points),
/// then lights that start at one point (equal first points), then lights of
/// one direction within kSameDirection. A light of no length has no direction
/// and joins no group; lights that all lie on one line, pointing one way, are
/// one ray and form no group. Where `traced` is given, only the lights it
/// marks join a group.
std::vector<std::vector<int32_t>> ImageGroups(const scene::Scene& s, int32_t count,
                                              const std::vector<bool>* traced = nullptr);

/// The groups of the point sources' rays among `paths`: the rays of one
/// source that meet an instrument, each source's in launch order (two rays or
/// more); they come from one object point, the source's centre.
std::vector<std::vector<int32_t>> SourceGroups(const std::vector<LightPath>& paths);

/// The images of the groups of the lights that `paths` traced, each light
/// by the one path of each wavelength whose source it is (a light with two
/// paths of one wavelength, as its partial reflections make, joins no group),
/// and of the point sources' groups. Rays of different wavelengths meet in
/// different places (a lens's chromatic aberration), so a group is split by
/// wavelength, in the order its first rays have them, and each part makes its
/// own image. An image's Light is its part's first path: none for a part of
/// fewer than two rays, one whose rays passed no instrument in common, whose
/// leaving lines are parallel, or whose lines miss the least-squares point by
/// more than kImageSpreadLimit.
std::vector<RayImage> FindImages(const scene::Scene& s, const std::vector<LightPath>& paths);

}  // namespace optics
