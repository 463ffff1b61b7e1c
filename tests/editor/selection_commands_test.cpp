// What the editor does with several selected instruments: a move drag, Copy
// and Paste keeping their arrangement, Delete, the arrow keys and [ ], each
// as one step of the history and written to the file as it looks.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "editor/clipboard.h"
#include "editor/light_groups.h"
#include "editor/record_shapes.h"
#include "editor/selection_commands.h"
#include "editor/undo_commands.h"
#include "geometry/plane_geometry.h"
#include "project/project_file.h"
#include "set_bench.h"

namespace editor_test {
namespace {

// Runs the set commands on a bench that starts with a light, a block and a line, and judges the
// result by the records, the selected set and the bytes of the project file. A test selects, runs
// a command, and calls Record or RecordKeyStep to enter it in the history; Undo and Redo then work
// on that entry. Setup such as placing a beam comes before history.Reset, so that it does not
// count as a step. Pasting depends on the last pointer position, so a Move or a direct write to
// LastX and LastY comes first.
std::string FileOf(const scene::Scene& s) {
  const project::WriteResult w = project::WriteProject(s, '.');
  EXPECT_TRUE(w.Ok) << w.Message;
  return w.Bytes;
}

/// The scene as its file reads back.
scene::Experiment ReadBack(const std::string& bytes) {
  scene::Scene read;
  read.Scale = 1;
  const project::ReadResult r = project::ReadProject(bytes, read);
  EXPECT_TRUE(r.Ok) << r.Message;
  return scene::TakeExperiment(read);
}

// Adds a beam and short names for the commands to the set bench. The beam's lights take slots 1 to
// 3, since slot 0 holds the bench's own light.
struct SetCommandBench : SetBench {
  /// A parallel beam of three lights with feet from (100, 400) to (100, 300).
  void PlaceBeam() {
    shell.onInstrumentForm = [](dialogs::InstrumentForm& f) {
      // Box 1 is the number of lights in the beam.
      f.Boxes[1] = "3";
      f.Accepted = true;
    };
    Draw(scene::tlParallelBeam, 100, 400, 100, 300);
    // Takes the hook away again, so a dialog opened later in a test is not accepted with the
    // beam's answer.
    shell.onInstrumentForm = nullptr;
  }
  void SelectAll() { editor::SelectAll(wb, canvas); }
  void Record(const char* label) { editor::RecordStep(wb, label); }
  float Ax() { return s().Lights.Items[0].X1; }
};

TEST(SelectionCommands, MoveCopyPasteAndDeleteRoundTripThroughTheFileAndUndo) {
  struct Case {
    const char* name;
    std::function<void(SetCommandBench&)> act;
    std::function<void(const scene::Experiment&)> expect;
  };
  const Case cases[] = {
      {"move",
       [](SetCommandBench& b) {
         b.SelectAll();
         // Grabs the block but must carry the whole selection by the same (25, 50): the light's
         // 100, 100 becomes 125, 150, the block's bottom 160 becomes 210 and the line's right end
         // 600 becomes 625.
         b.Drag(350, 120, 375, 170);
         b.Record(editor::kStepMove);
       },
       [](const scene::Experiment& e) {
         EXPECT_EQ(e.Of<&scene::Scene::Lights>()[0].X1, 125);
         EXPECT_EQ(e.Of<&scene::Scene::Lights>()[0].Y1, 150);
         EXPECT_EQ(e.Of<&scene::Scene::Quadrates>()[0].X1, 325);
         EXPECT_EQ(e.Of<&scene::Scene::Quadrates>()[0].Y2, 210);
         EXPECT_EQ(e.Of<&scene::Scene::Lines>()[0].X2, 625);
         // The beam's positions are computed from its drag, so they are compared with a tolerance,
         // unlike the bench's whole-number instruments.
         EXPECT_NEAR(e.Of<&scene::Scene::Lights>()[1].X1, 125, 1e-3) << "the beam moved with them";
         EXPECT_NEAR(e.Of<&scene::Scene::Lights>()[1].Y1, 450, 1e-3);
       }},
      {"copy and paste",
       [](SetCommandBench& b) {
         b.SelectAll();
         editor::CopySelection(b.wb);
         // The paste takes its place from the last pointer position, so this move decides where
         // the copies land.
         b.Move(200, 250);
         editor::PasteCopies(b.wb, b.canvas, b.shell);
         b.Record(editor::kStepPaste);
       },
       [](const scene::Experiment& e) {
         // Four lights, one single and three of the beam, are doubled to eight. Copies follow the
         // originals in the same order, so index 4 is the copy of light 0 and index 5 that of the
         // beam's first light.
         ASSERT_EQ(e.Of<&scene::Scene::Lights>().size(), 8u);
         ASSERT_EQ(e.Of<&scene::Scene::Quadrates>().size(), 2u);
         ASSERT_EQ(e.Of<&scene::Scene::Lines>().size(), 2u);
         // The extent's top-left corner was (100, 80): it is now at the pointer.
         EXPECT_EQ(e.Of<&scene::Scene::Lights>()[4].X1, 200);
         // The shift is (200 - 100, 250 - 80) = (100, 170) for the whole set, so the light's y of
         // 100 becomes 270 and the beam's 400 becomes 570.
         EXPECT_EQ(e.Of<&scene::Scene::Lights>()[4].Y1, 270);
         EXPECT_EQ(e.Of<&scene::Scene::Quadrates>()[1].X1, 400);
         EXPECT_EQ(e.Of<&scene::Scene::Quadrates>()[1].Y1, 250);
         EXPECT_EQ(e.Of<&scene::Scene::Quadrates>()[1].X2, 500);
         EXPECT_EQ(e.Of<&scene::Scene::Lines>()[1].X1, 600);
         EXPECT_NEAR(e.Of<&scene::Scene::Lights>()[5].Y1, 570, 1e-3)
             << "the beam's copy keeps its place";
       }},
      {"delete",
       [](SetCommandBench& b) {
         // Shift adds to the selection, and the three clicks cover all four lights and the line;
         // the block is left out and must survive.
         b.Click(150, 100);
         b.ClickWith(550, 100, kShift);
         b.ClickWith(100, 400, kShift);  // a light of the beam brings the beam
         editor::DeleteSelection(b.wb, b.canvas);
         b.Record(editor::kStepDelete);
       },
       [](const scene::Experiment& e) {
         EXPECT_TRUE(e.Of<&scene::Scene::Lights>().empty());
         EXPECT_TRUE(e.Of<&scene::Scene::Lines>().empty());
         ASSERT_EQ(e.Of<&scene::Scene::Quadrates>().size(), 1u);
         EXPECT_EQ(e.Of<&scene::Scene::Quadrates>()[0].X1, 300);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetCommandBench b;
    b.PlaceBeam();
    // Comes after the beam is placed, so the step count below covers the command alone and Undo
    // returns to the scene with the beam.
    b.wb.history.Reset(b.s());
    const std::string before = FileOf(b.s());
    c.act(b);
    ASSERT_EQ(b.wb.history.UndoCount(), 1u) << "one step";
    const std::string after = FileOf(b.s());
    // Guards against a command that did nothing, for which the Undo and Redo comparisons would
    // prove little.
    EXPECT_NE(after, before);
    const scene::Experiment read = ReadBack(after);
    // Exact equality: the numbers written as text must read back as the same floats, including the
    // beam's uneven ones.
    EXPECT_EQ(read, scene::TakeExperiment(b.s()));
    c.expect(read);

    ASSERT_TRUE(editor::Undo(b.wb, b.canvas));
    // Comparing bytes also covers the order of the records, which a deletion followed by Undo
    // could easily change.
    EXPECT_EQ(FileOf(b.s()), before);
    ASSERT_TRUE(editor::Redo(b.wb, b.canvas));
    EXPECT_EQ(FileOf(b.s()), after);
  }
}

TEST(SelectionCommands, AMoveOfSeveralKeepsTheirFractions) {
  // A move of several added the grabbed instrument's fraction to the offset.
  SetCommandBench b;
  // Two different fractions on two instruments: if the block's .6 leaked into the shared offset,
  // the light would not end at exactly 110.
  b.s().Quadrates.Items[0].X1 = 300.6f;
  b.s().Lights.Items[0].Y1 = 100.3f;
  b.SelectAll();
  b.Drag(350, 120, 360, 120);  // grabs the block
  // The sum is done in float, like the moved coordinate, so both sides round alike and can be
  // compared exactly.
  EXPECT_EQ(b.s().Quadrates.Items[0].X1, 300.6f + 10);
  EXPECT_EQ(b.s().Lights.Items[0].X1, 110);
  EXPECT_EQ(b.s().Lights.Items[0].Y1, 100.3f);
}

TEST(SelectionCommands, UndoOfADeleteAndRedoOfAPasteSelectAllOfThem) {
  // Undo of a Delete of several, and Redo of a Paste of several, selected one of them.
  SetCommandBench b;
  b.wb.history.Reset(b.s());
  b.Click(150, 100);
  b.ClickWith(550, 100, kShift);
  editor::DeleteSelection(b.wb, b.canvas);
  b.Record(editor::kStepDelete);
  ASSERT_EQ(b.s().Lights.Count, 0);
  ASSERT_TRUE(editor::Undo(b.wb, b.canvas));
  // Two of the three instruments were deleted, and just those two come back selected; the block,
  // which stayed, does not join them.
  EXPECT_EQ(b.PickedSet(), (std::vector<SelectedItem>{SetBench::kA, SetBench::kC}));

  b.SelectAll();
  editor::CopySelection(b.wb);
  b.Move(200, 450);
  editor::PasteCopies(b.wb, b.canvas, b.shell);
  b.Record(editor::kStepPaste);
  // The copies sit at index 1 of their lists, behind the originals at index 0.
  const std::vector<SelectedItem> pasted{
      {scene::tlLight, 1}, {scene::tlQuadrate, 1}, {scene::tlLine, 1}};
  // Checked before the Undo, so that the last comparison measures Redo against what the paste
  // itself selected.
  ASSERT_EQ(b.PickedSet(), pasted);
  ASSERT_TRUE(editor::Undo(b.wb, b.canvas));
  ASSERT_TRUE(editor::Redo(b.wb, b.canvas));
  EXPECT_EQ(b.PickedSet(), pasted);
}

TEST(SelectionCommands, APasteThatWouldReachBeyondTheSurfaceIsMovedOntoIt) {
  // A paste near the surface's edge put the copy partly off the surface.
  struct Case {
    const char* what;
    bool several;
    int x, y;         ///< the pointer
    float left, top;  ///< where the copy's extent starts
  };
  // The set's extent is (100, 80)-(600, 160); the light alone (100, 100)-(200, 100).
  const Case cases[] = {
      {"one light on the surface", false, 300, 200, 300, 200},
      {"one light past the right edge", false, 750, 590, 700, 590},
      {"one light past the left and top edges", false, -30, -5, 0, 0},
      {"the set past the bottom right", true, 700, 580, 300, 520},
      {"the set on the surface", true, 50, 10, 50, 10},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SetCommandBench b;
    if (c.several) {
      b.SelectAll();
    } else {
      b.Click(150, 100);
    }
    editor::CopySelection(b.wb);
    // Written directly because some of these pointers lie outside the surface, at negative
    // coordinates for instance.
    b.wb.words.LastX = c.x, b.wb.words.LastY = c.y;
    editor::PasteCopies(b.wb, b.canvas, b.shell);
    ASSERT_EQ(b.s().Lights.Count, 2);
    // After a paste the copies are the selection, so this measures where they landed and not the
    // originals.
    const auto extent = editor::ExtentOf(b.s(), b.Picked());
    ASSERT_TRUE(extent);
    EXPECT_EQ(extent->Left, c.left);
    EXPECT_EQ(extent->Top, c.top);
  }
  {
    SCOPED_TRACE("a set wider than the surface keeps its left edge at the pointer");
    SetCommandBench b;
    // Stretches the set to 900, from 100 to 1000, which no shift can fit into a width of 800.
    b.s().Lines.Items[0].X2 = 1000;
    b.SelectAll();
    editor::CopySelection(b.wb);
    b.wb.words.LastX = 300, b.wb.words.LastY = 550;
    editor::PasteCopies(b.wb, b.canvas, b.shell);
    const auto extent = editor::ExtentOf(b.s(), b.Picked());
    ASSERT_TRUE(extent);
    EXPECT_EQ(extent->Left, 300);
    // The axes are handled separately: the height of 80 does fit, so the bottom moves from 630 up
    // to 600 even though the width cannot be helped.
    EXPECT_EQ(extent->Bottom, 600);
  }
}

TEST(SelectionCommands, APastedBeamIsLinkedAgain) {
  SetCommandBench b;
  b.PlaceBeam();
  b.Click(100, 400);  // one of its lights: the beam
  editor::CopySelection(b.wb);
  ASSERT_TRUE(editor::HoldsSeveral(b.wb));
  b.Move(500, 400);
  editor::PasteCopies(b.wb, b.canvas, b.shell);
  // The bench's light, the beam's three and the three copies.
  ASSERT_EQ(b.s().Lights.Count, 7);
  // Dragging one pasted light moves its three, and not the first beam.
  b.Click(700, 500);
  // Starts 20 pixels along the pasted light, away from its foot at (500, 500), so the press takes
  // the body and not an end.
  b.Drag(520, 500, 540, 520);
  // Brings the groups up to date with the records before they are counted.
  editor::ResolveGroups(b.wb);
  EXPECT_EQ(b.wb.groups.Count, 2);
  EXPECT_NEAR(b.s().Lights.Items[1].X1, 100, 1e-3);
  // The copies' feet were pasted at x 500, so a value above 500 shows that each of the three has
  // moved, not just the one that was grabbed.
  for (int i = 4; i < 7; ++i) EXPECT_GT(b.s().Lights.Items[i].X1, 500) << i;
}

TEST(SelectionCommands, OneInstrumentCopiesAndPastesAsAlways) {
  SetCommandBench b;
  b.Click(350, 120);
  editor::CopySelection(b.wb);
  EXPECT_FALSE(editor::HoldsSeveral(b.wb));
  EXPECT_EQ(b.s().ClipKind, scene::tlQuadrate);
  // One instrument goes with its top-left corner to the pointer and keeps its size of 100 by 80,
  // hence the far corner (600, 380).
  b.Move(500, 300);
  editor::PasteCopies(b.wb, b.canvas, b.shell);
  const auto& q = b.s().Quadrates.Items[1];
  EXPECT_EQ(std::vector<float>({q.X1, q.Y1, q.X2, q.Y2}), std::vector<float>({500, 300, 600, 380}));
}

TEST(SelectionCommands, NewEmptiesTheCopyOfSeveral) {
  SetCommandBench b;
  b.SelectAll();
  editor::CopySelection(b.wb);
  ASSERT_TRUE(editor::HoldsSeveral(b.wb));
  b.s().ClipKind = 0;  // as New leaves it
  // The copied set counts just as long as ClipKind agrees, so clearing that one field is enough to
  // empty it.
  EXPECT_FALSE(editor::HoldsSeveral(b.wb));
  editor::PasteCopies(b.wb, b.canvas, b.shell);
  EXPECT_EQ(scene::InstrumentCount(b.s()), 3);
}

TEST(SelectionCommands, PasteOfSeveralIntoAFullListPastesNothing) {
  SetCommandBench b;
  b.SelectAll();
  editor::CopySelection(b.wb);
  while (b.s().Lines.Count < scene::kMaxPerKind) b.Add(b.s().Lines);
  // Lights and blocks still have room, but the paste is all or nothing: the room must be checked
  // for each kind before the first copy is added, or part of the set would be left behind.
  editor::PasteCopies(b.wb, b.canvas, b.shell);
  EXPECT_EQ(b.s().Lights.Count, 1);
  EXPECT_EQ(b.s().Quadrates.Count, 1);
  EXPECT_EQ(b.shell.messages, std::vector<std::string>{editor::kFullListMessage});
}

TEST(Nudging, ArrowStepsMoveTheSelectionAndEachPressIsOneStep) {
  struct Case {
    int dx, dy;
  };
  // Small and large steps, both signs and both axes, with no two alike, so undoing in the wrong
  // order would show.
  const Case steps[] = {{1, 0}, {-10, 0}, {0, 1}, {0, -10}};
  SetCommandBench b;
  b.SelectAll();
  b.wb.history.Reset(b.s());
  // Track where the light's first end should be; the block starts 200 to its right and the line at
  // the same height.
  float x = 100, y = 100;
  for (const Case& c : steps) {
    ASSERT_TRUE(editor::NudgeSelection(b.wb, b.canvas, c.dx, c.dy));
    // false marks a fresh key press, which must open a step of its own even though the label is
    // the same as before.
    editor::RecordKeyStep(b.wb, editor::kStepNudge, false);
    x += c.dx, y += c.dy;
    EXPECT_EQ(b.s().Lights.Items[0].X1, x);
    EXPECT_EQ(b.s().Lights.Items[0].Y1, y);
    EXPECT_EQ(b.s().Quadrates.Items[0].X1, x + 200);
  }
  EXPECT_EQ(b.wb.history.UndoCount(), 4u);
  // Walks back from the last step, taking off its offset, so each Undo must revert exactly one
  // press.
  for (int i = 3; i >= 0; --i) {
    ASSERT_TRUE(editor::Undo(b.wb, b.canvas));
    x -= steps[i].dx, y -= steps[i].dy;
    EXPECT_EQ(b.s().Lights.Items[0].X1, x);
    EXPECT_EQ(b.s().Lines.Items[0].Y1, y);
    EXPECT_EQ(b.PickedSet().size(), 3u) << "the set stays selected for the next nudge";
  }
}

TEST(Nudging, AHeldKeysRepeatsMakeOneStep) {
  SetCommandBench b;
  b.Click(150, 100);
  b.wb.history.Reset(b.s());
  editor::NudgeSelection(b.wb, b.canvas, 1, 0);
  editor::RecordKeyStep(b.wb, editor::kStepNudge, false);
  for (int i = 0; i < 5; ++i) {
    editor::NudgeSelection(b.wb, b.canvas, 1, 0);
    // true marks a repeat of the held key: it extends the step before it instead of adding one.
    // One press and five repeats give 106, and a single Undo goes back to 100.
    editor::RecordKeyStep(b.wb, editor::kStepNudge, true);
  }
  EXPECT_EQ(b.Ax(), 106);
  EXPECT_EQ(b.wb.history.UndoCount(), 1u);
  editor::Undo(b.wb, b.canvas);
  EXPECT_EQ(b.Ax(), 100);
}

TEST(Nudging, NothingSelectedOrAGestureInProgressNudgesNothing) {
  SetCommandBench b;
  EXPECT_FALSE(editor::NudgeSelection(b.wb, b.canvas, 1, 0));
  // Pressed and not released, so the drag is still in progress when the arrow key arrives.
  b.Press(150, 100);  // grabbed: the mouse moves it now
  EXPECT_FALSE(editor::NudgeSelection(b.wb, b.canvas, 1, 0));
  EXPECT_EQ(b.Ax(), 100);
}

TEST(Turning, SegmentsTurnAboutTheirMidpoints) {
  struct Case {
    double degrees;
    double x1, y1, x2, y2;  ///< the light A (100, 100)-(200, 100) afterwards
  };
  // Half the light's length of 100, split for a turn by one degree: c1 is about 49.99 and s1 about
  // 0.87. A positive angle turns anticlockwise as seen, so the left end goes down and its y grows.
  const double s1 = 50 * std::sin(geometry::kPi / 180), c1 = 50 * std::cos(geometry::kPi / 180);
  const Case cases[] = {
      {90, 150, 150, 150, 50},
      {-90, 150, 50, 150, 150},
      {1, 150 - c1, 100 + s1, 150 + c1, 100 - s1},
      {15 * 24, 100, 100, 200, 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.degrees);
    SetCommandBench b;
    // The block is selected too: the command succeeds as long as something in the set can turn and
    // leaves the block as it is.
    b.SelectAll();
    ASSERT_TRUE(editor::TurnSelection(b.wb, b.canvas, c.degrees));
    const auto& a = b.s().Lights.Items[0];
    EXPECT_NEAR(a.X1, c.x1, 1e-3);
    EXPECT_NEAR(a.Y1, c.y1, 1e-3);
    EXPECT_NEAR(a.X2, c.x2, 1e-3);
    EXPECT_NEAR(a.Y2, c.y2, 1e-3);
    EXPECT_EQ(b.s().Quadrates.Items[0].X1, 300) << "a block does not turn";
  }
  SetCommandBench block;
  block.Click(350, 120);
  // With nothing but a block selected there is nothing to turn, and the command must say so.
  EXPECT_FALSE(editor::TurnSelection(block.wb, block.canvas, 15));
}

TEST(Turning, ABeamTurnsAsAWholeAndStaysLinked) {
  SetCommandBench b;
  b.PlaceBeam();
  // Hits the middle light, whose foot is halfway between 400 and 300; picking it selects the whole
  // beam.
  b.Click(100, 350);
  ASSERT_TRUE(editor::TurnSelection(b.wb, b.canvas, 90));
  editor::ResolveGroups(b.wb);
  ASSERT_EQ(b.wb.groups.Count, 1);
  // The lights stood at x 100 heading right; now they stand in a row heading up.
  const auto& first = b.s().Lights.Items[1];
  const auto& last = b.s().Lights.Items[3];
  // This tells a common turn from three separate ones: turned about their own midpoints, the first
  // and last lights would still start 100 apart in y.
  EXPECT_NEAR(first.Y1, last.Y1, 1e-3);
  EXPECT_NEAR(first.X1, first.X2, 1e-3);
  EXPECT_LT(first.Y2, first.Y1);
}

}  // namespace
}  // namespace editor_test
