// The picture for export: the scene, then a fast run of a copy of it, through
// the palette canvas.
#include "render/picture.h"

#include <memory>

#include "optics/run_control.h"
#include "platform/headless.h"
#include "render/redraw.h"
#include "render/run_drawing.h"
#include "scene/workbench.h"

namespace render {

void DrawPicture(const scene::Scene& s, platform::Canvas& canvas, const PictureOptions& options) {
  // A workbench of its own: the run rebuilds its tables and resets the run
  // state, and the window's may be in the middle of a run.
  auto wb = std::make_unique<scene::Workbench>();
  wb->scene = s;
  wb->scene.SelKind = 0;

  PaletteCanvas paint(canvas, options.palette);
  ReDraw(wb->scene, paint);
  paint.SetLayer(PictureLayer::Rays);
  if (options.withRays) {
    platform::HeadlessShell fast;
    RunOnCanvas(*wb, paint, fast);
  }
  paint.SetLayer(PictureLayer::Marks);
  if (options.overlay) options.overlay(paint);
}

}  // namespace render
