// The film of a canvas: everything drawn reaches the target as it would
// directly, and replaying draws the same calls again, up to any point.
#include "platform/canvas_film.h"

#include <gtest/gtest.h>

#include "recording_canvas.h"

namespace {

using platform::CanvasFilm;
using platform::FilmingCanvas;
using testing_support::CanvasCall;
using testing_support::RecordingCanvas;

/// One of each operation, with changing pens, brushes and fonts.
void DrawSome(platform::Canvas& c) {
  c.Pen.Color = platform::clRed;
  c.MoveTo(1, 2);
  c.LineTo(30, 40);
  c.Pen.Style = platform::PenStyle::psDot;
  c.LineTo(50, 10);  // continues from the pen position
  c.Brush.Style = platform::BrushStyle::bsClear;
  c.Rectangle(5, 6, 7, 8);
  c.Ellipse(9, 10, 11, 12);
  c.Arc(0, 0, 20, 20, 20, 10, 10, 0);
  c.Font.Size = 12;
  c.Font.Color = platform::clBlue;
  c.TextOut(3, 4, "\u03b81 = 30.00\u00b0");
}

void ExpectSameCalls(const std::vector<CanvasCall>& a, const std::vector<CanvasCall>& b) {
  ASSERT_EQ(a.size(), b.size());
  for (size_t i = 0; i < a.size(); ++i) {
    EXPECT_EQ(a[i].op, b[i].op) << i;
    EXPECT_EQ(a[i].args, b[i].args) << i;
    EXPECT_EQ(a[i].text, b[i].text) << i;
    EXPECT_EQ(a[i].pen.Color, b[i].pen.Color) << i;
    EXPECT_EQ(a[i].pen.Style, b[i].pen.Style) << i;
    EXPECT_EQ(a[i].brush.Style, b[i].brush.Style) << i;
    EXPECT_EQ(a[i].font, b[i].font) << i;
  }
}

TEST(CanvasFilm, TargetSeesWhatItWouldSeeDirectly) {
  RecordingCanvas direct, target;
  DrawSome(direct);
  CanvasFilm film;
  FilmingCanvas camera(target, film);
  DrawSome(camera);
  ExpectSameCalls(target.calls, direct.calls);
  EXPECT_EQ(film.Size(), direct.calls.size());
  EXPECT_EQ(camera.TextWidth("abc"), target.TextWidth("abc"));
}

TEST(CanvasFilm, ReplayDrawsTheSameCallsUpToTheCount) {
  RecordingCanvas direct, target;
  DrawSome(direct);
  CanvasFilm film;
  FilmingCanvas camera(target, film);
  DrawSome(camera);

  RecordingCanvas whole;
  film.Replay(whole, film.Size() + 10);
  ExpectSameCalls(whole.calls, direct.calls);

  RecordingCanvas part;
  film.Replay(part, 2);
  ExpectSameCalls(part.calls, {direct.calls.begin(), direct.calls.begin() + 2});
}

TEST(CanvasFilm, LinesKeepTheirStartWhenTheTargetWasDrawnOnMeanwhile) {
  // Something else draws on the target between two lines of the film (the
  // window repaints during a slow run's wait): the film's line still starts
  // where its own pen was.
  RecordingCanvas target;
  CanvasFilm film;
  FilmingCanvas camera(target, film);
  camera.MoveTo(10, 10);
  target.MoveTo(500, 500);
  camera.LineTo(20, 20);
  ASSERT_EQ(target.calls.size(), 1u);
  EXPECT_EQ(target.calls[0].args, (std::vector<int>{10, 10, 20, 20}));
}

TEST(CanvasFilm, TheTargetEndsWithTheStateTheDrawingLeft) {
  // A run draws a dotted line and sets the pen back to solid without drawing
  // again; the target must not keep the dotted pen (the next repaint of the
  // scene would be dotted).
  RecordingCanvas target;
  CanvasFilm film;
  {
    FilmingCanvas camera(target, film);
    camera.Pen.Style = platform::PenStyle::psDot;
    camera.LineTo(5, 5);
    camera.Pen.Style = platform::PenStyle::psSolid;
    camera.Pen.Color = platform::clBlue;
  }
  EXPECT_EQ(target.Pen.Style, platform::PenStyle::psSolid);
  EXPECT_EQ(target.Pen.Color, platform::clBlue);
  EXPECT_EQ(target.PenX, 5);
}

TEST(CanvasFilm, ReplayLeavesTheCanvasStateAlone) {
  RecordingCanvas target;
  CanvasFilm film;
  FilmingCanvas camera(target, film);
  DrawSome(camera);
  RecordingCanvas again;
  again.Pen.Color = platform::clWhite;
  again.Font.Size = 3;
  again.MoveTo(7, 8);
  film.Replay(again, film.Size());
  EXPECT_EQ(again.Pen.Color, platform::clWhite);
  EXPECT_EQ(again.Pen.Style, platform::PenStyle::psSolid);
  EXPECT_EQ(again.Font.Size, 3);
  EXPECT_EQ(again.PenX, 7);
  EXPECT_EQ(again.PenY, 8);
}

TEST(CanvasFilm, ClearEmptiesIt) {
  RecordingCanvas target;
  CanvasFilm film;
  FilmingCanvas camera(target, film);
  DrawSome(camera);
  film.Clear();
  RecordingCanvas again;
  film.Replay(again, 100);
  EXPECT_EQ(film.Size(), 0u);
  EXPECT_TRUE(again.calls.empty());
}

}  // namespace
