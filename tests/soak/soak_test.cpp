// The soak's own checks find what they are meant to find, and a seed replays
// its walk exactly.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "walk.h"
#include "walk_checks.h"

namespace soak {
namespace {

/// A small valid workbench: two lights, the second selected, a quadrate in
/// the clipboard, its history at the present.
scene::Workbench Sample() {
  scene::Workbench wb;
  wb.scene.Scale = 1;
  wb.scene.SlowDelay = 100;
  wb.scene.Lights.Items[0] = {"", 10, 20, 30, 40, 1, 255, 255, 255};
  wb.scene.Lights.Items[1] = {"", 50, 60, 70, 80, 1, 255, 0, 0};
  wb.scene.Lights.Count = 2;
  wb.scene.Lights.Current = 1;
  wb.scene.SelKind = scene::tlLight;
  wb.scene.ClipKind = scene::tlQuadrate;
  wb.history.Reset(wb.scene);
  return wb;
}

TEST(SoakChecks, AValidStatePasses) {
  EXPECT_EQ(StateFault(Sample()), "");
  EXPECT_EQ(IdleFault(Sample()), "");
}

TEST(SoakChecks, EachBrokenRuleIsReported) {
  const std::vector<std::pair<const char*, std::function<void(scene::Workbench&)>>> cases = {
      {"Count", [](auto& wb) { wb.scene.Remarks.Count = scene::kMaxPerKind + 1; }},
      {"Count", [](auto& wb) { wb.scene.Triangles.Count = -1; }},
      {"Current", [](auto& wb) { wb.scene.Lines.Current = scene::kMaxPerKind; }},
      {"selection", [](auto& wb) { wb.scene.Lights.Current = 2; }},
      {"SelKind", [](auto& wb) { wb.scene.SelKind = scene::tlReserved4; }},
      {"ClipKind", [](auto& wb) { wb.scene.ClipKind = scene::kKindCount; }},
      {"Tool", [](auto& wb) { wb.scene.Tool = scene::tlReserved5; }},
      {"PlaceMode",
       [](auto& wb) { wb.scene.PlaceMode = scene::Placing::Drawing(scene::tlReserved4); }},
      {"during a placement",
       [](auto& wb) {
         wb.scene.DragMode = scene::Dragging::Moving, wb.scene.PlaceMode = scene::Placing::Origin();
       }},
      {"handle",
       [](auto& wb) { wb.scene.DragMode = scene::Dragging::Handle, wb.words.HandleIndex = 0; }},
      {"Scale", [](auto& wb) { wb.scene.Scale = 0; }},
      {"light group", [](auto& wb) { wb.groups.Count = 1, wb.groups.Items[0].Layout.Count = 1; }},
      {"light group",
       [](auto& wb) {
         wb.groups.Count = 1, wb.groups.Items[0].Layout.Count = 2,
         wb.groups.Items[0].Index[1] = scene::kMaxPerKind;
       }},
      {"tables", [](auto& wb) { wb.sim.RayCount = scene::kMaxRays + 1; }},
      {"text", [](auto& wb) { wb.scene.Lights.Items[0].Text = "x"; }},
      {"without a step", [](auto& wb) { wb.scene.Lights.Items[1].X1 = 51; }},
      {"without a step", [](auto& wb) { wb.scene.SlowDelay = 7; }},
  };
  for (const auto& [expected, breakIt] : cases) {
    scene::Workbench wb = Sample();
    breakIt(wb);
    EXPECT_NE(StateFault(wb).find(expected), std::string::npos) << expected;
  }
}

TEST(SoakChecks, AValidSelectionSetPasses) {
  scene::Workbench wb = Sample();
  wb.scene.Selection.Primary = {scene::tlLight, 1};
  wb.scene.Selection.Extra[0] = {scene::tlLight, 0};
  wb.scene.Selection.Count = 1;
  EXPECT_EQ(SelectionSetFault(wb.scene), "");
  // Members of a former selection no longer count.
  wb.scene.Selection.Primary = {scene::tlLight, 0};
  wb.scene.Selection.Extra[0] = {scene::tlLight, 7};
  EXPECT_EQ(SelectionSetFault(wb.scene), "");
}

TEST(SoakChecks, EachBrokenSelectionSetIsReported) {
  const std::vector<std::pair<const char*, std::vector<scene::SelectedItem>>> cases = {
      {"names kind 1 [2] of 2", {{scene::tlLight, 2}}},
      {"names kind 1 [-1]", {{scene::tlLight, -1}}},
      {"of -1", {{scene::tlReserved4, 0}}},
      {"again", {{scene::tlLight, 1}}},
      {"twice", {{scene::tlLight, 0}, {scene::tlLight, 0}}},
  };
  for (const auto& [expected, members] : cases) {
    scene::Workbench wb = Sample();
    wb.scene.Selection.Primary = {scene::tlLight, 1};
    for (const scene::SelectedItem m : members) {
      wb.scene.Selection.Extra[wb.scene.Selection.Count++] = m;
    }
    EXPECT_NE(SelectionSetFault(wb.scene).find(expected), std::string::npos) << expected;
  }
  scene::Workbench wb = Sample();
  wb.scene.Selection.Count = scene::kMaxSelected + 1;
  EXPECT_NE(SelectionSetFault(wb.scene), "");
}

TEST(SoakChecks, AMeasurementThatReadsNoNumberIsReported) {
  scene::Workbench wb = Sample();
  wb.editing.Measure.Shown = true;
  wb.editing.Measure.From = {10, 10};
  wb.editing.Measure.To = {20, 30};
  EXPECT_EQ(MeasureFault(wb), "");
  wb.editing.Measure.To.x = std::numeric_limits<double>::infinity();
  EXPECT_NE(MeasureFault(wb), "");
}

TEST(SoakChecks, ALedgerNamingWhatTheSceneLacksIsReported) {
  const scene::Scene s = Sample().scene;  // two lights, nothing else
  optics::LedgerRow row;
  row.Light = 1;
  row.SourceIndex = 1;
  EXPECT_EQ(LedgerFault(s, {row}), "");
  const std::vector<std::pair<const char*, std::function<void(optics::LedgerRow&)>>> cases = {
      {"light 2 of 2", [](auto& r) { r.Light = 2; }},
      {"light -1", [](auto& r) { r.Light = -1; }},
      {"kind 10 [0] of 0", [](auto& r) { r.Kind = scene::tlPlaneMirror, r.Index = 0; }},
      {"kind 1 [-1]", [](auto& r) { r.Kind = scene::tlLight, r.Index = -1; }},
      {"source kind 18 [0] of 0",
       [](auto& r) { r.SourceKind = scene::tlPointSource, r.SourceIndex = 0; }},
  };
  for (const auto& [expected, breakIt] : cases) {
    optics::LedgerRow bad = row;
    breakIt(bad);
    EXPECT_NE(LedgerFault(s, {row, bad}).find(expected), std::string::npos) << expected;
  }
}

TEST(SoakChecks, ARunLeftOnTheStackIsReported) {
  scene::Workbench wb = Sample();
  wb.run.RestartRequested = true;
  EXPECT_NE(IdleFault(wb), "");
}

class RoundTrip : public ::testing::Test {
 protected:
  std::string path_ = (std::filesystem::temp_directory_path() /
                       ("lumivex-soak-test-" +
                        std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + ".lmx"))
                          .string();
  void TearDown() override { std::filesystem::remove(path_); }
  scene::Workbench fresh_;
};

TEST_F(RoundTrip, ASceneThatSavesAndOpensAgainPasses) {
  scene::Workbench wb = Sample();
  wb.scene.Remarks.Items[0] = {"a remark", 1, 2, 3, 4, 0, 0, 255, 12, "DejaVu Sans"};
  wb.scene.Remarks.Count = 1;
  wb.scene.Intro = "two\r\nlines";
  EXPECT_EQ(RoundTripFault(wb.scene, '.', path_, fresh_), "");
  EXPECT_EQ(RoundTripFault(wb.scene, ',', path_, fresh_), "");
}

TEST_F(RoundTrip, ASceneThatCannotBeSavedIsReported) {
  scene::Workbench wb = Sample();
  wb.scene.Lights.Items[1].X2 = std::numeric_limits<float>::infinity();
  EXPECT_NE(RoundTripFault(wb.scene, '.', path_, fresh_).find("cannot be saved"),
            std::string::npos);
}

TEST(SoakChecks, DifferencesNameTheLineOrTheField) {
  const scene::Experiment a = scene::TakeExperiment(Sample().scene);
  scene::Experiment b = a;
  EXPECT_EQ(ExperimentDifference(a, b, '.'), "");
  b.SlowDelay = 5;
  EXPECT_NE(ExperimentDifference(a, b, '.').find("slow-run delay"), std::string::npos);
  b = a;
  b.Of<&scene::Scene::Lights>()[1].Y2 = 81;
  EXPECT_NE(ExperimentDifference(a, b, '.').find("line 27"), std::string::npos);
}

// A kind whose tool the walk never chose would go unwalked without a word.
TEST(SoakWalk, AFixedSeedsWalkPlacesEveryKindOfTheKindTable) {
  WalkOptions options;
  options.seed = 78;
  Walk walk(options);
  for (int i = 0; i < 6000; ++i) ASSERT_TRUE(walk.Step()) << walk.Fault();
  for (const scene::KindFacts& k : scene::kKinds) {
    EXPECT_TRUE(walk.KindsHeld().contains(k.code)) << k.noun;
  }
}

TEST(SoakWalk, ASeedReplaysItsWalk) {
  WalkOptions options;
  options.seed = 77;
  options.undoCheckEvery = 50;
  std::string first, second;
  for (std::string* log : {&first, &second}) {
    Walk walk(options);
    for (int i = 0; i < 400; ++i) ASSERT_TRUE(walk.Step()) << walk.Fault();
    *log = walk.RecentActions();
  }
  EXPECT_FALSE(first.empty());
  EXPECT_EQ(first, second);
}

}  // namespace
}  // namespace soak
