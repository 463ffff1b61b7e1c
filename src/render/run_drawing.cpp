// A run's pieces on a canvas; see run_drawing.h.
#include "render/run_drawing.h"

#include <algorithm>

namespace render {

platform::TColor FadedRayColor(platform::TColor color, double share) {
  const double k = std::clamp(share, kFaintestShare, 1.0);
  const auto channel = [&](int shift) { return static_cast<int>(((color >> shift) & 0xFF) * k); };
  return platform::RGB(channel(0), channel(8), channel(16));
}

void DrawPiece(platform::Canvas& canvas, const optics::Piece& piece) {
  canvas.Pen.Color = piece.Color;
  if (piece.Power < 1) {
    canvas.Pen.Color = FadedRayColor(piece.Color, piece.Power);
    canvas.Pen.Share = piece.Power;
    canvas.Pen.FullColor = piece.Color;
  }
  canvas.Pen.Style = piece.Style;
  // A ray of a wavelength is light added to the light beneath it, so that the
  // wavelengths of white light sharing a line add up to white; XOR drawing
  // keeps its mode so that drawing again undoes it.
  const platform::PenMode mode = canvas.Pen.Mode;
  if (piece.Wavelength > 0 && mode == platform::PenMode::pmCopy) {
    canvas.Pen.Mode = platform::PenMode::pmAdd;
  }
  canvas.MoveTo(piece.X1, piece.Y1);
  canvas.LineTo(piece.X2, piece.Y2);
  canvas.Pen.Mode = mode;
  canvas.Pen.Style = platform::PenStyle::psSolid;
  canvas.Pen.Share = 1;
}

void RunOnCanvas(scene::Workbench& wb, platform::Canvas& canvas, platform::Shell& shell,
                 const optics::RunOptions& options) {
  CanvasPieces drawing(canvas);
  optics::Run(wb, drawing, shell, options);
}

void DrawTrace(platform::Canvas& canvas, const optics::TracedRun& run, size_t count) {
  const platform::TPen pen = canvas.Pen;
  const platform::TBrush brush = canvas.Brush;
  const platform::TFont font = canvas.Font;
  const int x = canvas.PenX, y = canvas.PenY;
  CanvasPieces drawing(canvas);
  run.Replay(drawing, count);
  canvas.Pen = pen;
  canvas.Brush = brush;
  canvas.Font = font;
  canvas.PenX = x;
  canvas.PenY = y;
}

void DrawLivePicture(platform::Canvas& canvas, const optics::LiveTrace& trace) {
  canvas.Pen.Mode = platform::PenMode::pmCopy;
  for (const optics::Piece& piece : trace.Picture()) DrawPiece(canvas, piece);
  if (!trace.Picture().empty()) canvas.Pen.Color = trace.Picture().back().Color;
  canvas.Pen.Style = platform::PenStyle::psSolid;
}

}  // namespace render
