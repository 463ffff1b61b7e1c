// The experiment's picture for export and print: the scene as ReDraw paints
// it and the rays of a run over it, in a palette, on any canvas.
#pragma once

#include <functional>

#include "platform/canvas.h"
#include "render/palette.h"
#include "scene/scene.h"

namespace render {

struct PictureOptions {
  Palette palette = Palette::Screen;
  /// Draw the rays of a fast run over the scene, as the surface shows them
  /// after Run.
  bool withRays = true;
  /// Drawn last, in the rays layer: what the window shows over the rays (the
  /// marks of a selected hit). Empty: nothing.
  std::function<void(platform::Canvas&)> overlay;
  /// The decimal separator of the predictions' readouts.
  char decimalSeparator = '.';
};

/// Paints the scene as ReDraw does but without the selection handles (an
/// editing aid, not part of the experiment), then, with withRays, runs a copy
/// of the scene in fast mode (the step cap of a fast run, as `--render` does)
/// drawing its rays and the predictions' readouts, then the overlay. The scene itself is not
/// changed, and a run of the window waiting in slow mode does not matter.
void DrawPicture(const scene::Scene& s, platform::Canvas& canvas, const PictureOptions& options);

}  // namespace render
