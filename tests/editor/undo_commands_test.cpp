// Every kind of step, driven through the same core routines the window calls:
// the command changes the scene, Undo gives back the file's bytes as they
// were, Redo the bytes after it, and the selection follows the instrument the
// step touched. Then what is not a step, and Undo during a run and a drag.
#include "editor/undo_commands.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "dialogs/form_checks.h"
#include "dialogs/properties.h"
#include "editor/clipboard.h"
#include "editor_bench.h"
#include "project/file_commands.h"
#include "project/project_file.h"

namespace {

using editor::MouseButton;
using editor_test::EditorBench;

/// An experiment of integer coordinates with its history starting here.
struct UndoBench : EditorBench {
  UndoBench() {
    auto& s = wb.scene;
    s.OriginX = 400;
    s.OriginY = 300;
    s.SlowDelay = 100;
    s.Lights.Items[s.Lights.Count++] = {"", 100, 100, 200, 100, 1, 255, 255, 255};
    s.Quadrates.Items[s.Quadrates.Count++] = {"", 300, 300, 400, 350, 1.3f, 255, 255, 255};
    for (float y : {400.f, 450.f, 500.f}) {
      s.Lines.Items[s.Lines.Count++] = {"", 50, y, 150, y, 255, 255, 255};
    }
    wb.history.Reset(s);
  }

  void ReleaseStep(int x, int y, MouseButton b = MouseButton::Left) {
    editor::ReleaseAsStep(wb, forms, canvas, shell, b, x, y);
  }
  /// A drag with several moves, as a hand makes it.
  void DragStep(int x1, int y1, int x2, int y2) {
    Press(x1, y1);
    for (int i = 1; i <= 4; ++i) Move(x1 + (x2 - x1) * i / 4, y1 + (y2 - y1) * i / 4);
    ReleaseStep(x2, y2);
  }
  void Select(int32_t kind, int32_t index) {
    wb.scene.SelKind = kind;
    scene::VisitList(wb.scene, kind, [&](auto& list) { list.Current = index; });
  }
  void Properties() {
    dialogs::EditProperties(wb, forms, canvas, shell);
    editor::RecordStep(wb, editor::kStepProperties);
  }
  std::string Bytes() const { return project::WriteProject(wb.scene, '.').Bytes; }
};

/// Ok in each kind of dialog: its own checks.
dialogs::CheckResult CheckOk(dialogs::InstrumentForm& f) {
  return dialogs::CheckInstrumentForm(f, '.');
}
dialogs::CheckResult CheckOk(dialogs::RemarkForm& f) {
  return dialogs::CheckRemarkForm(f, '.');
}
dialogs::CheckResult CheckOk(dialogs::ExperimentForm& f) {
  return dialogs::CheckExperimentForm(f, '.');
}

/// The scripted user of a dialog: it shows as the Qt form does, `edit` types,
/// and Ok runs the dialog's checks.
template <class Form>
std::function<void(Form&)> OkAfter(std::function<void(Form&)> edit) {
  return [edit](Form& f) {
    dialogs::PrepareToShow(f);
    edit(f);
    CheckOk(f);
  };
}

struct Selected {
  int32_t kind = 0;  ///< 0: nothing selected
  int32_t index = 0;
};

struct StepCase {
  const char* label;
  std::function<void(UndoBench&)> prepare;  ///< selection, copy, New: not a step
  std::function<void(UndoBench&)> command;
  Selected afterUndo, afterRedo;
};

void Nothing(UndoBench&) {}

std::vector<StepCase> StepCases() {
  using dialogs::RemarkForm, dialogs::ExperimentForm;
  return {
      {"Place Block",
       Nothing,
       [](UndoBench& b) {
         b.s().Tool = scene::tlQuadrate;
         b.DragStep(500, 400, 560, 450);
       },
       {},
       {scene::tlQuadrate, 1}},
      {"Place Prism",
       Nothing,
       [](UndoBench& b) {
         b.s().Tool = scene::tlTriangle;
         b.DragStep(600, 100, 650, 160);
       },
       {},
       {scene::tlTriangle, 0}},
      {"Place Light",
       Nothing,
       [](UndoBench& b) {
         b.s().Tool = scene::tlLight;
         b.DragStep(600, 300, 700, 250);
       },
       {},
       {scene::tlLight, 1}},
      // The five lights of a fan are one step, named after the tool.
      {"Place Fan",
       Nothing,
       [](UndoBench& b) {
         b.shell.onInstrumentForm = OkAfter<dialogs::InstrumentForm>([](auto&) {});
         b.s().Tool = scene::tlFan;
         b.DragStep(600, 300, 700, 250);
       },
       {},
       {scene::tlLight, 1}},
      {"Place Concave Mirror",
       Nothing,
       [](UndoBench& b) {
         b.shell.onInstrumentForm = OkAfter<dialogs::InstrumentForm>([](auto&) {});
         b.s().Tool = scene::tlConcaveMirror;
         b.DragStep(600, 450, 640, 480);
       },
       {},
       {scene::tlConcaveMirror, 0}},
      {"Place Remark",
       Nothing,
       [](UndoBench& b) {
         b.shell.onRemarkForm = OkAfter<RemarkForm>([](RemarkForm& f) { f.Boxes[5] = "note"; });
         b.s().Tool = scene::tlRemark;
         b.Press(650, 550);
         b.ReleaseStep(650, 550);
       },
       {},
       {scene::tlRemark, 0}},
      {"Move",
       Nothing,
       [](UndoBench& b) { b.DragStep(150, 100, 170, 130); },
       {scene::tlLight, 0},
       {scene::tlLight, 0}},
      // A selection click first, then the second end of the light turned upwards.
      {"Reshape",
       [](UndoBench& b) {
         b.Press(150, 100);
         b.ReleaseStep(150, 100);
       },
       [](UndoBench& b) { b.DragStep(200, 100, 180, 40); },
       {scene::tlLight, 0},
       {scene::tlLight, 0}},
      {"Properties",
       [](UndoBench& b) { b.Select(scene::tlQuadrate, 0); },
       [](UndoBench& b) {
         b.shell.onInstrumentForm = OkAfter<dialogs::InstrumentForm>(
             [](dialogs::InstrumentForm& f) { f.Boxes[6] = "1.5"; });
         b.Properties();
       },
       {scene::tlQuadrate, 0},
       {scene::tlQuadrate, 0}},
      // The experiment dialog: origin, the slow-run delay (not in the file)
      // and the introduction.
      {"Properties",
       Nothing,
       [](UndoBench& b) {
         b.shell.onExperimentForm = OkAfter<ExperimentForm>([](ExperimentForm& f) {
           f.Boxes[1] = "420";
           f.SlowDelay = 250;
           f.IntroductionLines = {"two", "lines"};
         });
         b.Properties();
       },
       {},
       {}},
      {"Origin",
       [](UndoBench& b) { project::New(b.wb, b.canvas, b.shell); },
       [](UndoBench& b) {
         b.Press(250, 200);
         b.ReleaseStep(250, 200);
       },
       {},
       {}},
      {"Paste",
       [](UndoBench& b) {
         b.Select(scene::tlLight, 0);
         editor::CopySelectedRecord(b.wb);
         b.Move(600, 100);
       },
       [](UndoBench& b) {
         editor::PasteClipboard(b.wb, b.canvas, b.shell);
         editor::RecordStep(b.wb, editor::kStepPaste);
       },
       {},
       {scene::tlLight, 1}},
      {"Delete",
       [](UndoBench& b) { b.Select(scene::tlLine, 1); },
       [](UndoBench& b) {
         editor::DeleteSelectedRecord(b.wb, b.canvas);
         editor::RecordStep(b.wb, editor::kStepDelete);
       },
       {scene::tlLine, 1},
       {}},
  };
}

void ExpectSelection(const scene::Scene& s, Selected expected, const std::string& where) {
  EXPECT_EQ(s.SelKind, expected.kind) << where;
  if (expected.kind > 0) {
    scene::VisitList(s, expected.kind,
                     [&](const auto& list) { EXPECT_EQ(list.Current, expected.index) << where; });
  }
}

TEST(UndoCommands, AClickOnAnInstrumentIsNoStep) {
  // A click on a light whose points are not whole pixels recorded "Move" and
  // made the experiment modified.
  UndoBench b;
  b.wb.scene.Lights.Items[0].X1 = 100.6f;
  b.wb.history.Reset(b.wb.scene);
  b.Press(150, 100);
  b.ReleaseStep(150, 100);
  EXPECT_FALSE(b.wb.history.CanUndo());
  EXPECT_FALSE(b.wb.history.Modified(b.wb.scene));
  b.Select(scene::tlLight, 0);
  b.Press(102, 101);  // the first end's handle
  b.ReleaseStep(102, 101);
  EXPECT_FALSE(b.wb.history.CanUndo());
  EXPECT_EQ(b.wb.scene.Lights.Items[0].X1, 100.6f);
}

TEST(UndoSteps, UndoRestoresTheBytesBeforeAndRedoTheBytesAfterEveryKindOfStep) {
  for (const StepCase& c : StepCases()) {
    UndoBench b;
    c.prepare(b);
    const size_t steps = b.wb.history.UndoCount();
    const std::string before = b.Bytes();
    const scene::Experiment beforeExperiment = scene::TakeExperiment(b.s());
    c.command(b);
    const std::string after = b.Bytes();
    const scene::Experiment afterExperiment = scene::TakeExperiment(b.s());
    const std::string where = c.label;
    ASSERT_NE(afterExperiment, beforeExperiment) << where << ": the command changed nothing";
    ASSERT_EQ(b.wb.history.UndoCount(), steps + 1) << where << " is one step";
    EXPECT_EQ(b.wb.history.UndoLabel(), c.label);
    EXPECT_EQ(editor::UndoCaption(b.wb.history), std::string("&Undo ") + c.label);

    ASSERT_TRUE(editor::Undo(b.wb, b.canvas)) << where;
    EXPECT_EQ(b.Bytes(), before) << where;
    EXPECT_EQ(scene::TakeExperiment(b.s()), beforeExperiment) << where;
    ExpectSelection(b.s(), c.afterUndo, where + " undone");
    EXPECT_EQ(editor::RedoCaption(b.wb.history), std::string("&Redo ") + c.label);

    ASSERT_TRUE(editor::Redo(b.wb, b.canvas)) << where;
    EXPECT_EQ(b.Bytes(), after) << where;
    EXPECT_EQ(scene::TakeExperiment(b.s()), afterExperiment) << where;
    ExpectSelection(b.s(), c.afterRedo, where + " redone");
    EXPECT_EQ(editor::RedoCaption(b.wb.history), "&Redo");
  }
}

// Catches a name table out of step with the kind codes.
TEST(UndoSteps, APlacementIsNamedAfterItsKind) {
  const std::pair<int32_t, const char*> names[] = {
      {scene::tlLight, "Place Light"},
      {scene::tlQuadrate, "Place Block"},
      {scene::tlTriangle, "Place Prism"},
      {scene::tlConvergingLens, "Place Converging Lens"},
      {scene::tlDivergingLens, "Place Diverging Lens"},
      {scene::tlConvexMirror, "Place Convex Mirror"},
      {scene::tlConcaveMirror, "Place Concave Mirror"},
      {scene::tlPlaneMirror, "Place Plane Mirror"},
      {scene::tlLine, "Place Line"},
      {scene::tlRemark, "Place Remark"},
      {scene::tlReserved4, "Place"},
      {-1, "Place"},
      {scene::kKindCount, "Place"},
  };
  for (const auto& [kind, name] : names) EXPECT_EQ(editor::PlaceStepName(kind), name) << kind;
}

TEST(UndoSteps, WhatChangesNothingIsNoStep) {
  struct Case {
    const char* what;
    std::function<void(UndoBench&)> command;
  };
  const Case cases[] = {
      {"selection click",
       [](UndoBench& b) {
         b.Press(150, 100);
         b.ReleaseStep(150, 100);
       }},
      {"click on empty surface",
       [](UndoBench& b) {
         b.Press(700, 50);
         b.ReleaseStep(700, 50);
       }},
      {"placement tool clicked without a drag",
       [](UndoBench& b) {
         b.s().Tool = scene::tlQuadrate;
         b.Press(700, 50);
         b.ReleaseStep(700, 50);
       }},
      {"remark dialog cancelled",
       [](UndoBench& b) {
         b.s().Tool = scene::tlRemark;
         b.Press(700, 50);
         b.ReleaseStep(700, 50);
       }},
      {"copy",
       [](UndoBench& b) {
         b.Select(scene::tlLight, 0);
         editor::CopySelectedRecord(b.wb);
       }},
      {"properties cancelled",
       [](UndoBench& b) {
         b.Select(scene::tlLight, 0);
         b.shell.onInstrumentForm = [](dialogs::InstrumentForm& f) { f.Boxes[6] = "2"; };
         b.Properties();
       }},
      {"properties Ok without a change",
       [](UndoBench& b) {
         b.Select(scene::tlLight, 0);
         b.shell.onInstrumentForm = OkAfter<dialogs::InstrumentForm>([](auto&) {});
         b.Properties();
       }},
      {"experiment Ok without a change",
       [](UndoBench& b) {
         b.shell.onExperimentForm = OkAfter<dialogs::ExperimentForm>([](auto&) {});
         b.Properties();
       }},
      {"delete with nothing selected",
       [](UndoBench& b) {
         editor::DeleteSelectedRecord(b.wb, b.canvas);
         editor::RecordStep(b.wb, editor::kStepDelete);
       }},
  };
  for (const Case& c : cases) {
    UndoBench b;
    const std::string before = b.Bytes();
    c.command(b);
    EXPECT_EQ(b.Bytes(), before) << c.what;
    EXPECT_FALSE(b.wb.history.CanUndo()) << c.what;
    EXPECT_EQ(editor::UndoCaption(b.wb.history), "&Undo") << c.what;
    EXPECT_FALSE(editor::Undo(b.wb, b.canvas)) << c.what;
    EXPECT_EQ(b.Bytes(), before) << c.what;
  }
}

TEST(UndoSteps, UndoAndRedoEndAWaitingRunOnlyWhenTheyChangeSomething) {
  UndoBench b;
  b.wb.run.Running = true;  // a slow run waits
  EXPECT_FALSE(editor::Undo(b.wb, b.canvas));
  EXPECT_FALSE(editor::Redo(b.wb, b.canvas));
  EXPECT_FALSE(b.wb.run.EndRequested);

  b.Select(scene::tlLine, 0);
  editor::DeleteSelectedRecord(b.wb, b.canvas);
  editor::RecordStep(b.wb, editor::kStepDelete);
  b.wb.run.EndRequested = false;
  b.s().RunState = scene::RunMode::Running;
  ASSERT_TRUE(editor::Undo(b.wb, b.canvas));
  EXPECT_TRUE(b.wb.run.EndRequested);
  EXPECT_EQ(b.s().RunState, scene::RunMode::StopRequested);

  b.wb.run.EndRequested = false;
  b.s().RunState = scene::RunMode::Running;
  ASSERT_TRUE(editor::Redo(b.wb, b.canvas));
  EXPECT_TRUE(b.wb.run.EndRequested);
  EXPECT_EQ(b.s().RunState, scene::RunMode::StopRequested);
}

// Catches a drag that outlives an Undo made with the button still held: its
// release would move whatever the Undo left selected and discard the redo.
TEST(UndoSteps, UndoWhileTheButtonIsHeldEndsTheDrag) {
  UndoBench b;
  b.DragStep(150, 100, 170, 130);  // the light now runs from (120, 130)
  const std::string moved = b.Bytes();
  b.Press(170, 130);
  b.Move(250, 200);
  ASSERT_EQ(b.s().DragMode, scene::Dragging::Moving);
  ASSERT_TRUE(editor::Undo(b.wb, b.canvas));
  EXPECT_EQ(b.s().DragMode, scene::Dragging::None);
  b.Move(260, 210);
  b.ReleaseStep(260, 210);
  EXPECT_EQ(b.s().Lights.Items[0].X1, 100.0f) << "the release moved nothing";
  EXPECT_TRUE(b.wb.history.CanRedo());
  ASSERT_TRUE(editor::Redo(b.wb, b.canvas));
  EXPECT_EQ(b.Bytes(), moved);
}

}  // namespace
