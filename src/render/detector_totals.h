// The total power each detector counted, written beside it on the picture
// after the rays, in its own colour. Like the rays, the totals stay until the
// next ReDraw.
#pragma once

#include <string>
#include <vector>

#include "optics/detector_bins.h"
#include "platform/canvas.h"
#include "scene/scene.h"

namespace render {

/// The text a detector's total shows: "P = " and the power, a share of one
/// source ray, with three decimals in `decimalSeparator`.
std::string DetectorTotalText(double total, char decimalSeparator);

/// Writes each reading's total beside the middle of its detector, off the
/// segment on the side a quarter turn counter-clockwise of its direction.
/// The canvas's pen, brush and font are left as they were.
void DrawDetectorTotals(platform::Canvas& canvas, const scene::Scene& s,
                        const std::vector<optics::DetectorReading>& readings,
                        char decimalSeparator);

}  // namespace render
