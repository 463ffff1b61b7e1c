// The parallel beam and fan tools: the lights a drag and the dialog make, the
// room check, the rubber band, and the link that moves, reshapes and deletes
// the lights together until the lights it names change under it.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <tuple>

#include "editor/clipboard.h"
#include "editor/light_groups.h"
#include "editor/multi_selection.h"
#include "editor/selection_commands.h"
#include "editor_bench.h"
#include "optics/ray_images.h"
#include "platform/file_io.h"
#include "project/file_commands.h"
#include "project/project_file.h"
#include "render/selection_marks.h"

namespace editor_test {
namespace {

using testing_support::CanvasCall;

constexpr platform::TColor kChosen = platform::RGB(1, 2, 3);
/// Layouts are worked out in double and stored as floats.
constexpr double kFloatSlack = 1e-3;

struct GroupBench : EditorBench {
  /// The beam or fan dialog is accepted with these texts and kChosen.
  void Answer(const std::string& rays, const std::string& degrees = "30") {
    shell.onInstrumentForm = [=](dialogs::InstrumentForm& f) {
      f.Boxes[1] = rays;
      f.Boxes[2] = degrees;
      f.Color = kChosen;
      f.Accepted = true;
    };
  }
  /// A beam of five lights heading right, feet from (100, 300) up to (100, 200).
  void PlaceBeam() {
    Answer("5");
    Draw(scene::tlParallelBeam, 100, 300, 100, 200);
  }
  /// A fan of three lights from (x, y), 90 degrees about the direction right,
  /// dragged 100 pixels (its lights are 20 long).
  void PlaceFan(int x = 100, int y = 300) {
    Answer("3", "90");
    Draw(scene::tlFan, x, y, x + 100, y);
  }
  void PlainLight(float x1, float y1, float x2, float y2) {
    auto& l = Add(s().Lights);
    l.X1 = x1, l.Y1 = y1, l.X2 = x2, l.Y2 = y2;
    l.IndexMultiple = 1;
  }
  const scene::TLightRec& L(int i) { return s().Lights.Items[i]; }
};

void ExpectEnds(const scene::TLightRec& l, double x1, double y1, double x2, double y2) {
  EXPECT_NEAR(l.X1, x1, kFloatSlack);
  EXPECT_NEAR(l.Y1, y1, kFloatSlack);
  EXPECT_NEAR(l.X2, x2, kFloatSlack);
  EXPECT_NEAR(l.Y2, y2, kFloatSlack);
}

TEST(BeamTool, LightsStandAcrossTheDraggedLineFacingItsRight) {
  const struct {
    const char* name;
    int x1, y1, x2, y2;
    double dx, dy;  ///< every light's second point minus its first
  } cases[] = {
      {"dragged up: rays to the right", 100, 300, 100, 200, 40, 0},
      {"dragged down: rays to the left", 100, 200, 100, 300, -40, 0},
      {"dragged right: rays down the screen", 100, 100, 200, 100, 0, 40},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    GroupBench b;
    b.Answer("5");
    b.Draw(scene::tlParallelBeam, c.x1, c.y1, c.x2, c.y2);
    ASSERT_EQ(b.s().Lights.Count, 5);
    for (int j = 0; j < 5; ++j) {
      const double fx = c.x1 + j * (c.x2 - c.x1) / 4.0, fy = c.y1 + j * (c.y2 - c.y1) / 4.0;
      ExpectEnds(b.L(j), fx, fy, fx + c.dx, fy + c.dy);
      EXPECT_EQ(scene::ColorOf(b.L(j)), kChosen);
      EXPECT_EQ(b.L(j).IndexMultiple, 1.0f);
    }
    EXPECT_EQ(b.s().SelKind, scene::tlLight);
    EXPECT_EQ(b.s().Lights.Current, 2) << "the middle light is selected";
    EXPECT_EQ(b.wb.groups.Count, 1);
    EXPECT_EQ(b.s().Tool, scene::tlSelect);
  }
}

TEST(FanTool, LightsSpreadFromThePressPointAboutTheDrag) {
  // A fan's lights were as long as the drag, so a long drag started its rays far
  // in front of the press point.
  for (const int length : {100, 300}) {
    SCOPED_TRACE(length);
    GroupBench b;
    b.Answer("3", "90");
    b.Draw(scene::tlFan, 100, 300, 100 + length, 300);
    ASSERT_EQ(b.s().Lights.Count, 3);
    const double d = 20 / std::sqrt(2.0);
    ExpectEnds(b.L(0), 100, 300, 100 + d, 300 + d);  // turned clockwise the most
    ExpectEnds(b.L(1), 100, 300, 120, 300);
    ExpectEnds(b.L(2), 100, 300, 100 + d, 300 - d);
    for (int j = 0; j < 3; ++j) {
      // One start point, exactly: the image groups find a fan by it.
      EXPECT_EQ(b.L(j).X1, 100.0f);
      EXPECT_EQ(b.L(j).Y1, 300.0f);
    }
  }
}

// Catches beams whose lights the rounding of their float end points turns too
// far apart to be found as one direction by the image markers.
TEST(BeamTool, PlacedLightsFormOneImageGroup) {
  for (const auto& [tool, x1, y1, x2, y2] :
       {std::tuple{scene::tlParallelBeam, 103, 517, 731, 89},
        std::tuple{scene::tlParallelBeam, -900, 1700, 1900, -20},
        std::tuple{scene::tlFan, 731, 89, 103, 517}}) {
    SCOPED_TRACE(x1);
    GroupBench b;
    b.Answer("15", "170");
    b.Draw(tool, x1, y1, x2, y2);
    std::vector<int32_t> all(15);
    for (int j = 0; j < 15; ++j) all[j] = j;
    EXPECT_EQ(optics::ImageGroups(b.s(), b.s().Lights.Count),
              std::vector<std::vector<int32_t>>{all});
  }
}

TEST(FanTool, CancelOrAClickPlacesNothing) {
  GroupBench b;
  b.Draw(scene::tlFan, 100, 300, 200, 300);  // no answer: the dialog is cancelled
  EXPECT_EQ(b.shell.dialogCalls, 1);
  b.Answer("5");
  b.s().Tool = scene::tlFan;
  b.Click(100, 300);
  EXPECT_EQ(b.shell.dialogCalls, 1) << "a click without a drag asks nothing";
  EXPECT_EQ(b.s().Lights.Count, 0);
  EXPECT_EQ(b.wb.groups.Count, 0);
  EXPECT_EQ(b.s().Tool, scene::tlSelect);
}

TEST(BeamTool, AFullLightListPlacesNothingAndSaysHowManyMoreFit) {
  const struct {
    int lights;
    int tool;
    const char* message;  ///< nullptr: placed
    bool asked;
  } cases[] = {
      {997, scene::tlParallelBeam,
       "Only 3 more lights fit in the light list (it holds at most 1000), so the beam of 5 rays "
       "was not placed.",
       true},
      {999, scene::tlFan,
       "Only 1 more light fits in the light list (it holds at most 1000) and a fan needs at least "
       "2, so nothing was placed.",
       false},
      {1000, scene::tlParallelBeam,
       "No more lights fit in the light list (it holds at most 1000), so nothing was placed.",
       false},
      {995, scene::tlParallelBeam, nullptr, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.lights);
    GroupBench b;
    for (int i = 0; i < c.lights; ++i) b.PlainLight(0, i, 10, i);
    b.Answer("5");
    b.Draw(c.tool, 100, 300, 100, 200);
    EXPECT_EQ(b.shell.dialogCalls, c.asked ? 1 : 0);
    if (c.message) {
      EXPECT_EQ(b.shell.messages, std::vector<std::string>{c.message});
      EXPECT_EQ(b.s().Lights.Count, c.lights);
      EXPECT_EQ(b.wb.groups.Count, 0);
    } else {
      EXPECT_TRUE(b.shell.messages.empty());
      EXPECT_EQ(b.s().Lights.Count, 1000);
    }
    EXPECT_EQ(b.s().Tool, scene::tlSelect);
  }
}

TEST(FanTool, RubberBandShowsTheLastFansAngle) {
  GroupBench b;
  b.PlaceFan();  // 90 degrees from now on
  b.s().Tool = scene::tlFan;
  b.Press(300, 300);
  b.canvas.calls.clear();
  b.Move(300, 200);  // straight up the screen
  const auto lines = b.canvas.Only(CanvasCall::LineTo);
  ASSERT_EQ(lines.size(), 4u) << "the press point's figure is empty";
  EXPECT_EQ(lines[0].args, (std::vector<int>{300, 300, 300, 200}));  // the drag's direction
  const double d = 20 / std::sqrt(2.0);
  EXPECT_EQ(lines[1].args,
            (std::vector<int>{300, 300, static_cast<int>(300 + d), static_cast<int>(300 - d)}));
  EXPECT_EQ(lines[2].args, (std::vector<int>{300, 300, 300, 280}));
  EXPECT_EQ(b.shell.StatusText(2), "90.00");
  for (const auto& l : lines) EXPECT_EQ(l.pen.Mode, platform::PenMode::pmXor);
}

TEST(LightGroups, MovingOneLightMovesTheGroup) {
  GroupBench b;
  b.PlainLight(500, 500, 550, 500);
  b.PlaceBeam();               // lights 1..5 at heights 300, 275, 250, 225, 200
  b.Drag(120, 275, 130, 295);  // grabs light 2 in its middle
  for (int j = 0; j < 5; ++j) {
    const double y = 300 - 25 * j + 20;
    ExpectEnds(b.L(1 + j), 110, y, 150, y);
  }
  ExpectEnds(b.L(0), 500, 500, 550, 500);
  b.Drag(130, 270, 100, 270);  // and again
  ExpectEnds(b.L(1), 80, 320, 120, 320);
  EXPECT_EQ(b.wb.groups.Count, 1);
}

TEST(LightGroups, AClickChangesNothingAndADragMovesByThePointersOffset) {
  // A click on a fan's light moved every light to whole pixels.
  GroupBench b;
  b.PlaceFan();
  for (int j = 0; j < 3; ++j) {  // the whole fan off whole pixels, as a moved one stays linked
    auto& l = b.s().Lights.Items[j];
    l.X1 += 0.4f, l.X2 += 0.4f, l.Y1 += 0.3f, l.Y2 += 0.3f;
  }
  const std::vector<scene::TLightRec> before{b.L(0), b.L(1), b.L(2)};
  const auto& outer = b.L(0);
  const int x = geometry::ToPixel((static_cast<double>(outer.X1) + outer.X2) / 2);
  const int y = geometry::ToPixel((static_cast<double>(outer.Y1) + outer.Y2) / 2);
  b.Click(x, y);
  ASSERT_EQ(b.s().SelKind, scene::tlLight);
  ASSERT_EQ(b.s().Lights.Current, 0);
  for (int j = 0; j < 3; ++j) EXPECT_EQ(b.L(j), before[j]);
  EXPECT_EQ(b.wb.groups.Count, 1);
  b.Drag(x, y, x + 10, y - 5);
  for (int j = 0; j < 3; ++j) {
    EXPECT_EQ(b.L(j).X1, before[j].X1 + 10);
    EXPECT_EQ(b.L(j).Y2, before[j].Y2 - 5);
  }
}

TEST(LightGroups, MoveOutlineShowsEveryLight) {
  GroupBench b;
  b.PlaceBeam();
  b.Press(120, 275);
  b.canvas.calls.clear();
  b.Move(130, 295);
  // The outline at the press point erased, then the one at the pointer drawn.
  const auto lines = b.canvas.Only(CanvasCall::LineTo);
  ASSERT_EQ(lines.size(), 10u);
  EXPECT_EQ(lines[5].args, (std::vector<int>{110, 320, 150, 320}));
  EXPECT_EQ(lines[9].args, (std::vector<int>{110, 220, 150, 220}));
}

TEST(LightGroups, HandlesReshapeTheWholeGroup) {
  const double d = 20 / std::sqrt(2.0);
  {
    SCOPED_TRACE("a fan's end turns the fan about its source");
    GroupBench b;
    b.PlaceFan();  // the middle light, with its end at (120, 300), is selected
    b.Drag(120, 300, 100, 280);
    ExpectEnds(b.L(0), 100, 300, 100 + d, 300 - d);
    ExpectEnds(b.L(1), 100, 300, 100, 280);
    ExpectEnds(b.L(2), 100, 300, 100 - d, 300 - d);
  }
  {
    SCOPED_TRACE("a fan's source moves, the dragged light keeps its end");
    GroupBench b;
    b.PlaceFan();
    b.Drag(100, 300, 110, 300);
    ExpectEnds(b.L(1), 110, 300, 120, 300);
    ExpectEnds(b.L(0), 110, 300, 110 + 10 / std::sqrt(2.0), 300 + 10 / std::sqrt(2.0));
  }
  {
    SCOPED_TRACE("a beam's first foot turns the line about its last one");
    GroupBench b;
    b.PlaceBeam();
    b.Click(120, 300);  // selects the first light
    b.Drag(100, 300, 200, 200);
    // The line runs from (200, 200) to (100, 200): the lights face up the screen.
    for (int j = 0; j < 5; ++j) ExpectEnds(b.L(j), 200 - 25 * j, 200, 200 - 25 * j, 160);
  }
  {
    SCOPED_TRACE("a beam's tip turns the beam about that light's foot");
    GroupBench b;
    b.PlaceBeam();  // the middle light runs from (100, 250) to (140, 250)
    b.Drag(140, 250, 100, 190);
    for (int j = 0; j < 5; ++j)
      ExpectEnds(b.L(j), 100 + 25 * (2 - j), 250, 100 + 25 * (2 - j), 190);
  }
}

TEST(LightGroups, DeleteDeletesTheGroupAndKeepsTheOthersInOrder) {
  GroupBench b;
  b.PlainLight(500, 500, 550, 500);
  b.PlaceBeam();
  b.PlainLight(600, 100, 650, 100);
  editor::DeleteSelectedRecord(b.wb, b.canvas);
  ASSERT_EQ(b.s().Lights.Count, 2);
  ExpectEnds(b.L(0), 500, 500, 550, 500);
  ExpectEnds(b.L(1), 600, 100, 650, 100);
  EXPECT_EQ(b.s().SelKind, 0);
  EXPECT_EQ(b.wb.groups.Count, 0);
}

TEST(LightGroups, FollowTheirLightsWhenOthersAreDeleted) {
  GroupBench b;
  b.PlainLight(500, 500, 550, 500);
  b.PlaceFan(400, 300);
  b.PlaceBeam();
  b.Click(525, 500);
  editor::DeleteSelectedRecord(b.wb, b.canvas);  // the plain light before both groups
  b.Drag(120, 275, 130, 295);
  ExpectEnds(b.L(3), 110, 320, 150, 320);
  ExpectEnds(b.L(7), 110, 220, 150, 220);
  EXPECT_EQ(b.wb.groups.Count, 2);
}

TEST(LightGroups, FollowTheirLightsBackWhenTheSceneIsRestored) {
  GroupBench b;
  const scene::Scene empty = b.s();
  b.PlaceBeam();
  const scene::Scene placed = b.s();
  b.Drag(120, 275, 130, 295);
  b.s() = placed;  // as an undone move leaves it
  b.Drag(120, 275, 120, 285);
  ExpectEnds(b.L(0), 100, 310, 140, 310);
  ExpectEnds(b.L(4), 100, 210, 140, 210);
  b.s() = empty;  // as an undone placement leaves it
  editor::ResolveGroups(b.wb);
  EXPECT_EQ(b.wb.groups.Count, 0);
}

TEST(LightGroups, ALightChangedAloneLeavesTheGroup) {
  GroupBench b;
  b.PlaceBeam();
  b.s().Lights.Items[2].Red = 200;  // as the Properties dialog would
  b.Drag(120, 275, 130, 295);
  ExpectEnds(b.L(1), 110, 295, 150, 295);
  ExpectEnds(b.L(0), 100, 300, 140, 300);
  EXPECT_EQ(b.wb.groups.Count, 0);
}

// Catches a link surviving New or Open, where a reopened file's lights equal
// the ones the group placed.
// A paste and a delete of a copied beam while a light was being drawn left
// the pasted lights' selection set behind; the light the release placed took
// the beam's first place and the set came back with it, naming lights beyond
// the list.
TEST(LightGroups, ALightPlacedAfterDeletingAPastedBeamIsSelectedAlone) {
  GroupBench b;
  b.PlaceBeam();
  editor::CopySelection(b.wb);
  b.s().Tool = scene::tlLight;
  b.Press(400, 100);
  b.Move(420, 100);
  editor::PasteCopies(b.wb, b.canvas, b.shell);
  ASSERT_EQ(b.s().Lights.Count, 10);
  editor::DeleteSelection(b.wb, b.canvas);
  ASSERT_EQ(b.s().Lights.Count, 5);
  b.Move(450, 100);
  b.Release(450, 100);
  ASSERT_EQ(b.s().Lights.Count, 6);
  ASSERT_EQ(b.s().SelKind, scene::tlLight);
  EXPECT_FALSE(render::SetBelongsToSelection(b.s()) && b.s().Selection.Count > 0);
  EXPECT_EQ(editor::PickedItems(b.s()).size(), 1u);
}

TEST(LightGroups, NewAndOpenGivePlainLights) {
  GroupBench b;
  b.PlaceBeam();
  const std::string path = testing::TempDir() + "beam_group.lmx";
  ASSERT_TRUE(platform::WriteWholeFileAtomically(path, project::WriteProject(b.s(), '.').Bytes).Ok);
  ASSERT_TRUE(project::OpenPath(b.wb, b.canvas, b.shell, path));
  EXPECT_EQ(b.wb.groups.Count, 0);
  ASSERT_EQ(b.s().Lights.Count, 5);
  b.Drag(120, 275, 130, 295);
  ExpectEnds(b.L(1), 110, 295, 150, 295);
  ExpectEnds(b.L(0), 100, 300, 140, 300);

  b.PlaceFan();
  b.shell.answers.push_back(platform::Answer::No);  // do not save
  project::New(b.wb, b.canvas, b.shell);
  EXPECT_EQ(b.wb.groups.Count, 0);
}

// Beams and fans were lost when the experiment was saved: the saved file keeps
// them, and the layout read back is the one the tools placed.
TEST(LightGroups, SavedBeamsAndFansOpenWithTheLayoutsTheToolsPlaced) {
  GroupBench b;
  b.PlaceBeam();
  b.PlaceFan(300, 300);
  ASSERT_EQ(b.wb.groups.Count, 2);
  const scene::LightGroups placed = b.wb.groups;
  const std::string path = testing::TempDir() + "kept_groups.lmx";
  ASSERT_TRUE(platform::WriteWholeFileAtomically(
                  path, project::WriteExperiment(b.s(), b.wb.groups, '.').Bytes)
                  .Ok);
  b.wb.groups.Count = 0;
  ASSERT_TRUE(project::OpenPath(b.wb, b.canvas, b.shell, path));
  ASSERT_EQ(b.wb.groups.Count, 2);
  for (int k = 0; k < 2; ++k) {
    const scene::GroupLayout& was = placed.Items[k].Layout;
    const scene::GroupLayout& read = b.wb.groups.Items[k].Layout;
    EXPECT_EQ(read.Shape, was.Shape);
    EXPECT_EQ(read.Count, was.Count);
    EXPECT_NEAR(read.X1, was.X1, kFloatSlack);
    EXPECT_NEAR(read.Y1, was.Y1, kFloatSlack);
    EXPECT_NEAR(read.X2, was.X2, kFloatSlack);
    EXPECT_NEAR(read.Y2, was.Y2, kFloatSlack);
    if (was.Shape == scene::GroupShape::Fan) {
      EXPECT_NEAR(read.Spread, was.Spread, 1e-6);
    }
    if (was.Shape == scene::GroupShape::ParallelBeam) {
      EXPECT_NEAR(read.Length, was.Length, kFloatSlack);
    }
  }
  // And they move together again.
  b.Drag(120, 275, 130, 295);
  ExpectEnds(b.L(0), 110, 320, 150, 320);
}

}  // namespace
}  // namespace editor_test
