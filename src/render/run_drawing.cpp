// A run's pieces on a canvas; see run_drawing.h.
#include "render/run_drawing.h"

namespace render {

void DrawPiece(platform::Canvas& canvas, const optics::Piece& piece) {
  canvas.Pen.Color = piece.Color;
  canvas.Pen.Style = piece.Style;
  canvas.MoveTo(piece.X1, piece.Y1);
  canvas.LineTo(piece.X2, piece.Y2);
  canvas.Pen.Style = platform::PenStyle::psSolid;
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
  canvas.Pen.Style = platform::PenStyle::psSolid;
}

}  // namespace render
