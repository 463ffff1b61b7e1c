// Drawing a run from its pieces: each with its own pen, the pen solid after a
// dotted extension, and a recording drawn again up to a piece with the
// canvas's own pen, brush and font kept.
#include "render/run_drawing.h"

#include <gtest/gtest.h>

#include <vector>

#include "recording_canvas.h"

namespace {

using optics::Piece;
using optics::PieceKind;
using testing_support::CanvasCall;

constexpr platform::TColor kRed = platform::RGB(255, 0, 0);
constexpr platform::TColor kGrey = platform::RGB(100, 100, 100);

optics::TracedRun TwoRays() {
  optics::TracedRun run;
  run.Rays.resize(2);
  run.Rays[0].Pieces = {{PieceKind::Travelled, 0, 0, 10, 0, kRed},
                        {PieceKind::Normal, 10, -5, 10, 5, kGrey},
                        {PieceKind::Extension, 10, 0, 20, 0, kRed, platform::PenStyle::psDot}};
  run.Rays[1].Pieces = {{PieceKind::Travelled, 0, 9, 30, 9, kRed}};
  return run;
}

TEST(RunDrawing, EachPieceHasItsPenAndTheDottedOneLeavesItSolid) {
  testing_support::RecordingCanvas canvas;
  canvas.Pen.Mode = platform::PenMode::pmXor;
  render::CanvasPieces drawing(canvas);
  const optics::TracedRun run = TwoRays();
  for (const Piece& p : run.Rays[0].Pieces) drawing.Take(p);
  const std::vector<CanvasCall> lines = canvas.Only(CanvasCall::LineTo);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[1].pen.Color, kGrey);
  EXPECT_EQ(lines[1].args, (std::vector<int>{10, -5, 10, 5}));
  EXPECT_EQ(lines[2].pen.Style, platform::PenStyle::psDot);
  // The run draws in whatever mode the canvas holds.
  EXPECT_EQ(lines[2].pen.Mode, platform::PenMode::pmXor);
  EXPECT_EQ(canvas.Pen.Style, platform::PenStyle::psSolid);
}

TEST(RunDrawing, AWavelengthsRayAddsItsLightAndEverythingElsePaintsOver) {
  struct Case {
    const char* name;
    PieceKind kind;
    float wavelength;
    platform::PenMode canvasMode, drawn;
  };
  const Case cases[] = {
      {"a wavelength's ray", PieceKind::Travelled, 550, platform::PenMode::pmCopy,
       platform::PenMode::pmAdd},
      {"its extension", PieceKind::Extension, 550, platform::PenMode::pmCopy,
       platform::PenMode::pmAdd},
      {"an RGB ray", PieceKind::Travelled, 0, platform::PenMode::pmCopy, platform::PenMode::pmCopy},
      {"a guide line", PieceKind::Normal, 0, platform::PenMode::pmCopy, platform::PenMode::pmCopy},
      {"a wavelength's ray on XOR", PieceKind::Travelled, 550, platform::PenMode::pmXor,
       platform::PenMode::pmXor},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing_support::RecordingCanvas canvas;
    canvas.Pen.Mode = c.canvasMode;
    Piece piece{c.kind, 0, 0, 10, 0, kRed};
    piece.Wavelength = c.wavelength;
    render::DrawPiece(canvas, piece);
    const std::vector<CanvasCall> lines = canvas.Only(CanvasCall::LineTo);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].pen.Mode, c.drawn);
    EXPECT_EQ(canvas.Pen.Mode, c.canvasMode) << "the canvas keeps its own mode";
  }
}

TEST(RunDrawing, ARecordingIsDrawnAgainUpToAPieceKeepingTheCanvassState) {
  const optics::TracedRun run = TwoRays();
  struct Case {
    size_t count;
    size_t lines;
  };
  for (const Case c : {Case{0, 0}, Case{2, 2}, Case{3, 3}, Case{99, 4}}) {
    SCOPED_TRACE(c.count);
    testing_support::RecordingCanvas canvas;
    canvas.Pen.Color = platform::clBlue;
    canvas.Pen.Style = platform::PenStyle::psDashDot;
    canvas.Font.Size = 17;
    canvas.MoveTo(3, 4);
    render::DrawTrace(canvas, run, c.count);
    EXPECT_EQ(canvas.Only(CanvasCall::LineTo).size(), c.lines);
    EXPECT_EQ(canvas.Pen.Color, platform::clBlue);
    EXPECT_EQ(canvas.Pen.Style, platform::PenStyle::psDashDot);
    EXPECT_EQ(canvas.Font.Size, 17);
    EXPECT_EQ(canvas.PenX, 3);
    EXPECT_EQ(canvas.PenY, 4);
  }
}

}  // namespace
