// Selecting several instruments: Shift+click, the selection band, Select All,
// what a press does with several selected, Escape, Ctrl with a placement
// tool, and Properties of several.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "editor/editing_keys.h"
#include "editor/multi_selection.h"
#include "render/redraw.h"
#include "set_bench.h"

namespace editor_test {
namespace {

using scene::SelectedItem;

/// Points on A, B, C and on nothing.
struct Spot {
  const char* name;
  int x, y;
};
constexpr Spot kOnA{"A", 150, 100}, kOnB{"B", 350, 120}, kOnC{"C", 550, 100},
    kEmpty{"empty", 700, 500};

TEST(SelectionSet, ClicksWithAndWithoutShift) {
  using V = std::vector<SelectedItem>;
  const SelectedItem A = SetBench::kA, B = SetBench::kB, C = SetBench::kC;
  struct Click {
    Spot at;
    bool shift;
  };
  struct Case {
    std::vector<Click> clicks;
    V picked;  ///< in kind order
    SelectedItem selected;
  };
  const Case cases[] = {
      {{{kOnA, false}}, {A}, A},
      {{{kOnA, false}, {kOnB, true}}, {A, B}, B},
      {{{kOnA, false}, {kOnB, true}, {kOnC, true}}, {A, B, C}, C},
      // Shift+click on a member takes it out; the next member becomes the selection.
      {{{kOnA, false}, {kOnB, true}, {kOnC, true}, {kOnC, true}}, {A, B}, B},
      {{{kOnA, false}, {kOnB, true}, {kOnB, true}}, {A}, A},
      {{{kOnA, false}, {kOnA, true}}, {}, {}},
      {{{kOnA, true}, {kOnB, true}}, {A, B}, B},
      // A plain click selects that one alone.
      {{{kOnA, false}, {kOnB, true}, {kOnC, false}}, {C}, C},
      // A click without a drag on a member of several selects it alone.
      {{{kOnA, false}, {kOnB, true}, {kOnA, false}}, {A}, A},
      // Shift+click on empty surface keeps the selection; a plain one clears it.
      {{{kOnA, false}, {kOnB, true}, {kEmpty, true}}, {A, B}, B},
      {{{kOnA, false}, {kOnB, true}, {kEmpty, false}}, {}, {}},
  };
  for (const Case& c : cases) {
    SetBench b;
    std::string trace;
    for (const Click& k : c.clicks) {
      trace += std::string(k.shift ? " shift+" : " ") + k.at.name;
      b.ClickWith(k.at.x, k.at.y, k.shift ? kShift : Modifiers{});
    }
    SCOPED_TRACE(trace);
    EXPECT_EQ(b.PickedSet(), c.picked);
    EXPECT_EQ(b.s().SelKind, c.selected.Kind);
    if (c.selected.Kind > 0) {
      scene::VisitList(b.s(), c.selected.Kind,
                       [&](const auto& list) { EXPECT_EQ(list.Current, c.selected.Index); });
    }
  }
}

TEST(SelectionSet, TheBandSelectsWhatLiesWhollyInside) {
  struct Case {
    const char* name;
    int x1, y1, x2, y2;
    std::vector<SelectedItem> picked;
  };
  const Case cases[] = {
      {"around A and B", 90, 70, 410, 170, {SetBench::kA, SetBench::kB}},
      {"drawn from the other corner", 410, 170, 90, 70, {SetBench::kA, SetBench::kB}},
      {"B's edges on the band's", 300, 80, 400, 160, {SetBench::kB}},
      {"half of B", 90, 70, 350, 170, {SetBench::kA}},
      {"everything", 0, 0, 799, 599, {SetBench::kA, SetBench::kB, SetBench::kC}},
      {"nothing", 600, 300, 700, 400, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetBench b;
    b.Drag(c.x1, c.y1, c.x2, c.y2);
    EXPECT_EQ(b.PickedSet(), c.picked);
    EXPECT_EQ(b.s().PlaceMode, scene::Placing::None());
    EXPECT_EQ(b.s().DragMode, scene::Dragging::None);
    EXPECT_EQ(b.s().Quadrates.Items[0].X1, 300) << "the band moves nothing";
  }
}

TEST(SelectionSet, AShiftBandAddsToTheSelection) {
  SetBench b;
  b.Click(kOnC.x, kOnC.y);
  b.PressWith(90, 70, kShift);
  b.Move(410, 170);
  b.ReleaseWith(410, 170, kShift);
  EXPECT_EQ(b.PickedSet(), (std::vector<SelectedItem>{SetBench::kA, SetBench::kB, SetBench::kC}));
  EXPECT_EQ(b.s().SelKind, scene::tlLine) << "the selected instrument stays";
}

TEST(SelectionSet, TheBandOutlineErasesItselfAndLeavesTheSolidPen) {
  SetBench b;
  b.Press(700, 500);
  b.canvas.calls.clear();
  b.Move(650, 450);
  b.Move(600, 420);
  const auto rects = b.canvas.Only(testing_support::CanvasCall::Rectangle);
  ASSERT_EQ(rects.size(), 3u) << "draw, erase, draw";
  EXPECT_EQ(rects[0].args, rects[1].args);
  EXPECT_EQ(rects[0].pen.Mode, platform::PenMode::pmXor);
  EXPECT_EQ(rects[0].pen.Style, platform::PenStyle::psDot);
  EXPECT_EQ(b.canvas.Pen.Style, platform::PenStyle::psSolid);
}

TEST(SelectionSet, SelectAllPicksEveryInstrumentTheFirstSearchedSelected) {
  SetBench b;
  editor::SelectAll(b.wb, b.canvas);
  EXPECT_EQ(b.PickedSet(), (std::vector<SelectedItem>{SetBench::kA, SetBench::kB, SetBench::kC}));
  EXPECT_EQ(b.s().SelKind, scene::tlLight);

  EditorBench empty;
  editor::SelectAll(empty.wb, empty.canvas);
  EXPECT_EQ(empty.s().SelKind, 0);
  EXPECT_TRUE(empty.canvas.calls.empty()) << "nothing to select, nothing repainted";
}

TEST(SelectionSet, TheRepaintDrawsEveryMembersHandles) {
  SetBench b;
  editor::SelectAll(b.wb, b.canvas);
  b.canvas.calls.clear();
  render::ReDraw(b.s(), b.canvas);
  int handles = 0;
  for (const auto& r : b.canvas.Only(testing_support::CanvasCall::Rectangle)) {
    handles += r.pen.Color == platform::clBlue ? 1 : 0;
  }
  EXPECT_EQ(handles, 2 + 4 + 2);
}

// Catches members that came back to life when a command that knows nothing of
// the set selected the instrument they were added to once more.
TEST(SelectionSet, MembersGoWhenAnotherCommandChangesTheSelection) {
  SetBench b;
  editor::SelectAll(b.wb, b.canvas);
  scene::ClearQj(b.s());
  EXPECT_EQ(b.s().Selection.Count, 0);

  SetBench c;
  editor::SelectAll(c.wb, c.canvas);
  c.s().SelKind = scene::tlQuadrate;  // as a placement or Paste selects
  EXPECT_EQ(editor::PickedItems(c.s()), (std::vector<SelectedItem>{SetBench::kB}));
  c.Click(kOnA.x, kOnA.y);  // the next command finds the set stale, then A is selected again
  EXPECT_EQ(editor::PickedItems(c.s()), (std::vector<SelectedItem>{SetBench::kA}));
}

TEST(SelectionSet, APressOnAMemberMovesThemAll) {
  SetBench b;
  editor::SelectAll(b.wb, b.canvas);
  b.Press(350, 120);  // inside B
  b.Move(360, 140);
  b.Release(360, 140);
  EXPECT_EQ(b.s().Lights.Items[0].X1, 110);
  EXPECT_EQ(b.s().Lights.Items[0].Y2, 120);
  EXPECT_EQ(b.s().Quadrates.Items[0].X2, 410);
  EXPECT_EQ(b.s().Lines.Items[0].Y1, 120);
  EXPECT_EQ(b.PickedSet().size(), 3u) << "the set stays selected";
}

TEST(SelectionSet, AHandleOfAMemberReshapesThatOneAlone) {
  SetBench b;
  editor::SelectAll(b.wb, b.canvas);
  b.Press(600, 100);  // C's second end
  EXPECT_EQ(b.s().DragMode, scene::Dragging::Handle);
  EXPECT_EQ(b.s().SelKind, scene::tlLine);
  b.Move(620, 160);
  b.Release(620, 160);
  const auto& c = b.s().Lines.Items[0];
  EXPECT_EQ(std::vector<float>({c.X1, c.Y1, c.X2, c.Y2}), std::vector<float>({500, 100, 620, 160}));
  EXPECT_EQ(b.s().Lights.Items[0].X1, 100);
  EXPECT_EQ(b.PickedSet().size(), 3u);
}

TEST(SelectionSet, OneInstrumentSelectedBehavesAsItAlwaysDid) {
  // A click on an instrument whose point has a fraction leaves it where it is.
  SetBench b;
  b.s().Quadrates.Items[0].X1 = 300.6f;
  b.Click(350, 120);
  EXPECT_EQ(b.s().Quadrates.Items[0].X1, 300.6f);
  EXPECT_EQ(b.Picked(), (std::vector<SelectedItem>{SetBench::kB}));
  EXPECT_EQ(b.s().Selection.Count, 0);
}

TEST(EscapeKey, CancelsADragThenClearsTheSelection) {
  SetBench b;
  b.Press(150, 100);
  b.Move(180, 150);
  editor::EscapeKey(b.wb, b.canvas, b.shell);
  EXPECT_EQ(b.s().DragMode, scene::Dragging::None);
  EXPECT_EQ(b.s().SelKind, scene::tlLight) << "the first Escape only cancels";
  b.Move(200, 200);
  b.Release(200, 200);
  EXPECT_EQ(b.s().Lights.Items[0].X1, 100) << "the light stays where it was";
  editor::EscapeKey(b.wb, b.canvas, b.shell);
  EXPECT_EQ(b.s().SelKind, 0);
}

TEST(EscapeKey, CancelsAPlacementWithAnyTool) {
  for (int tool : {int{scene::tlQuadrate}, int{scene::tlRemark}, scene::tlParallelBeam}) {
    SCOPED_TRACE(tool);
    SetBench b;
    b.s().Tool = tool;
    b.Press(100, 300);
    b.Move(200, 400);
    editor::EscapeKey(b.wb, b.canvas, b.shell);
    b.Release(200, 400);
    EXPECT_EQ(scene::InstrumentCount(b.s()), 3);
    EXPECT_EQ(b.s().Tool, scene::tlSelect);
    EXPECT_EQ(b.shell.dialogCalls, 0) << "no dialog for a cancelled placement";
  }
}

TEST(EscapeKey, CancelsTheBandAndAMoveOfSeveral) {
  SetBench b;
  b.Press(90, 70);
  b.Move(410, 170);
  editor::EscapeKey(b.wb, b.canvas, b.shell);
  b.Release(410, 170);
  EXPECT_EQ(b.s().SelKind, 0);

  editor::SelectAll(b.wb, b.canvas);
  b.Press(350, 120);
  b.Move(380, 150);
  editor::EscapeKey(b.wb, b.canvas, b.shell);
  b.Move(390, 160);
  b.Release(390, 160);
  EXPECT_EQ(b.s().Quadrates.Items[0].X1, 300);
  EXPECT_EQ(b.PickedSet().size(), 3u);
}

TEST(CtrlPress, PlacesANewInstrumentOnAnExistingOneAndItsHandle) {
  SetBench b;
  b.Click(150, 100);  // A selected: its handles are up
  b.s().Tool = scene::tlLight;
  b.PressWith(200, 100, kCtrl);  // on A's second end
  b.Move(200, 200);
  b.ReleaseWith(200, 200, kCtrl);
  ASSERT_EQ(b.s().Lights.Count, 2);
  const auto& l = b.s().Lights.Items[1];
  EXPECT_EQ(std::vector<float>({l.X1, l.Y1, l.X2, l.Y2}), std::vector<float>({200, 100, 200, 200}));
  EXPECT_EQ(b.s().Lights.Items[0].X2, 200) << "A is not reshaped";

  // Without Ctrl the press grabs what it hits, as it always did.
  b.s().Tool = scene::tlLight;
  b.Drag(200, 150, 300, 150);
  EXPECT_EQ(b.s().Lights.Count, 2);
}

TEST(PropertiesOfSeveral, EditNothingAndSaySoInTheStatusBar) {
  SetBench b;
  editor::SelectAll(b.wb, b.canvas);
  editor::EditProperties(b.wb, b.forms, b.canvas, b.shell);
  EXPECT_EQ(b.shell.dialogCalls, 0);
  EXPECT_EQ(b.shell.StatusText(3), editor::kSeveralSelectedNote);
  b.Press(700, 500);
  EXPECT_EQ(b.shell.StatusText(3), "") << "the note goes with the next press";

  SetBench one;
  one.Click(150, 100);
  editor::EditProperties(one.wb, one.forms, one.canvas, one.shell);
  EXPECT_EQ(one.shell.dialogCalls, 1);
}

}  // namespace
}  // namespace editor_test
