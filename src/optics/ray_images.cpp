// The images of a run; see ray_images.h.
#include "optics/ray_images.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <unordered_map>

#include "geometry/plane_geometry.h"

namespace optics {

using geometry::DirectionAngle;
using geometry::kTwoPi;

namespace {

/// Leaving lines whose directions differ less than this (the smaller
/// eigenvalue of the mean projector, about the squared spread of the angles)
/// count as parallel: their point would lie beyond any drawing.
constexpr double kParallelLimit = 1e-9;
/// Lights whose lines pass closer than this (pixels) lie on one line.
constexpr double kOneLine = 1e-3;

/// One slot per instrument: kind codes below kKindCount, indices below kMaxPerKind.
int32_t Slot(int32_t kind, int32_t index) {
  if (kind < 0 || kind >= scene::kKindCount || index < 0 || index >= scene::kMaxPerKind) return -1;
  return kind * scene::kMaxPerKind + index;
}

/// For each instrument slot the path passed (was not absorbed there), the
/// position in the path of the ray's last hit on it.
std::unordered_map<int32_t, int32_t> LastPassed(const LightPath& path) {
  std::unordered_map<int32_t, int32_t> last;
  for (size_t h = 0; h < path.Hits.size(); ++h) {
    const PathHit& hit = path.Hits[h];
    const int32_t slot = Slot(hit.Kind, hit.Index);
    if (slot >= 0 && !hit.Absorbed) last[slot] = static_cast<int32_t>(h);
  }
  return last;
}

bool Finite(const scene::TLightRec& l) {
  return std::isfinite(l.X1) && std::isfinite(l.Y1) && std::isfinite(l.X2) && std::isfinite(l.Y2);
}

bool HasLength(const scene::TLightRec& l) {
  return Finite(l) && (l.X1 != l.X2 || l.Y1 != l.Y2);
}

/// The distance of two angles around the turn.
double AngleGap(double a, double b) {
  const double d = std::fabs(std::remainder(a - b, kTwoPi));
  return std::isfinite(d) ? d : kTwoPi;
}

/// Whether the lights all lie on one line and point one way: then they are one
/// ray, not a pencil of rays, and have no image (only the point where a medium
/// parts their colours, say).
bool OneRay(const scene::Scene& s, const std::vector<int32_t>& members) {
  const scene::TLightRec& a = s.Lights.Items[members[0]];
  const double angle = DirectionAngle(a.X1, a.Y1, a.X2, a.Y2);
  const double length =
      std::hypot(static_cast<double>(a.X2) - a.X1, static_cast<double>(a.Y2) - a.Y1);
  for (int32_t m : members) {
    const scene::TLightRec& b = s.Lights.Items[m];
    if (AngleGap(DirectionAngle(b.X1, b.Y1, b.X2, b.Y2), angle) >= kSameDirection) return false;
    const double across =
        ((static_cast<double>(a.X2) - a.X1) * (static_cast<double>(b.Y1) - a.Y1) -
         (static_cast<double>(a.Y2) - a.Y1) * (static_cast<double>(b.X1) - a.X1)) /
        length;
    if (std::fabs(across) >= kOneLine) return false;
  }
  return true;
}

struct Line {
  double x, y;    ///< where the leaving piece starts
  double dx, dy;  ///< its unit direction
};

/// The least-squares point of the lines, if they are not parallel.
std::optional<RayImage> MeetingPoint(const std::vector<Line>& lines) {
  // Sum of the projectors I - d d^T onto each line's normal, and of their
  // products with the lines' points.
  double a11 = 0, a12 = 0, a22 = 0, b1 = 0, b2 = 0;
  for (const Line& l : lines) {
    const double m11 = 1 - l.dx * l.dx, m12 = -l.dx * l.dy, m22 = 1 - l.dy * l.dy;
    a11 += m11, a12 += m12, a22 += m22;
    b1 += m11 * l.x + m12 * l.y;
    b2 += m12 * l.x + m22 * l.y;
  }
  const double n = static_cast<double>(lines.size());
  const double half = (a11 + a22) / 2;
  const double smallest = half - std::hypot((a11 - a22) / 2, a12);
  if (!(smallest / n >= kParallelLimit)) return std::nullopt;
  const double det = a11 * a22 - a12 * a12;
  const double x = (a22 * b1 - a12 * b2) / det;
  const double y = (a11 * b2 - a12 * b1) / det;

  double squares = 0, ahead = 0;
  for (const Line& l : lines) {
    const double ux = x - l.x, uy = y - l.y;
    const double across = l.dx * uy - l.dy * ux;
    squares += across * across;
    ahead += l.dx * ux + l.dy * uy;
  }
  RayImage image;
  image.X = static_cast<float>(x);
  image.Y = static_cast<float>(y);
  image.Spread = static_cast<float>(std::sqrt(squares / n));
  image.Kind = ahead > 0 ? ImageKind::Real : ImageKind::Virtual;
  if (!std::isfinite(image.X) || !std::isfinite(image.Y) || !std::isfinite(image.Spread)) {
    return std::nullopt;
  }
  return image;
}

}  // namespace

void LeavingRays::RayLaunched(int32_t i, const scene::TRayRec& ray) {
  if (i < 0 || i >= scene::kMaxRays) return;
  if (i == 0) {
    paths_.clear();
    stopped_ = false;
  }
  if (static_cast<size_t>(i) >= paths_.size()) paths_.resize(static_cast<size_t>(i) + 1);
  paths_[i] = LightPath{};
  paths_[i].SourceKind = ray.SourceKind;
  paths_[i].SourceIndex = ray.SourceIndex;
  paths_[i].Wavelength = ray.Wavelength;
}

void LeavingRays::RayHit(int32_t i, const Hit& hit, const scene::TSegmentRec& segment,
                         const scene::TRayRec& ray) {
  if (i < 0 || static_cast<size_t>(i) >= paths_.size()) return;
  paths_[i].Hits.push_back(
      PathHit{segment.Kind, segment.Index, hit.X, hit.Y, ray.Angle, hit.Absorbed(), hit.Power});
}

void LeavingRays::RayEnded(int32_t i, RayEnd end) {
  if (end == RayEnd::Stopped) stopped_ = true;
  if (i < 0 || static_cast<size_t>(i) >= paths_.size()) return;
  paths_[i].Ended = end != RayEnd::Stopped;
}

bool LeavingRays::Complete(int32_t rayCount) const {
  if (stopped_ || rayCount < 0 || static_cast<size_t>(rayCount) > paths_.size()) return false;
  for (int32_t i = 0; i < rayCount; ++i) {
    if (!paths_[i].Ended) return false;
  }
  return true;
}

std::vector<std::vector<int32_t>> ImageGroups(const scene::Scene& s, int32_t count,
                                              const std::vector<bool>* traced) {
  const auto& lights = s.Lights;
  const int32_t n = std::min({count, lights.Count, scene::kMaxPerKind});
  std::vector<std::vector<int32_t>> groups;
  std::vector<bool> used(static_cast<size_t>(std::max(n, 0)), false);
  for (int32_t i = 0; traced && i < n; ++i) {
    used[i] = static_cast<size_t>(i) >= traced->size() || !(*traced)[i];
  }

  const auto gather = [&](auto same) {
    for (int32_t i = 0; i < n; ++i) {
      if (used[i] || !HasLength(lights.Items[i])) continue;
      std::vector<int32_t> members{i};
      for (int32_t j = i + 1; j < n; ++j) {
        if (!used[j] && HasLength(lights.Items[j]) && same(lights.Items[i], lights.Items[j])) {
          members.push_back(j);
        }
      }
      if (members.size() < 2 || OneRay(s, members)) continue;
      for (int32_t m : members) used[m] = true;
      groups.push_back(std::move(members));
    }
  };
  gather([](const scene::TLightRec& a, const scene::TLightRec& b) {
    return a.X2 == b.X2 && a.Y2 == b.Y2;
  });
  gather([](const scene::TLightRec& a, const scene::TLightRec& b) {
    return a.X1 == b.X1 && a.Y1 == b.Y1;
  });
  gather([](const scene::TLightRec& a, const scene::TLightRec& b) {
    return AngleGap(DirectionAngle(a.X1, a.Y1, a.X2, a.Y2),
                    DirectionAngle(b.X1, b.Y1, b.X2, b.Y2)) < kSameDirection;
  });
  return groups;
}

std::vector<std::vector<int32_t>> SourceGroups(const std::vector<LightPath>& paths) {
  std::vector<std::vector<int32_t>> groups;
  std::vector<int32_t> members;
  for (size_t i = 0; i <= paths.size(); ++i) {
    const bool same = i < paths.size() && !members.empty() &&
                      paths[i].SourceKind == paths[members[0]].SourceKind &&
                      paths[i].SourceIndex == paths[members[0]].SourceIndex;
    if (!same) {
      if (members.size() >= 2) groups.push_back(members);
      members.clear();
    }
    // A source's rays that meet nothing form no image with the others.
    if (i < paths.size() && paths[i].SourceKind == scene::tlPointSource && !paths[i].Hits.empty()) {
      members.push_back(static_cast<int32_t>(i));
    }
  }
  return groups;
}

namespace {

/// The paths of `group` parted by wavelength, each part in the group's order,
/// the parts in the order their wavelengths first appear.
std::vector<std::vector<int32_t>> ByWavelength(const std::vector<int32_t>& group,
                                               const std::vector<LightPath>& paths) {
  std::vector<std::vector<int32_t>> parts;
  std::vector<float> wavelengths;
  for (int32_t p : group) {
    const float w = paths[static_cast<size_t>(p)].Wavelength;
    const auto at = std::find(wavelengths.begin(), wavelengths.end(), w);
    if (at == wavelengths.end()) {
      wavelengths.push_back(w);
      parts.push_back({p});
    } else {
      parts[static_cast<size_t>(at - wavelengths.begin())].push_back(p);
    }
  }
  return parts;
}

}  // namespace

std::vector<RayImage> FindImages(const scene::Scene& s, const std::vector<LightPath>& paths) {
  std::vector<RayImage> images;
  // Each light's paths, one per wavelength it was traced at; a light with
  // two of one wavelength (a branch of its partial reflections) is no one ray.
  const auto lights = static_cast<size_t>(std::clamp(s.Lights.Count, 0, scene::kMaxPerKind));
  std::vector<std::vector<int32_t>> pathsOf(lights);
  std::vector<bool> traced(lights, true);
  for (size_t p = 0; p < paths.size(); ++p) {
    const auto light = static_cast<size_t>(paths[p].SourceIndex);
    if (paths[p].SourceKind != scene::tlLight || paths[p].SourceIndex < 0 || light >= lights) {
      continue;
    }
    for (int32_t q : pathsOf[light]) {
      if (paths[static_cast<size_t>(q)].Wavelength == paths[p].Wavelength) traced[light] = false;
    }
    pathsOf[light].push_back(static_cast<int32_t>(p));
  }
  for (size_t i = 0; i < lights; ++i) traced[i] = traced[i] && !pathsOf[i].empty();
  std::vector<std::vector<int32_t>> groups;
  for (const auto& lightGroup : ImageGroups(s, static_cast<int32_t>(lights), &traced)) {
    std::vector<int32_t> members;
    for (int32_t light : lightGroup) {
      for (int32_t p : pathsOf[static_cast<size_t>(light)]) members.push_back(p);
    }
    for (auto& part : ByWavelength(members, paths)) groups.push_back(std::move(part));
  }
  for (const auto& group : SourceGroups(paths)) {
    for (auto& part : ByWavelength(group, paths)) groups.push_back(std::move(part));
  }
  for (const auto& group : groups) {
    if (group.size() < 2) continue;
    std::vector<std::unordered_map<int32_t, int32_t>> last;
    last.reserve(group.size());
    for (int32_t light : group) last.push_back(LastPassed(paths[light]));

    // The last instrument every ray passed, looking back along the first ray.
    const LightPath& first = paths[group[0]];
    int32_t common = -1;
    for (size_t h = first.Hits.size(); h-- > 0 && common < 0;) {
      const int32_t slot = Slot(first.Hits[h].Kind, first.Hits[h].Index);
      if (slot < 0 || first.Hits[h].Absorbed) continue;
      bool all = true;
      for (const auto& l : last) all = all && l.contains(slot);
      if (all) common = slot;
    }
    if (common < 0) continue;

    std::vector<Line> lines;
    for (size_t m = 0; m < group.size(); ++m) {
      const PathHit& hit = paths[group[m]].Hits[static_cast<size_t>(last[m].find(common)->second)];
      const double a = hit.Angle;
      lines.push_back({hit.X, hit.Y, std::cos(a), std::sin(a)});
    }
    auto image = MeetingPoint(lines);
    if (!image || !(image->Spread <= kImageSpreadLimit)) continue;
    image->Light = group[0];
    image->SourceKind = first.SourceKind;
    image->SourceIndex = first.SourceIndex;
    image->Wavelength = first.Wavelength;
    images.push_back(*image);
  }
  return images;
}

}  // namespace optics
