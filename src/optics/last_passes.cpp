// The last passes of a run's rays; see last_passes.h.
#include "optics/last_passes.h"

#include <algorithm>

namespace optics {

void LastPasses::RayLaunched(int32_t i, const scene::TRayRec& ray) {
  if (i < 0 || i >= scene::kMaxRays) return;
  if (i == 0) {
    rays_.clear();
    stopped_ = false;
  }
  if (static_cast<size_t>(i) >= rays_.size()) rays_.resize(static_cast<size_t>(i) + 1);
  rays_[i] = Ray{};
  rays_[i].SourceKind = ray.SourceKind;
  rays_[i].SourceIndex = ray.SourceIndex;
  rays_[i].Wavelength = ray.Wavelength;
}

void LastPasses::RayHit(int32_t i, const Hit& hit, const scene::TSegmentRec& segment,
                        const scene::TRayRec& ray) {
  if (i < 0 || static_cast<size_t>(i) >= rays_.size()) return;
  Ray& r = rays_[i];
  const int64_t order = r.Hits++;
  // An absorbed hit passes nothing, and an instrument outside the slots has
  // no image: the images never look at either.
  if (hit.Absorbed() || segment.Kind < 0 || segment.Kind >= scene::kKindCount ||
      segment.Index < 0 || segment.Index >= scene::kMaxPerKind) {
    return;
  }
  r.Last[segment.Kind * scene::kMaxPerKind + segment.Index] = Pass{order, hit.X, hit.Y, ray.Angle};
}

void LastPasses::RayEnded(int32_t i, RayEnd end) {
  if (end == RayEnd::Stopped) stopped_ = true;
  if (i < 0 || static_cast<size_t>(i) >= rays_.size()) return;
  rays_[i].Ended = end != RayEnd::Stopped;
}

bool LastPasses::Complete(int32_t rayCount) const {
  if (stopped_ || rayCount < 0 || static_cast<size_t>(rayCount) > rays_.size()) return false;
  for (int32_t i = 0; i < rayCount; ++i) {
    if (!rays_[i].Ended) return false;
  }
  return true;
}

std::vector<LightPath> LastPasses::Paths() const {
  std::vector<LightPath> paths(rays_.size());
  for (size_t i = 0; i < rays_.size(); ++i) {
    const Ray& r = rays_[i];
    std::vector<std::pair<int64_t, int32_t>> passed;  // (order, slot)
    for (const auto& [slot, pass] : r.Last) passed.emplace_back(pass.Order, slot);
    std::sort(passed.begin(), passed.end());
    LightPath& path = paths[i];
    path.Ended = r.Ended;
    path.SourceKind = r.SourceKind;
    path.SourceIndex = r.SourceIndex;
    path.Wavelength = r.Wavelength;
    path.Hits.reserve(passed.size());
    for (const auto& [order, slot] : passed) {
      const Pass& p = r.Last.find(slot)->second;
      path.Hits.push_back(
          PathHit{slot / scene::kMaxPerKind, slot % scene::kMaxPerKind, p.X, p.Y, p.Angle, false});
    }
  }
  return paths;
}

}  // namespace optics
