// The undo history on its own: what a snapshot holds and what restoring it
// keeps, what a step touched, the selection after Undo and Redo, the cap,
// the redo steps a new step discards, and the clean point.
#include "scene/undo_history.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace scene;

// Appends at index Count and then raises Count, without checking for room, so the caller must
// leave some. The lines differ only in x: AddLine(s, 400) runs from (400, 10) to (450, 60).
void AddLine(Scene& s, float x1) {
  auto& l = s.Lines;
  l.Items[l.Count++] = {"", x1, 10, x1 + 50, 60, 255, 255, 255};
}

/// A scene with a history whose present is three lines (x 100, 200, 300).
struct Bench {
  Scene s;
  UndoHistory h;
  Bench() {
    s.Scale = 1;
    s.SlowDelay = 100;
    for (float x : {100.f, 200.f, 300.f}) AddLine(s, x);
    // Reset comes last, so that the three lines are the present and the clean point. Lines added
    // after it would count as an unrecorded change.
    h.Reset(s);
  }
};

TEST(Experiment, RestoreGivesBackTheListsAndSettingsAndKeepsTheRest) {
  Scene s;
  AddLine(s, 1);
  AddLine(s, 2);
  s.Remarks.Items[s.Remarks.Count++].Text = "remark";
  s.OriginX = 40, s.OriginY = 50, s.Scale = 2, s.Intro = "intro", s.SlowDelay = 7;
  const Experiment e = TakeExperiment(s);
  EXPECT_EQ(e.Of<&scene::Scene::Lines>().size(), 2u);
  EXPECT_EQ(e.Of<&scene::Scene::Remarks>().size(), 1u);

  // One line more than the snapshot holds, so that the restore also has to shorten a list.
  Scene t;
  AddLine(t, 9);
  AddLine(t, 9);
  AddLine(t, 9);
  // Only indices 0 and 1 exist after the restore, yet Current is expected to stay 2:
  // RestoreExperiment leaves the selection alone, and its caller has to settle it.
  t.Lines.Current = 2;
  t.Lines.Clip.X1 = 77;
  t.SelKind = tlLine;
  t.ClipKind = tlLine;
  t.FileName = "kept.lmx";
  t.Tool = tlLight;
  RestoreExperiment(t, e);
  EXPECT_EQ(TakeExperiment(t), e);
  EXPECT_EQ(t.Lines.Count, 2);
  EXPECT_EQ(t.Lines.Items[2], TLineRec{}) << "the slot after Count is emptied";
  EXPECT_EQ(t.Remarks.Items[0].Text, "remark");
  EXPECT_EQ(t.Lines.Clip.X1, 77) << "the clipboard is not part of the experiment";
  EXPECT_EQ(t.Lines.Current, 2);
  EXPECT_EQ(t.SelKind, tlLine);
  EXPECT_EQ(t.ClipKind, tlLine);
  EXPECT_EQ(t.FileName, "kept.lmx");
  EXPECT_EQ(t.Tool, tlLight);
}

// TouchedBy compares the snapshots before and after a change and answers with a kind and an index.
// A change to the settings alone gives {0, 0}.
TEST(Experiment, TouchedNamesTheFirstChangedListAndSlot) {
  struct Case {
    const char* what;
    void (*change)(Scene&);
    Touched touched;
  };
  const Case cases[] = {
      {"placed", [](Scene& s) { AddLine(s, 400); }, {tlLine, 3}},
      {"deleted the middle one",
       [](Scene& s) {
         // Deleting closes the gap: the line at x 300 moves into slot 1 and Count drops to 2. Slot
         // 1 held x 200 before, so it is the first that differs.
         s.Lines.Items[1] = s.Lines.Items[2];
         --s.Lines.Count;
       },
       {tlLine, 1}},
      {"moved the last one", [](Scene& s) { s.Lines.Items[2].X1 += 1; }, {tlLine, 2}},
      {"origin only", [](Scene& s) { s.OriginX = 5; }, {0, 0}},
      {"an edit and a placement: the placement",
       [](Scene& s) {
         // Slot 0 differs in both lists, but only the remarks changed in length, and that list is
         // the one to be named.
         s.Lines.Items[0].Red = 0;
         s.Remarks.Items[s.Remarks.Count++].Text = "new";
       },
       {tlRemark, 0}},
  };
  for (const Case& c : cases) {
    Bench b;
    const Experiment before = TakeExperiment(b.s);
    c.change(b.s);
    EXPECT_EQ(TouchedBy(before, TakeExperiment(b.s)), c.touched) << c.what;
  }
}

TEST(UndoHistory, AnUnchangedExperimentRecordsNothing) {
  Bench b;
  b.s.SelKind = tlLine;  // selection, tool, modes and file are not the experiment
  b.s.Tool = tlLight;
  b.s.DragMode = scene::Dragging::Moving;
  b.s.FileName = "x.lmx";
  b.s.Lines.Clip.X1 = 5;
  // The scene still equals the present, so Record returns false and its label goes nowhere.
  EXPECT_FALSE(b.h.Record(b.s, "Move"));
  EXPECT_FALSE(b.h.CanUndo());
  EXPECT_EQ(b.h.UndoLabel(), "");
}

TEST(UndoHistory, SelectionAfterUndoAndRedoIsTheTouchedInstrumentWhereItExists) {
  struct Case {
    const char* what;
    void (*change)(Scene&);
    int32_t selectedAfterUndo;  // index among the lines, -1 nothing selected
    int32_t selectedAfterRedo;
  };
  const Case cases[] = {
      {"placement", [](Scene& s) { AddLine(s, 400); }, -1, 3},
      {"deletion",
       [](Scene& s) {
         // Undo brings the deleted line back to slot 1 and selects it. After Redo slot 1 holds
         // another line, the one from x 300, so nothing may be selected.
         s.Lines.Items[1] = s.Lines.Items[2];
         --s.Lines.Count;
       },
       1, -1},
      {"move", [](Scene& s) { s.Lines.Items[2].X1 += 1; }, 2, 2},
      {"origin", [](Scene& s) { s.OriginY = 5; }, -1, -1},
  };
  for (const Case& c : cases) {
    Bench b;
    const Experiment before = TakeExperiment(b.s);
    c.change(b.s);
    const Experiment after = TakeExperiment(b.s);
    ASSERT_TRUE(b.h.Record(b.s, c.what));
    // Undo has to run first, because it supplies the step that Redo then takes.
    for (bool undo : {true, false}) {
      // A selection that no case expects, so a pass shows that Undo and Redo set it themselves.
      b.s.SelKind = tlQuadrate;  // whatever was selected before
      b.s.Lines.Current = 0;
      ASSERT_TRUE(undo ? b.h.Undo(b.s) : b.h.Redo(b.s)) << c.what;
      EXPECT_EQ(TakeExperiment(b.s), undo ? before : after) << c.what;
      const int32_t expected = undo ? c.selectedAfterUndo : c.selectedAfterRedo;
      EXPECT_EQ(b.s.SelKind, expected < 0 ? 0 : tlLine) << c.what << (undo ? " undone" : " redone");
      // With nothing selected SelKind is 0 and Current has no meaning, so it is not checked.
      if (expected >= 0) {
        EXPECT_EQ(b.s.Lines.Current, expected) << c.what;
      }
    }
  }
}

TEST(UndoHistory, StepsUndoAndRedoInOrderAndANewStepDiscardsTheRedoSteps) {
  Bench b;
  const Experiment start = b.h.Present();
  b.s.Lines.Items[0].X1 = 1;
  b.h.Record(b.s, "Move");
  const Experiment moved = b.h.Present();
  b.s.OriginX = 9;
  b.h.Record(b.s, "Origin");
  EXPECT_EQ(b.h.UndoLabel(), "Origin");

  ASSERT_TRUE(b.h.Undo(b.s));
  EXPECT_EQ(TakeExperiment(b.s), moved);
  EXPECT_EQ(b.h.UndoLabel(), "Move");
  EXPECT_EQ(b.h.RedoLabel(), "Origin");
  ASSERT_TRUE(b.h.Undo(b.s));
  EXPECT_EQ(TakeExperiment(b.s), start);
  EXPECT_FALSE(b.h.Undo(b.s));
  EXPECT_EQ(TakeExperiment(b.s), start) << "nothing to undo changes nothing";
  // The refused Undo must not add a redo step: Origin and Move make two.
  EXPECT_EQ(b.h.RedoCount(), 2u);

  ASSERT_TRUE(b.h.Redo(b.s));
  EXPECT_EQ(TakeExperiment(b.s), moved);
  b.s.Intro = "new";
  // Recorded from the middle of the history, with Move behind and Origin ahead. Properties takes
  // the place of Origin, which leaves two steps to undo.
  ASSERT_TRUE(b.h.Record(b.s, "Properties"));
  EXPECT_FALSE(b.h.CanRedo()) << "the new step discards Origin";
  EXPECT_EQ(b.h.RedoLabel(), "");
  EXPECT_EQ(b.h.UndoCount(), 2u);
  ASSERT_TRUE(b.h.Undo(b.s));
  EXPECT_EQ(TakeExperiment(b.s), moved);
}

TEST(UndoHistory, AChangeNoStepRecordedIsWhatUndoTakesBack) {
  Bench b;
  b.s.OriginX = 1;
  b.h.Record(b.s, "Origin");
  const Experiment recorded = TakeExperiment(b.s);
  b.s.Lines.Items[0].Blue = 0;  // changed without a step
  const Experiment unrecorded = TakeExperiment(b.s);
  // Takes back the change to Blue alone: OriginX stays 1 and the Origin step stays done. The
  // change becomes a redo step under kUnrecordedStep, so it is not lost.
  ASSERT_TRUE(b.h.Undo(b.s));
  EXPECT_EQ(TakeExperiment(b.s), recorded);
  EXPECT_EQ(b.h.RedoLabel(), UndoHistory::kUnrecordedStep);
  ASSERT_TRUE(b.h.Redo(b.s));
  EXPECT_EQ(TakeExperiment(b.s), unrecorded);
}

TEST(UndoHistory, KeepsTheLatestThousandSteps) {
  Bench b;
  const int32_t steps = static_cast<int32_t>(UndoHistory::kMaxSteps) + 5;
  for (int32_t i = 1; i <= steps; ++i) {
    // A new value on each pass, as Record refuses an unchanged experiment. Step i leads from
    // origin i - 1 to i, from the second step on.
    b.s.OriginX = i;
    ASSERT_TRUE(b.h.Record(b.s, "Origin " + std::to_string(i)));
  }
  EXPECT_EQ(b.h.UndoCount(), UndoHistory::kMaxSteps);
  // Ends when Undo returns false, at the oldest step still kept.
  while (b.h.Undo(b.s)) {
  }
  EXPECT_EQ(b.h.RedoCount(), UndoHistory::kMaxSteps);
  // Steps 1 to 5 fell out, so the oldest one left is step 6, and undoing it gives the origin that
  // step 5 had set.
  EXPECT_EQ(b.s.OriginX, 5) << "the five oldest steps are gone";
  EXPECT_EQ(b.h.RedoLabel(), "Origin 6");
  EXPECT_TRUE(b.h.Modified(b.s)) << "the clean state lies beyond the dropped steps";
}

TEST(UndoHistory, TheCleanPointIsTheExperimentAsOpenedSavedOrEmptied) {
  Bench b;
  EXPECT_FALSE(b.h.Modified(b.s));
  b.s.Lines.Items[0].X1 = 1;
  b.h.Record(b.s, "Move");
  EXPECT_TRUE(b.h.Modified(b.s));
  b.h.Undo(b.s);
  EXPECT_FALSE(b.h.Modified(b.s)) << "undoing back to the clean point";
  b.h.Redo(b.s);
  // Moves the clean point to the present and keeps the steps, so the move can still be undone.
  b.h.MarkClean(b.s);  // saved after the move
  EXPECT_FALSE(b.h.Modified(b.s));
  b.h.Undo(b.s);
  EXPECT_TRUE(b.h.Modified(b.s)) << "before the save differs from the file";
  // The clean point is compared by content, not by position in the history: this new step replaces
  // the redo step and still arrives at the saved experiment.
  b.s.Lines.Items[0].X1 = 1;  // the same move again, by hand
  b.h.Record(b.s, "Move");
  EXPECT_FALSE(b.h.Modified(b.s)) << "the saved experiment again";

  b.s.Intro = "unsaved";
  b.h.Record(b.s, "Properties");
  // Takes the scene as it is, unsaved introduction included, for the new clean point and drops the
  // steps in both directions.
  b.h.Reset(b.s);  // New or Open
  EXPECT_FALSE(b.h.Modified(b.s));
  EXPECT_FALSE(b.h.CanUndo());
  EXPECT_FALSE(b.h.CanRedo());
}

// What the clean point compares: what the experiment holds counts, the
// window's working state does not.
TEST(UndoHistory, OnlyTheExperimentIsAChangeFromTheCleanPoint) {
  struct Case {
    const char* what;
    std::function<void(Scene&)> edit;
    bool change;
  };
  // Raising Count to 2 brings slot 1 into the experiment although nothing was written there, while
  // slot 5 stays outside with Count at 1.
  const Case cases[] = {
      {"an instrument added", [](Scene& s) { s.Lines.Count = 2; }, true},
      {"a coordinate moved", [](Scene& s) { s.Lines.Items[0].X1 = 11; }, true},
      {"the origin", [](Scene& s) { s.OriginY = 300; }, true},
      {"the introduction", [](Scene& s) { s.Intro = "two\rlines"; }, true},
      {"the selection", [](Scene& s) { s.SelKind = tlLine; }, false},
      {"the tool", [](Scene& s) { s.Tool = tlLight; }, false},
      {"the file name", [](Scene& s) { s.FileName = "/tmp/other.lmx"; }, false},
      {"a record beyond the count", [](Scene& s) { s.Lines.Items[5].X1 = 3; }, false},
      {"edited and edited back",
       [](Scene& s) {
         // The second write restores the 10 set up below, so the content matches again although
         // the field was written twice.
         s.Lines.Items[0].X1 = 99;
         s.Lines.Items[0].X1 = 10;
       },
       false},
  };
  for (const Case& c : cases) {
    Scene s;
    s.Scale = 1;
    s.Lines.Items[0] = {"", 10, 20, 30, 40, 255, 255, 255};
    s.Lines.Count = 1;
    UndoHistory h;
    h.Reset(s);
    ASSERT_FALSE(h.Modified(s)) << c.what;
    // No step is recorded here: Modified has to see the change in the scene itself.
    c.edit(s);
    EXPECT_EQ(h.Modified(s), c.change) << c.what;
  }
}

// A restored experiment is in no file: it counts as changed until it is saved.
TEST(UndoHistory, AnExperimentMarkedUnsavedIsModifiedUntilMarkedClean) {
  Scene s;
  UndoHistory h;
  h.Reset(s);
  // The scene still equals the one given to Reset, so comparing content would find no change. The
  // mark has to count on its own.
  h.MarkUnsaved();
  EXPECT_TRUE(h.Modified(s));
  h.MarkClean(s);
  EXPECT_FALSE(h.Modified(s));
  h.MarkUnsaved();
  h.Reset(s);
  EXPECT_FALSE(h.Modified(s)) << "New or Open after a restore";
}

TEST(UndoHistory, RepeatsJoinTheLastStepOfTheirName) {
  struct Case {
    const char* name;
    std::vector<std::pair<const char*, bool>> steps;  ///< label, recorded by a repeat
    size_t undoCount;
  };
  const Case cases[] = {
      {"a press and its repeats", {{"Nudge", false}, {"Nudge", true}, {"Nudge", true}}, 1},
      {"two presses", {{"Nudge", false}, {"Nudge", false}}, 2},
      {"a repeat after another step", {{"Move", false}, {"Nudge", true}}, 2},
      {"a repeat of another key", {{"Nudge", false}, {"Turn", true}}, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Bench b;
    float x = 100;
    for (const auto& [label, repeat] : c.steps) {
      // Each step moves the line by one more, 101, 102, 103, so there is a change to record every
      // time.
      b.s.Lines.Items[0].X1 = ++x;
      if (repeat) {
        // Joins the last step only if that has the same label, otherwise starts a new one. A press
        // with two repeats gives one step from 100 to 103, and one Undo returns to 100.
        b.h.RecordRepeat(b.s, label);
      } else {
        b.h.Record(b.s, label);
      }
    }
    EXPECT_EQ(b.h.UndoCount(), c.undoCount);
    while (b.h.CanUndo()) b.h.Undo(b.s);
    EXPECT_EQ(b.s.Lines.Items[0].X1, 100) << "every change is taken back";
  }
}

TEST(UndoHistory, ARepeatAfterUndoStartsAStepAndRepeatsBackToTheStartDropTheirs) {
  Bench b;
  b.s.Lines.Items[0].X1 = 101;
  b.h.Record(b.s, "Turn");
  b.h.Undo(b.s);
  b.s.Lines.Items[0].X1 = 102;
  // The undone Turn is now a redo step, not the last step done, so there is nothing to join. The
  // repeat starts its own step from 100 to 102 and discards the redo step.
  b.h.RecordRepeat(b.s, "Turn");
  EXPECT_EQ(b.h.UndoCount(), 1u);
  EXPECT_FALSE(b.h.CanRedo());

  b.s.Lines.Items[0].X1 = 100;
  // The joined step would lead from 100 to 100, so it is removed. The result is still true,
  // because the scene did differ from the present.
  EXPECT_TRUE(b.h.RecordRepeat(b.s, "Turn"));
  EXPECT_EQ(b.h.UndoCount(), 0u) << "turned back to where it started: no step";
  // The present has to follow the scene when the step is dropped, or the next Undo would find a
  // change to take back.
  EXPECT_FALSE(b.h.HasUnrecordedChange(b.s));
}

}  // namespace
