// The traced run's own small routines; see traced_run.h.
#include "optics/traced_run.h"

#include <cmath>

#include "geometry/plane_geometry.h"

namespace optics {

using geometry::kHalfPi;
using geometry::kPi;

bool TracedRun::Complete() const {
  for (const RayPath& ray : Rays) {
    if (!ray.Ended || ray.End == RayEnd::Stopped) return false;
  }
  return true;
}

void TracedRun::Replay(PieceSink& sink, size_t count) const {
  for (const RayPath& ray : Rays) {
    for (const Piece& piece : ray.Pieces) {
      if (count == 0) return;
      sink.Take(piece);
      --count;
    }
  }
}

size_t TracedRun::PieceCount() const {
  size_t count = 0;
  for (const RayPath& ray : Rays) count += ray.Pieces.size();
  return count;
}

double DegreesToNormal(float direction, float normal) {
  const double x = std::fabs(static_cast<double>(direction) - normal);
  // The remainder of x by pi without a call for the usual angles: below 2 pi
  // it is x or x - pi, and x - pi is exact there, as the remainder is.
  double d = x < kPi ? x : (x < 2 * kPi ? x - kPi : std::fmod(x, kPi));
  if (d > kHalfPi) d = kPi - d;
  return d * (180.0 / kPi);
}

}  // namespace optics
