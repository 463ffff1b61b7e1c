// Locked instruments: a press, the band and Select All pass them by, and no
// command moves, reshapes, deletes, copies or edits one, even when a
// selection still names it; locking in Properties and Unlock All are one
// step each of the history.
#include "editor/locking.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "dialogs/properties.h"
#include "editor/clipboard.h"
#include "editor/multi_selection.h"
#include "editor/selection.h"
#include "editor/selection_commands.h"
#include "editor/undo_commands.h"
#include "editor_bench.h"
#include "project/project_json.h"

namespace {

using editor_test::EditorBench;

/// A block from (100, 100) to (200, 200) with a line across its middle and a
/// light away from both; the history starts here.
struct LockBench : EditorBench {
  LockBench() {
    auto& s = wb.scene;
    s.Quadrates.Items[s.Quadrates.Count++] = {"", 100, 100, 200, 200, 1.5f, 255, 255, 255};
    s.Lines.Items[s.Lines.Count++] = {"", 100, 150, 200, 150, 255, 255, 255};
    s.Lights.Items[s.Lights.Count++] = {"", 300, 300, 400, 300, 1, 255, 255, 255};
    wb.history.Reset(s);
  }
  void Select(int32_t kind, int32_t index) {
    wb.scene.SelKind = kind;
    scene::VisitList(wb.scene, kind, [&](auto& list) { list.Current = index; });
  }
  std::string Bytes() const { return project::WriteProjectJson(wb.scene, {}).Bytes; }
};

TEST(Locking, APressPassesThroughALockedInstrumentToWhatLiesBeneath) {
  LockBench b;
  b.s().Lines.Items[0].Locked = true;
  b.Click(150, 150);  // on the line, inside the block
  EXPECT_EQ(b.s().SelKind, scene::tlQuadrate);
  b.s().Quadrates.Items[0].Locked = true;
  b.Click(150, 150);
  EXPECT_EQ(b.s().SelKind, 0);
  EXPECT_EQ(b.shell.status[3], editor::kLockedNote);
}

TEST(Locking, ADragOnALockedInstrumentMovesNothing) {
  LockBench b;
  b.s().Quadrates.Items[0].Locked = true;
  const std::string before = b.Bytes();
  b.Drag(120, 120, 160, 170);
  EXPECT_EQ(b.Bytes(), before);
  EXPECT_EQ(b.s().SelKind, 0);
}

TEST(Locking, TheBandAndSelectAllPassLockedInstrumentsBy) {
  LockBench b;
  b.s().Quadrates.Items[0].Locked = true;
  b.Drag(50, 50, 450, 350);  // the band round everything
  const std::vector<scene::SelectedItem> free = {{scene::tlLight, 0}, {scene::tlLine, 0}};
  EXPECT_EQ(editor::PickedItems(b.s()), free);
  EXPECT_EQ(b.s().Selection.Count, 1) << "the set holds the line beside the light, no more";
  b.Click(600, 500);
  editor::SelectAll(b.wb, b.canvas);
  EXPECT_EQ(editor::PickedItems(b.s()), free);
  EXPECT_EQ(b.s().Selection.Count, 1);
}

// A selection can name an instrument that became locked (its own dialog
// locked it, or Undo locked it again); each command must still leave it be.
TEST(Locking, NoCommandActsOnASelectionThatNamesALockedInstrument) {
  const std::vector<std::pair<const char*, std::function<void(LockBench&)>>> commands = {
      {"delete", [](LockBench& b) { editor::DeleteSelection(b.wb, b.canvas); }},
      {"nudge", [](LockBench& b) { editor::NudgeSelection(b.wb, b.canvas, 5, 0); }},
      {"turn", [](LockBench& b) { editor::TurnSelection(b.wb, b.canvas, 15); }},
      {"handle", [](LockBench& b) { b.Drag(200, 150, 250, 120); }},  // the line's second end
      {"move", [](LockBench& b) { b.Drag(130, 150, 170, 190); }},
      {"properties",
       [](LockBench& b) { dialogs::EditProperties(b.wb, b.forms, b.canvas, b.shell); }},
      {"copy and paste",
       [](LockBench& b) {
         editor::CopySelection(b.wb);
         editor::PasteCopies(b.wb, b.canvas, b.shell);
       }},
  };
  for (const auto& [name, command] : commands) {
    SCOPED_TRACE(name);
    LockBench b;
    b.s().Lines.Items[0].Locked = true;
    b.s().Quadrates.Items[0].Locked = true;
    b.shell.onInstrumentForm = [](dialogs::InstrumentForm& f) {
      f.Boxes[1] = "0";
      f.Accepted = true;
    };
    b.Select(scene::tlLine, 0);
    const std::string before = b.Bytes();
    command(b);
    EXPECT_EQ(b.Bytes(), before);
    EXPECT_EQ(b.shell.dialogCalls, 0);
  }
}

TEST(Locking, TheLockedBoxOfPropertiesLocksAndLetsGoOfTheSelection) {
  LockBench b;
  b.Click(350, 300);
  ASSERT_EQ(b.s().SelKind, scene::tlLight);
  bool offered = false;
  b.shell.onInstrumentForm = [&](dialogs::InstrumentForm& f) {
    offered = f.Lockable && !f.Locked;
    f.Locked = true;
    f.Accepted = true;
  };
  dialogs::EditProperties(b.wb, b.forms, b.canvas, b.shell);
  editor::RecordStep(b.wb, editor::kStepProperties);
  EXPECT_TRUE(offered);
  EXPECT_TRUE(b.s().Lights.Items[0].Locked);
  EXPECT_EQ(b.s().SelKind, 0);
  EXPECT_FALSE(b.forms.Light.Lockable) << "a placement's dialog shows no check box";
  // Locking is one step of its own.
  ASSERT_TRUE(editor::Undo(b.wb, b.canvas));
  EXPECT_FALSE(b.s().Lights.Items[0].Locked);
}

TEST(Locking, UnlockAllFreesEveryInstrumentInOneStep) {
  LockBench b;
  b.s().Lines.Items[0].Locked = true;
  b.s().Quadrates.Items[0].Locked = true;
  b.wb.history.Reset(b.s());
  const std::string locked = b.Bytes();
  EXPECT_EQ(editor::UnlockAllInstruments(b.wb, b.canvas), 2);
  editor::RecordStep(b.wb, editor::kStepUnlockAll);
  EXPECT_FALSE(scene::AnyLocked(b.s()));
  EXPECT_EQ(editor::UndoCaption(b.wb.history), "&Undo Unlock All");
  b.Click(130, 130);
  EXPECT_EQ(b.s().SelKind, scene::tlQuadrate);
  ASSERT_TRUE(editor::Undo(b.wb, b.canvas));
  EXPECT_EQ(b.Bytes(), locked);
  EXPECT_EQ(b.s().SelKind, 0) << "Undo locks the block again and lets go of it";
  EXPECT_FALSE(editor::Undo(b.wb, b.canvas));
  // With nothing locked, Unlock All is no step.
  editor::Redo(b.wb, b.canvas);
  EXPECT_EQ(editor::UnlockAllInstruments(b.wb, b.canvas), 0);
}

}  // namespace
