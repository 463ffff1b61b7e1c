// Cutting a line to a box before it reaches a painter: coordinates far off a
// picture (a ray's long free flight, a remark at the end of the int range)
// would otherwise overflow the painter's own fixed-point arithmetic.
#pragma once

#include <QRectF>

namespace app {

/// The part of the line (x0, y0)-(x1, y1) inside `box` (Liang and Barsky);
/// false when none. startFraction, when given, receives how far along the
/// line (0 to 1) the kept part starts.
bool ClipLineToBox(const QRectF& box, double& x0, double& y0, double& x1, double& y1,
                   double* startFraction = nullptr);

}  // namespace app
