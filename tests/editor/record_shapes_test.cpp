// The record type the editor finds behind a kind code: which tools draw
// segments, which places a text, and the kind of the lights groups are made of.
#include "editor/record_shapes.h"

#include <gtest/gtest.h>

#include "editor/light_groups.h"

namespace editor_test {
namespace {

// Catches a kind whose list type is read wrongly, so that Shift's 15 degrees,
// the band's angle read-out or a turn would miss it or take a wrong one.
TEST(RecordShapes, EachCodeLeadsToTheShapeOfItsList) {
  struct Case {
    int32_t kind;
    bool segment, text;
  };
  const Case cases[] = {
      {scene::tlSelect, false, false},        {scene::tlLight, true, false},
      {scene::tlQuadrate, false, false},      {scene::tlTriangle, false, false},
      {scene::tlReserved4, false, false},     {scene::tlReserved5, false, false},
      {scene::tlConvergingLens, true, false}, {scene::tlDivergingLens, true, false},
      {scene::tlConvexMirror, false, false},  {scene::tlConcaveMirror, false, false},
      {scene::tlPlaneMirror, true, false},    {scene::tlLine, true, false},
      {scene::tlRemark, false, true},         {scene::kKindCount, false, false},
      {scene::tlFan, false, false},           {-1, false, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(editor::IsSegmentKind(c.kind), c.segment) << c.kind;
    EXPECT_EQ(editor::IsTextKind(c.kind), c.text) << c.kind;
  }
}

TEST(RecordShapes, TheListOfLightsIsTheLightKind) {
  EXPECT_EQ(editor::kLightKind, scene::tlLight);
  EXPECT_EQ(editor::KindOfList(&scene::Scene::Remarks), scene::tlRemark);
  // Two lists of one record type are told apart by the member itself.
  EXPECT_EQ(editor::KindOfList(&scene::Scene::ConcaveMirrors), scene::tlConcaveMirror);
  EXPECT_EQ(editor::KindOfList(&scene::Scene::DivergingLenses), scene::tlDivergingLens);
}

}  // namespace
}  // namespace editor_test
