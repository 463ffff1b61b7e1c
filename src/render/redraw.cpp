// placeholder until the renderer lands
#include "render/redraw.h"

namespace render {

void ReDraw(const scene::Scene&, platform::Canvas&) {}

}  // namespace render
