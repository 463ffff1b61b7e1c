// What the images of a run need of its rays, kept in the same memory however
// long the run: FindImages looks only at the last hit at which each ray
// passed each instrument (the last instrument all rays of a group passed, and
// where and in which direction each of them left it), so only those hits are
// kept, one slot per instrument and ray, each with its place along the ray.
#pragma once

#include <array>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "optics/ray_images.h"
#include "optics/run_control.h"
#include "scene/scene.h"

namespace optics {

/// Watches a run as LeavingRays does, but keeps of each ray only its last
/// pass of every instrument; a fresh pass of the run (its first ray launched
/// again) starts afresh.
class LastPasses : public RunObserver {
 public:
  void RayLaunched(int32_t i, const scene::TRayRec& ray) override;
  void RayHit(int32_t i, const Hit& hit, const scene::TSegmentRec& segment,
              const scene::TRayRec& ray) override;
  void RayEnded(int32_t i, RayEnd end) override;

  /// Whether the last pass traced rays 0 .. rayCount - 1 to their ends without a stop.
  bool Complete(int32_t rayCount) const;

  /// Each ray's kept hits in their order along the ray: FindImages finds the
  /// same images in these paths as in the full ones.
  std::vector<LightPath> Paths() const;

 private:
  struct Pass {
    int64_t Order = -1;  ///< the hit's place along the ray; -1: never passed
    float X = 0, Y = 0;
    float Angle = 0;  ///< the direction the ray left in
  };
  struct Ray {
    std::unordered_map<int32_t, Pass> Last;  ///< by instrument slot: kind * kMaxPerKind + index
    int64_t Hits = 0;
    bool Ended = false;
    int32_t SourceKind = scene::tlLight;  ///< the instrument that emitted the ray
    int32_t SourceIndex = -1;
    float Wavelength = 0;  ///< nm; 0 for an RGB light's ray
  };

  std::vector<Ray> rays_;
  bool stopped_ = false;
};

}  // namespace optics
