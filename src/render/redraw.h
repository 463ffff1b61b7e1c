// ReDraw: the one routine that paints the whole scene on the drawing surface.
#pragma once

#include "platform/canvas.h"
#include "scene/scene.h"

namespace render {

/// Wipes the surface, draws the grid when View > Grid is on, the axes with
/// their labelled ticks, every instrument in the fixed list order, the
/// selected record's handles and those of the selection set's members.
/// Leaves the pen solid red in copy mode, the brush clear and the layer
/// Figures; the axes and the handles are drawn in their own layers.
void ReDraw(const scene::Scene& s, platform::Canvas& canvas);

}  // namespace render
