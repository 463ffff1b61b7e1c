// The picture for export: the scene, then a fast run of a copy of it, through
// the palette canvas.
#include "render/picture.h"

#include <memory>
#include <vector>

#include "optics/ray_images.h"
#include "optics/run_control.h"
#include "platform/headless.h"
#include "render/detector_totals.h"
#include "render/image_markers.h"
#include "render/prediction_readout.h"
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
  std::vector<optics::RayImage> images;
  std::vector<optics::DetectorReading> detectors;
  if (options.withRays) {
    // The image markers too, as a fast Run draws them on the surface.
    platform::HeadlessShell fast;
    optics::LeavingRays leaving;
    optics::RunOptions watched;
    watched.Observer = &leaving;
    RunOnCanvas(*wb, paint, fast, watched);
    if (leaving.Complete(wb->sim.RayCount)) {
      images = optics::FindImages(wb->scene, leaving.Paths());
      detectors = optics::ReadDetectors(wb->scene, leaving.Paths());
    }
  }
  paint.SetLayer(PictureLayer::Marks);
  DrawImageMarkers(paint, wb->scene, images);
  // A prediction's offset belongs with the rays it is compared with.
  if (options.withRays) {
    DrawPredictionReadouts(wb->scene, FirstLegsOf(wb->scene), paint, options.decimalSeparator);
  }
  DrawDetectorTotals(paint, wb->scene, detectors, platform::HeadlessShell{}.DecimalSeparator());
  if (options.overlay) options.overlay(paint);
}

}  // namespace render
