// Drawing a run from its data: each piece of a ray's picture with its pen on
// the canvas, as the run makes it, again from a recording, or the live
// picture's pieces.
#pragma once

#include <cstddef>
#include <limits>

#include "optics/live_trace.h"
#include "optics/run_control.h"
#include "optics/traced_run.h"
#include "platform/canvas.h"
#include "platform/shell.h"
#include "scene/workbench.h"

namespace render {

/// The share of full brightness below which no part of a ray is drawn
/// fainter, so that every part the run traced stays visible.
inline constexpr double kFaintestShare = 0.2;

/// A ray's colour at `share` of its source's power on the black surface:
/// each channel times the share (at least kFaintestShare), truncated.
platform::TColor FadedRayColor(platform::TColor color, double share);

/// One piece in its colour and style, in the canvas's pen mode, faded by
/// its power; a piece of a wavelength's ray on a copy-mode pen is added to
/// the pixels (pmAdd). The pen is left solid and unfaded in its own mode, as
/// the rays' rules leave it after a dotted extension.
void DrawPiece(platform::Canvas& canvas, const optics::Piece& piece);

/// The drawing of a run: every piece drawn on the canvas as it comes, so a
/// slow run shows each step before its wait.
class CanvasPieces : public optics::PieceSink {
 public:
  explicit CanvasPieces(platform::Canvas& canvas) : canvas_(canvas) {}
  void Take(const optics::Piece& piece) override { DrawPiece(canvas_, piece); }

 private:
  platform::Canvas& canvas_;
};

/// optics::Run drawing on `canvas`.
void RunOnCanvas(scene::Workbench& wb, platform::Canvas& canvas, platform::Shell& shell,
                 const optics::RunOptions& options = {});

/// The first `count` pieces of a recorded run (all of them by default) drawn
/// again; the canvas's pen, brush, font and pen position are kept.
void DrawTrace(platform::Canvas& canvas, const optics::TracedRun& run,
               size_t count = std::numeric_limits<size_t>::max());

/// The live trace's picture over the canvas, in copy mode; the canvas is
/// left with the copy pen in its last ray's colour, solid.
void DrawLivePicture(platform::Canvas& canvas, const optics::LiveTrace& trace);

}  // namespace render
