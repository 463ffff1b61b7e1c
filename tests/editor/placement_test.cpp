// Placing instruments with the mouse: the records a drag makes, the dialogs of
// mirrors and remarks, the rubber band, the crosshair and the origin click.
#include <gtest/gtest.h>

#include <cmath>

#include <cstdio>
#include <string>

#include "editor/record_shapes.h"
#include "editor_bench.h"
#include "platform/file_io.h"
#include "project/file_commands.h"
#include "project/project_file.h"

namespace editor_test {
namespace {

using testing_support::CanvasCall;

// Each test builds its own EditorBench, chooses a tool, and sends presses, moves and releases at
// surface pixels. It then reads back the scene's lists, the shell's recorded messages and dialog
// count, and the canvas's recorded calls. Hooks on the shell stand in for the user in a dialog: a
// hook that leaves Accepted unset amounts to a cancel. Counts and recorded calls add up over the
// life of a bench, so a test clears the calls or expects running totals. Surface y grows downwards
// while angles grow anticlockwise, which explains the signs in the expected numbers.
constexpr double kPi = 3.141592653589793;

// The drag runs up and to the left, from (400, 300) to (350, 250), so storing press and release as
// they come would leave X1 > X2 and Y1 > Y2. The record must hold the smaller coordinate first on
// both axes.
TEST(Placement, QuadrateCornersAreSorted) {
  EditorBench b;
  b.Draw(scene::tlQuadrate, 400, 300, 350, 250);
  ASSERT_EQ(b.s().Quadrates.Count, 1);
  const auto& q = b.s().Quadrates.Items[0];
  EXPECT_EQ(q.X1, 350);
  EXPECT_EQ(q.Y1, 250);
  EXPECT_EQ(q.X2, 400);
  EXPECT_EQ(q.Y2, 300);
  // 1.3 has no exact binary form, so 1.3f and the double 1.3 differ; the f suffix is needed for an
  // exact match with a value stored as float.
  EXPECT_EQ(q.RefractiveIndex, 1.3f);
  EXPECT_EQ(scene::ColorOf(q), platform::clWhite);
  EXPECT_EQ(b.s().SelKind, scene::tlQuadrate);
  EXPECT_EQ(b.s().Quadrates.Current, 0);
}

// The press is the apex and the release the second vertex. The third keeps the release's y and
// mirrors its x about the apex: 2 * 300 - 350 = 250.
TEST(Placement, TriangleThirdVertexIsMirroredAboutTheApex) {
  EditorBench b;
  b.Draw(scene::tlTriangle, 300, 200, 350, 260);
  ASSERT_EQ(b.s().Triangles.Count, 1);
  const auto& t = b.s().Triangles.Items[0];
  EXPECT_EQ(std::vector<float>({t.X1, t.Y1, t.X2, t.Y2, t.X3, t.Y3}),
            std::vector<float>({300, 200, 350, 260, 250, 260}));
  EXPECT_EQ(t.RefractiveIndex, 1.3f);
}

TEST(Placement, LightDrawnStraightUpShowsItsDirection) {
  EditorBench b;
  b.s().Tool = scene::tlLight;
  b.Press(200, 300);
  b.Move(200, 250);
  // Read before the release, so the move alone must have written the panel. Going from y 300 to y
  // 250 is up on the surface and has to count as +90, not 270.
  EXPECT_EQ(b.shell.StatusText(2), "90.00");
  b.Release(200, 250);
  ASSERT_EQ(b.s().Lights.Count, 1);
  const auto& l = b.s().Lights.Items[0];
  EXPECT_EQ(std::vector<float>({l.X1, l.Y1, l.X2, l.Y2}), std::vector<float>({200, 300, 200, 250}));
  EXPECT_EQ(l.IndexMultiple, 1.0f);
  EXPECT_EQ(scene::ColorOf(l), platform::clWhite);
}

// The direction once showed fifteen digits of the widened float; it shows
// two decimals in the user's separator, as the ray table does.
TEST(Placement, TheDirectionShowsTwoDecimalsInTheUsersSeparator) {
  EditorBench b;
  b.shell.decimalSeparator = ',';
  b.s().Tool = scene::tlLine;
  b.Press(100, 100);
  // One pixel right and three up give atan(3 / 1) = 71.565 degrees, so the text also tells
  // rounding (71,57) from cutting off (71,56).
  b.Move(101, 97);
  EXPECT_EQ(b.shell.StatusText(2), "71,57");
}

// Unlike a block, a segment keeps its direction: the press stays the first end and the release the
// second.
TEST(Placement, SegmentKindsGoToTheirListsWithTheirDefaults) {
  for (int tool :
       {scene::tlConvergingLens, scene::tlDivergingLens, scene::tlPlaneMirror, scene::tlLine}) {
    SCOPED_TRACE(tool);
    EditorBench b;
    b.Draw(tool, 10, 20, 110, 70);
    // The count runs over the whole scene; together with the list's own count of 1 below, it shows
    // that no second record went to another list.
    EXPECT_EQ(scene::InstrumentCount(b.s()), 1);
    EXPECT_EQ(b.s().SelKind, tool);
    // The lambda is compiled for each list type VisitList can pass, hence the if constexpr:
    // records without two ends must not reach the X2 and Y2 code. The else branch turns a tool
    // that leads to such a list into a failure instead of a silent pass.
    scene::VisitList(b.s(), tool, [&](const auto& list) {
      using Rec = std::decay_t<decltype(list.Items[0])>;
      if constexpr (editor::kIsSegment<Rec>) {
        // An ASSERT inside the lambda leaves just the lambda, not the test, so the loop still goes
        // on to the next tool.
        ASSERT_EQ(list.Count, 1);
        const auto& r = list.Items[0];
        EXPECT_EQ(std::vector<float>({r.X1, r.Y1, r.X2, r.Y2}),
                  std::vector<float>({10, 20, 110, 70}));
        EXPECT_EQ(scene::ColorOf(r), platform::clWhite);
        // Both lens kinds share TLensRec, so the list a record is in tells them apart, not the
        // sign of its focal length.
        if constexpr (std::is_same_v<Rec, scene::TLensRec>) {
          EXPECT_EQ(r.FocalLength, 100.0f);  // positive for the diverging lens too
        }
      } else {
        ADD_FAILURE() << "not a segment kind";
      }
    });
  }
}

TEST(Placement, NewRecordDoesNotInheritWhatADeletedRecordLeftInItsSlot) {
  EditorBench b;
  // Writes into slot 0 while the list is still empty, which is the state a deletion can leave
  // behind. A placement that set just the coordinates and colour would bring the old text back.
  b.s().Lights.Items[0].Text = "left over";
  b.Draw(scene::tlLight, 10, 10, 50, 10);
  EXPECT_EQ(b.s().Lights.Items[0].Text, "");
}

TEST(Placement, ClickWithoutDragPlacesNothingButARemark) {
  // Tool codes below the remark's, without 0, which is the arrow tool; the remark is the exception
  // and gets its own bench after the loop.
  for (int tool : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}) {
    SCOPED_TRACE(tool);
    EditorBench b;
    // The hook accepts, so a mirror dialog opened by mistake would also leave a record and break
    // the instrument count, not just the dialog count.
    b.shell.onInstrumentForm = [](dialogs::InstrumentForm& f) { f.Accepted = true; };
    b.s().Tool = tool;
    b.Click(100, 100);
    EXPECT_EQ(scene::InstrumentCount(b.s()), 0);
    EXPECT_EQ(b.shell.dialogCalls, 0);
    EXPECT_EQ(b.s().Tool, 0);
    EXPECT_EQ(b.s().PlaceMode, scene::Placing::None());
    // Exactly one: resetting the tool on both the press and the release would show up here as two.
    EXPECT_EQ(b.shell.arrowPresses, 1);
  }
  // A remark takes its place from the release point and its size from the text, so it needs no
  // drag length.
  EditorBench b;
  b.shell.onRemarkForm = [](dialogs::RemarkForm& f) { f.Accepted = true; };
  b.s().Tool = scene::tlRemark;
  b.Click(100, 100);
  EXPECT_EQ(b.s().Remarks.Count, 1);
}

TEST(Placement, AfterOnePlacementTheArrowToolIsBack) {
  EditorBench b;
  b.Draw(scene::tlLine, 10, 10, 50, 50);
  EXPECT_EQ(b.s().Tool, scene::tlSelect);
  // The drag starts well clear of the line from (10, 10) to (50, 50), so it cannot pick that line
  // up and move it.
  b.Drag(200, 200, 300, 300);  // no tool chosen again: nothing new
  EXPECT_EQ(b.s().Lines.Count, 1);
}

TEST(Placement, MirrorDialogOpensWithCentreAndRadiusAndMakesTheArc) {
  EditorBench b;
  dialogs::InstrumentForm seen;
  b.shell.onInstrumentForm = [&](dialogs::InstrumentForm& f) {
    // Copied before the hook changes anything, so seen holds what the dialog showed on opening,
    // while f carries the user's answer back.
    seen = f;
    f.Color = platform::RGB(10, 20, 30);
    f.Accepted = true;
  };
  // The offset (3, 4) gives a whole radius, hypot(3, 4) = 5, with the press as the centre.
  b.Draw(scene::tlConvexMirror, 100, 100, 103, 104);
  EXPECT_EQ(seen.Caption, "convex mirror");
  EXPECT_EQ(seen.Boxes[1], "100");
  EXPECT_EQ(seen.Boxes[2], "100");
  EXPECT_EQ(seen.Boxes[3], "5");
  EXPECT_EQ(seen.Boxes[4], "-60");  // left as the dialog showed it last
  EXPECT_EQ(seen.Boxes[5], "60");
  ASSERT_EQ(b.s().ConvexMirrors.Count, 1);
  EXPECT_EQ(b.s().SelKind, scene::tlConvexMirror);
  const auto& m = b.s().ConvexMirrors.Items[0];
  EXPECT_EQ(m.CenterX, 100);
  EXPECT_EQ(m.CenterY, 100);
  EXPECT_EQ(m.Radius, 5);
  // The expected angle is worked out in double and then narrowed, because exact equality needs the
  // same rounding as the stored float.
  EXPECT_EQ(m.StartAngle, static_cast<float>(-60 * kPi / 180));
  EXPECT_EQ(m.EndAngle, static_cast<float>(60 * kPi / 180));
  // The arc starts at -60 degrees: x = 100 + 5 * cos 60 = 102.5. Since y grows downwards, the
  // start lies below the centre at about 104.33 and the end, at +60, above it at about 95.67.
  EXPECT_NEAR(m.StartX, 102.5, 1e-4);
  EXPECT_NEAR(m.StartY, 100 + 5 * std::sqrt(3.0) / 2, 1e-4);
  EXPECT_NEAR(m.EndY, 100 - 5 * std::sqrt(3.0) / 2, 1e-4);
  EXPECT_EQ(m.FocalLength, 1.0f);
  EXPECT_EQ(std::vector<int>({m.Red, m.Green, m.Blue}), std::vector<int>({10, 20, 30}));
}

TEST(Placement, ConcaveMirrorCaptionAndListAndCancel) {
  EditorBench b;
  std::string caption;
  // The hook reads the caption and leaves Accepted alone, so the first drag ends in a cancel; the
  // tool must fall back to the arrow even then.
  b.shell.onInstrumentForm = [&](dialogs::InstrumentForm& f) { caption = f.Caption; };
  b.Draw(scene::tlConcaveMirror, 100, 100, 130, 140);
  EXPECT_EQ(caption, "concave mirror");
  EXPECT_EQ(b.s().ConcaveMirrors.Count, 0);  // cancelled
  EXPECT_EQ(b.s().Tool, 0);

  b.shell.onInstrumentForm = [](dialogs::InstrumentForm& f) { f.Accepted = true; };
  // Draw names the tool again because the cancelled drag has already dropped it.
  b.Draw(scene::tlConcaveMirror, 100, 100, 130, 140);
  EXPECT_EQ(b.s().ConcaveMirrors.Count, 1);
  EXPECT_EQ(b.s().ConvexMirrors.Count, 0);
  // hypot(30, 40) = 50.
  EXPECT_EQ(b.s().ConcaveMirrors.Items[0].Radius, 50);
}

TEST(Placement, RemarkLandsAtTheReleasePointWithItsMeasuredExtent) {
  EditorBench b;
  dialogs::RemarkForm seen;
  // Set on the bench's own form before the gesture, since the new remark takes its font and colour
  // from there and not from a box.
  b.forms.Remark.SampleFont.Size = 12;
  b.forms.Remark.SampleFont.Color = platform::RGB(1, 2, 3);
  b.shell.onRemarkForm = [&](dialogs::RemarkForm& f) {
    seen = f;
    f.Boxes[1] = "7";  // the corner boxes are not used by a placement
    f.Boxes[2] = "8";
    f.Boxes[5] = "abc";
    f.Accepted = true;
  };
  b.s().Tool = scene::tlRemark;
  b.Press(40, 50);
  b.Release(60, 70);
  // Boxes 1 to 4 show the release point twice: before a text is typed there is no extent, so both
  // corners coincide. The press at (40, 50) plays no part.
  EXPECT_EQ(std::vector<std::string>(seen.Boxes.begin() + 1, seen.Boxes.begin() + 5),
            std::vector<std::string>({"60", "70", "60", "70"}));
  ASSERT_EQ(b.s().Remarks.Count, 1);
  const auto& r = b.s().Remarks.Items[0];
  // Box 5 holds the text. Three characters measure 36 by 24, so the far corner becomes (60 + 36,
  // 70 + 24) = (96, 94), and the 7 and 8 typed into the corner boxes leave no trace.
  EXPECT_EQ(r.Text, "abc");
  // The recording canvas measures 12 pixels a character and 24 a line.
  EXPECT_EQ(std::vector<float>({r.X1, r.Y1, r.X2, r.Y2}), std::vector<float>({60, 70, 96, 94}));
  EXPECT_EQ(r.FontSize, 12);
  EXPECT_EQ(r.FontName, b.forms.Remark.SampleFont.Name);
  EXPECT_EQ(std::vector<int>({r.Red, r.Green, r.Blue}), std::vector<int>({1, 2, 3}));
  EXPECT_EQ(b.s().SelKind, scene::tlRemark);
}

TEST(Placement, RemarkToolOpensItsDialogAfterAPressOnAnInstrumentAndAfterARightClick) {
  EditorBench b;
  auto& line = b.Add(b.s().Lines);
  line.X1 = 100, line.Y1 = 100, line.X2 = 200, line.Y2 = 100;
  b.s().Tool = scene::tlRemark;
  // The press lands on the middle of the line and selects it, yet the release must still open the
  // remark dialog.
  b.Click(150, 100);
  EXPECT_EQ(b.shell.dialogCalls, 1);  // cancelled by the fake
  EXPECT_EQ(b.s().SelKind, scene::tlLine);
  EXPECT_EQ(b.s().Tool, 0);

  b.s().Tool = scene::tlRemark;
  b.Click(300, 300, MouseButton::Right);
  // A running total: one dialog from the click on the line and one from the right click.
  EXPECT_EQ(b.shell.dialogCalls, 2);
  EXPECT_EQ(b.s().Remarks.Count, 0);
}

TEST(Placement, PressOnAnInstrumentWithAPlacementToolSelectsIt) {
  EditorBench b;
  auto& light = b.Add(b.s().Lights);
  light.X1 = 100, light.Y1 = 100, light.X2 = 200, light.Y2 = 100;
  // Press and release share a point on the light's body, so the light is picked without being
  // moved.
  b.Draw(scene::tlLine, 150, 100, 150, 100);
  EXPECT_EQ(b.s().Lines.Count, 0);
  EXPECT_EQ(b.s().Lights.Count, 1);
  EXPECT_EQ(b.s().SelKind, scene::tlLight);
  EXPECT_EQ(b.s().Tool, scene::tlSelect);
}

TEST(Placement, FullListPlacesNothingAndSaysSo) {
  EditorBench b;
  // Raises the count without filling the slots, which is enough for the check that a list is full.
  b.s().Lights.Count = scene::kMaxPerKind;
  b.Draw(scene::tlLight, 10, 10, 60, 60);  // the press at (10, 10) hits no light at (0, 0)
  EXPECT_EQ(b.s().Lights.Count, scene::kMaxPerKind);
  EXPECT_EQ(b.shell.messages, std::vector<std::string>{editor::kFullListMessage});
  EXPECT_EQ(b.s().Tool, 0);
  // A refused placement must not select a record, as there is no new one for SelKind to stand for.
  EXPECT_EQ(b.s().SelKind, 0);

  // A kind with a dialog refuses before asking.
  b.s().ConvexMirrors.Count = scene::kMaxPerKind;
  b.shell.onInstrumentForm = [](dialogs::InstrumentForm& f) { f.Accepted = true; };
  b.Draw(scene::tlConvexMirror, 300, 300, 330, 300);
  EXPECT_EQ(b.shell.dialogCalls, 0);
  EXPECT_EQ(b.s().ConvexMirrors.Count, scene::kMaxPerKind);
  // One message for each refused attempt, the light's and the mirror's.
  EXPECT_EQ(b.shell.messages.size(), 2u);
}

// The band is drawn with an XOR pen, so drawing the same figure twice restores the pixels. Every
// move that changes the point therefore makes two lines: the old one again to erase it, then the
// new one.
TEST(Placement, RubberBandErasesThePreviousFigureAndSkipsAStillPointer) {
  EditorBench b;
  b.s().Tool = scene::tlLight;
  b.Press(10, 10);
  // Drops what the press recorded, so the calls counted below come from moves alone.
  b.canvas.calls.clear();
  b.Move(10, 10);
  EXPECT_TRUE(b.canvas.calls.empty());
  b.Move(20, 30);
  b.Move(40, 50);
  const auto lines = b.canvas.Only(CanvasCall::LineTo);
  ASSERT_EQ(lines.size(), 4u);
  // The first erase retraces the zero-length figure at the press point.
  EXPECT_EQ(lines[0].args, std::vector<int>({10, 10, 10, 10}));
  EXPECT_EQ(lines[1].args, std::vector<int>({10, 10, 20, 30}));
  EXPECT_EQ(lines[2].args, lines[1].args);
  EXPECT_EQ(lines[3].args, std::vector<int>({10, 10, 40, 50}));
  // Erase and draw need the same mode and colour; with another colour the second XOR would not
  // cancel the first.
  for (const auto& c : lines) {
    EXPECT_EQ(c.pen.Mode, platform::PenMode::pmXor);
    EXPECT_EQ(c.pen.Color, platform::clRed);
  }
}

TEST(Placement, RubberBandFiguresOfTheOtherKinds) {
  struct Case {
    int tool;
    CanvasCall::Op op;
    std::vector<int> last;  // the figure for the pointer at (130, 140), press at (100, 100)
  };
  // The triangle's last side runs from the mirrored vertex, 2 * 100 - 130 = 70, back to the apex.
  // The mirror's circle has radius hypot(30, 40) = 50, which gives the box from 50 to 150.
  const Case cases[] = {
      {scene::tlQuadrate, CanvasCall::Rectangle, {100, 100, 130, 140}},
      {scene::tlTriangle, CanvasCall::LineTo, {70, 140, 100, 100}},
      {scene::tlConvexMirror, CanvasCall::Ellipse, {50, 50, 150, 150}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.tool);
    EditorBench b;
    b.s().Tool = c.tool;
    b.Press(100, 100);
    b.canvas.calls.clear();
    b.Move(130, 140);
    const auto drawn = b.canvas.Only(c.op);
    ASSERT_FALSE(drawn.empty());
    // The erase of the previous figure is recorded first, so the figure for the current pointer is
    // the last one.
    EXPECT_EQ(drawn.back().args, c.last);
    // A filled brush would paint the inside of the rectangle or circle over the picture.
    EXPECT_EQ(drawn.back().brush.Style, platform::BrushStyle::bsClear);
  }
  EditorBench b;
  b.s().Tool = scene::tlRemark;
  b.Press(100, 100);
  b.canvas.calls.clear();
  b.Move(130, 140);
  EXPECT_TRUE(b.canvas.calls.empty());
  EXPECT_EQ(b.wb.words.PrevX, 100);  // nothing drawn, nothing to erase later
}

TEST(Placement, CrosshairAndOriginClickAfterNew) {
  EditorBench b;
  b.s().PlaceMode = scene::Placing::Origin();
  // Stands for no crosshair drawn yet: the first erase falls at -1, outside the surface, and
  // leaves no mark there.
  b.wb.words.PrevX = b.wb.words.PrevY = -1;
  // Any value but 1 would do; it makes the reset by the origin click visible.
  b.s().Scale = 4;
  b.Move(50, 60);
  const auto lines = b.canvas.Only(CanvasCall::LineTo);
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0].args, std::vector<int>({-1, 0, -1, 599}));
  EXPECT_EQ(lines[1].args, std::vector<int>({0, -1, 799, -1}));
  EXPECT_EQ(lines[2].args, std::vector<int>({50, 0, 50, 599}));
  EXPECT_EQ(lines[3].args, std::vector<int>({0, 60, 799, 60}));

  // The middle button shows that setting the origin is not tied to the left one.
  b.Press(70, 80, MouseButton::Middle);
  b.Release(70, 80, MouseButton::Middle);
  EXPECT_EQ(b.s().OriginX, 70);
  EXPECT_EQ(b.s().OriginY, 80);
  EXPECT_EQ(b.s().Scale, 1);
  EXPECT_EQ(b.s().PlaceMode, scene::Placing::None());
}

TEST(Placement, PlacementToolReplacesThePendingOriginClick) {
  EditorBench b;
  b.s().PlaceMode = scene::Placing::Origin();
  b.Draw(scene::tlLine, 10, 10, 40, 40);
  EXPECT_EQ(b.s().Lines.Count, 1);
  // Had the origin click still been pending, the gesture would have moved the origin away from 0.
  EXPECT_EQ(b.s().OriginX, 0);
  EXPECT_EQ(b.s().PlaceMode, scene::Placing::None());
}

// Catches: an Open after New left the origin click armed: the crosshair kept
// trailing the pointer over the opened picture, and the next press and
// release moved the experiment's origin and reset its scale.
TEST(Placement, OpenAfterNewEndsTheOriginClick) {
  const std::string path = ::testing::TempDir() + "lumivex_open_after_new.lmx";
  // Origin and scale differ from what an origin click would set, so a stray one cannot pass
  // unnoticed.
  scene::Scene saved;
  saved.OriginX = 120;
  saved.OriginY = 340;
  saved.Scale = 5;
  ASSERT_TRUE(platform::WriteWholeFileAtomically(path, project::WriteProject(saved, '.').Bytes).Ok);

  EditorBench b;
  project::New(b.wb, b.canvas, b.shell);
  // Proves that the origin click was armed before the open; without this the checks below could
  // pass for the wrong reason.
  b.Move(50, 60);
  EXPECT_EQ(b.canvas.Only(CanvasCall::LineTo).size(), 4u) << "New arms the origin click";
  ASSERT_TRUE(project::OpenPath(b.wb, b.canvas, b.shell, path));
  std::remove(path.c_str());

  b.canvas.calls.clear();
  b.Move(70, 80);
  EXPECT_TRUE(b.canvas.Only(CanvasCall::LineTo).empty()) << "no crosshair over the opened scene";
  // With the click still armed, this gesture would move the origin to the pointer and set the
  // scale back to 1.
  b.Drag(300, 200, 310, 220);
  EXPECT_EQ(b.s().OriginX, 120);
  EXPECT_EQ(b.s().OriginY, 340);
  EXPECT_EQ(b.s().Scale, 5);
}

}  // namespace
}  // namespace editor_test
