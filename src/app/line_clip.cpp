/*
 * Narrows a 0-to-1 interval along the line, edge by edge; the ends are rewritten only on success.
 */
#include "app/line_clip.h"

#include <algorithm>

namespace app {

bool ClipLineToBox(const QRectF& box, double& x0, double& y0, double& x1, double& y1,
                   double* startFraction) {
  const double dx = x1 - x0, dy = y1 - y0;
  double lo = 0, hi = 1;
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {x0 - box.left(), box.right() - x0, y0 - box.top(), box.bottom() - y0};
  for (int i = 0; i < 4; ++i) {
    if (p[i] == 0) {
      if (q[i] < 0) return false;
      continue;
    }
    const double r = q[i] / p[i];
    // Entering side: x from 0 to 10 with left edge 5 gives -5 / -10, raising lo to 0.5.
    if (p[i] < 0) {
      lo = std::max(lo, r);
    } else {
      hi = std::min(hi, r);
    }
    if (lo > hi) return false;
  }
  // Both new ends are measured from the old start, which is overwritten next.
  const double sx = x0, sy = y0;
  x0 = sx + lo * dx;
  y0 = sy + lo * dy;
  x1 = sx + hi * dx;
  y1 = sy + hi * dy;
  if (startFraction) *startFraction = lo;
  return true;
}

}  // namespace app
