// Scene invariants: what ClearQj empties and what it keeps, the mirror's
// derived end points, the kind-to-list mapping and the coordinate transforms.
#include "scene/scene.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <set>
#include <string>

namespace {

using namespace scene;

Scene FilledScene() {
  Scene s;
  for (int32_t kind = 1; kind < kKindCount; ++kind) {
    VisitList(s, kind, [&](auto& list) {
      list.Count = 3;
      list.Current = 2;
      list.Items[2].Text = "slot";
      list.Clip.Text = "clip " + std::to_string(kind);
    });
  }
  s.FileName = "/tmp/x.lmx";
  s.Tool = tlPlaneMirror;
  s.SelKind = tlConvergingLens;
  s.ClipKind = tlRemark;
  s.OriginX = 40;
  s.OriginY = 300;
  s.Scale = 2;
  s.SlowDelay = 250;
  s.Intro = "line one\nline two";
  return s;
}

TEST(ClearQj, EmptiesTheListsSelectionAndIntroAndKeepsTheRest) {
  Scene s = FilledScene();
  ClearQj(s);
  EXPECT_EQ(InstrumentCount(s), 0);
  EXPECT_EQ(s.SelKind, 0);
  EXPECT_TRUE(s.Intro.empty());

  EXPECT_EQ(s.FileName, "/tmp/x.lmx");
  EXPECT_EQ(s.Tool, tlPlaneMirror);
  EXPECT_EQ(s.ClipKind, tlRemark);
  EXPECT_EQ(s.OriginX, 40);
  EXPECT_EQ(s.OriginY, 300);
  EXPECT_EQ(s.Scale, 2);
  EXPECT_EQ(s.SlowDelay, 250);
  for (int32_t kind = 1; kind < kKindCount; ++kind) {
    VisitList(s, kind, [&](const auto& list) {
      EXPECT_EQ(list.Count, 0) << kind;
      EXPECT_EQ(list.Current, 2) << kind;
      EXPECT_EQ(list.Clip.Text, "clip " + std::to_string(kind))
          << "clipboard survives, kind " << kind;
    });
  }
}

TEST(VisitList, EveryKindWithAListHasItsOwn) {
  Scene s;
  std::set<const void*> lists;
  for (int32_t kind = -1; kind <= kKindCount; ++kind) {
    const void* seen = nullptr;
    const bool has = VisitList(s, kind, [&](auto& list) { seen = &list; });
    EXPECT_EQ(has, HasList(kind)) << kind;
    EXPECT_EQ(has, seen != nullptr) << kind;
    if (seen) lists.insert(seen);
  }
  EXPECT_EQ(lists.size(), kKinds.size());
  EXPECT_FALSE(HasList(tlSelect));
  EXPECT_FALSE(HasList(tlReserved4));
  EXPECT_FALSE(HasList(tlReserved5));

  // The shared record types still sit in separate lists.
  VisitList(s, tlConvergingLens, [](auto& list) { list.Count = 1; });
  VisitList(s, tlConcaveMirror, [](auto& list) { list.Count = 2; });
  EXPECT_EQ(s.ConvergingLenses.Count, 1);
  EXPECT_EQ(s.DivergingLenses.Count, 0);
  EXPECT_EQ(s.ConcaveMirrors.Count, 2);
  EXPECT_EQ(s.ConvexMirrors.Count, 0);
  EXPECT_EQ(InstrumentCount(s), 3);
}

TEST(UpdateMirrorEnds, DerivesTheArcEndsFromCentreRadiusAndAngles) {
  TSphereMirrorRec m;
  m.CenterX = 400;
  m.CenterY = 300;
  m.Radius = 100;
  m.StartAngle = static_cast<float>(-std::numbers::pi / 3);
  m.EndAngle = static_cast<float>(std::numbers::pi / 3);
  UpdateMirrorEnds(m);
  // Counter-clockwise on the screen: the start lies below the centre, the end above.
  const double a0 = static_cast<double>(m.StartAngle), a1 = static_cast<double>(m.EndAngle);
  EXPECT_EQ(m.StartX, static_cast<float>(400 + 100 * std::cos(a0)));
  EXPECT_EQ(m.StartY, static_cast<float>(300 - 100 * std::sin(a0)));
  EXPECT_EQ(m.EndX, static_cast<float>(400 + 100 * std::cos(a1)));
  EXPECT_EQ(m.EndY, static_cast<float>(300 - 100 * std::sin(a1)));
  EXPECT_GT(m.StartY, 300.0f);
  EXPECT_LT(m.EndY, 300.0f);
  EXPECT_NEAR(m.StartX, 450.0f, 1e-3);
  EXPECT_NEAR(m.EndY, 300 - 86.6025f, 1e-3);
}

TEST(Transforms, ExperimentYPointsUp) {
  Scene s;
  s.OriginX = 100;
  s.OriginY = 200;
  s.Scale = 2;
  EXPECT_EQ(ToExperimentX(s, 150), 100);
  EXPECT_EQ(ToExperimentY(s, 150), 100);
  EXPECT_EQ(ToExperimentY(s, 250), -100);
  EXPECT_EQ(ToSurfaceX(s, 100), 150);
  EXPECT_EQ(ToSurfaceY(s, -100), 250);
}

}  // namespace
