// Hide Rays and Reveal: each a step of the history, the surface repainted
// without rays, and no live ray drawn while the rays are hidden.
#include "editor/lesson.h"

#include <gtest/gtest.h>

#include "editor/live_rays.h"
#include "editor/undo_commands.h"
#include "editor_bench.h"
#include "render/image_markers.h"
#include "render/prediction_readout.h"

namespace {

using editor::LiveAction;
using editor::LiveChange;
using editor_test::EditorBench;

struct LessonBench : EditorBench {
  LessonBench() {
    s().Lights.Items[s().Lights.Count++] = {"", 100, 300, 160, 300, 1, 255, 255, 0};
    s().PlaneMirrors.Items[s().PlaneMirrors.Count++] = {"", 400, 200, 400, 400, 200, 200, 200};
    wb.history.Reset(s());
  }
};

TEST(Lesson, HideRaysIsAStepThatRepaintsWithoutRays) {
  LessonBench b;
  b.wb.editing.Hits.Points.push_back({400, 300});
  ASSERT_TRUE(editor::SetRaysHidden(b.wb, b.canvas, true));
  EXPECT_TRUE(b.s().HideRays);
  EXPECT_FALSE(b.canvas.calls.empty()) << "the scene is repainted, its rays wiped";
  EXPECT_TRUE(b.wb.editing.Hits.Points.empty()) << "no snapping to where hidden rays met";
  EXPECT_TRUE(b.wb.history.Modified(b.s()));
  EXPECT_EQ(editor::UndoCaption(b.wb.history), "&Undo Hide Rays");
  EXPECT_FALSE(editor::SetRaysHidden(b.wb, b.canvas, true)) << "already hidden: no second step";

  ASSERT_TRUE(editor::Undo(b.wb, b.canvas));
  EXPECT_FALSE(b.s().HideRays);
  EXPECT_FALSE(b.wb.history.Modified(b.s()));
}

TEST(Lesson, RevealShowsTheRaysAsAStepOfItsOwn) {
  LessonBench b;
  EXPECT_FALSE(editor::Reveal(b.wb, b.canvas)) << "nothing hidden, nothing to reveal";
  b.s().HideRays = true;
  b.wb.history.Reset(b.s());
  ASSERT_TRUE(editor::Reveal(b.wb, b.canvas));
  EXPECT_FALSE(b.s().HideRays);
  EXPECT_EQ(editor::UndoCaption(b.wb.history), "&Undo Reveal");
  // The file still hides them: the experiment differs from it.
  EXPECT_TRUE(b.wb.history.Modified(b.s()));
}

TEST(Lesson, NoLiveRayIsDrawnWhileTheRaysAreHidden) {
  // Catches live rays showing a lesson's hidden path as the student moves an instrument.
  LessonBench b;
  b.s().HideRays = true;
  const editor::LiveState state = editor::LiveStateOf(b.wb, true);
  EXPECT_FALSE(state.LiveRaysOn);
  for (const LiveChange change : {LiveChange::Release, LiveChange::Open, LiveChange::LiveRaysOn}) {
    EXPECT_NE(editor::LiveActionFor(change, state), LiveAction::Retrace);
  }
  // A move drag's frames are the editor's outline alone.
  editor::LiveRays live;
  b.Press(400, 300);
  ASSERT_EQ(b.s().DragMode, scene::Dragging::Moving);
  b.canvas.calls.clear();
  live.MouseMove(b.wb, b.canvas, b.shell, 420, 300);
  EXPECT_TRUE(live.Trace().Picture().empty());
}

}  // namespace

namespace {

TEST(Lesson, APredictionGetsItsOffsetFromTheRunAfterRevealOnly) {
  LessonBench b;
  // The light's ray runs to the right; the prediction guesses 45 degrees down.
  auto& p = b.s().Predictions.Items[b.s().Predictions.Count++];
  p.Vertices = {{160, 300}, {260, 400}};
  scene::SetColor(p, platform::RGB(255, 160, 0));
  b.s().HideRays = true;
  const auto runTexts = [&] {
    b.canvas.calls.clear();
    render::RunRecordedWithImages(b.wb, b.canvas, b.shell);
    return b.canvas.Only(testing_support::CanvasCall::TextOut);
  };
  EXPECT_TRUE(runTexts().empty()) << "no readout while the rays are hidden";
  ASSERT_TRUE(editor::Reveal(b.wb, b.canvas));
  const auto texts = runTexts();
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0].text, "off by 45.0\u00b0");
  EXPECT_EQ(texts[0].args[0], 260 + render::kReadoutGap);
  EXPECT_EQ(texts[0].args[1], 400 - render::kReadoutGap - b.canvas.TextHeight(texts[0].text));
}

}  // namespace

namespace {

TEST(Lesson, APredictionBeginsOnTheLightItPredictsRatherThanPickingIt) {
  LessonBench b;
  b.s().Tool = scene::tlPrediction;
  for (const auto& [x, y] : {std::pair{130, 300}, {250, 260}, {320, 300}}) {
    b.Press(x, y);
    editor::ReleaseAsStep(b.wb, b.forms, b.canvas, b.shell, editor::MouseButton::Left, x, y);
  }
  editor::DoubleClickAsStep(b.wb, b.forms, b.canvas, b.shell);
  ASSERT_EQ(b.s().Predictions.Count, 1);
  EXPECT_EQ(b.s().Predictions.Items[0].Vertices.front(), (scene::VertexPoint{130, 300}));
  EXPECT_EQ(b.s().SelKind, scene::tlPrediction);
  EXPECT_EQ(editor::UndoCaption(b.wb.history), "&Undo Place Prediction");
}

}  // namespace
