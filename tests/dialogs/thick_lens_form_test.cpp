// The thick lens's dialog: its Ok refuses a lens that cannot be built, its
// read-only box shows the focal length, its starting shapes fill the boxes.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "dialogs/form_checks.h"

namespace dialogs {
namespace {

/// A biconvex lens of diameter 80 about (400, 300), with `edits` typed over it.
InstrumentForm LensForm(const std::map<int, std::string>& edits) {
  InstrumentForm f;
  f.Which = InstrumentDialog::ThickLens;
  const std::map<int, std::string> boxes = {{1, "400"},  {2, "300"}, {3, "0"},  {4, "100"},
                                            {5, "-100"}, {6, "1.5"}, {7, "30"}, {8, "80"}};
  for (const auto& [box, text] : boxes) f.Boxes[box] = text;
  for (const auto& [box, text] : edits) f.Boxes[box] = text;
  return f;
}

TEST(ThickLensForm, OkRefusesALensThatCannotBeBuiltWithAMessageAndTheBoxToCorrect) {
  struct Case {
    std::map<int, std::string> edits;
    const char* message;  ///< nullptr: Ok passes
    int focus;
  };
  const Case cases[] = {
      {{}, nullptr, 0},
      {{{4, "0"}, {5, "0"}}, nullptr, 0},  // a flat plate
      {{{4, "x"}}, NotANumber, 4},
      {{{7, "0"}}, InvalidNumber, 7},
      {{{8, "-5"}}, InvalidNumber, 8},
      {{{6, "0.9"}}, InvalidNumber, 6},
      // A diameter beyond a face's sphere.
      {{{8, "201"}}, LensTooWide, 8},
      // Caps of radius 100 cut at 80 rise 8.35 each: 10 on the axis leaves
      // them crossing inside the rim.
      {{{7, "10"}}, LensFacesCross, 7},
      // Just thick enough: the faces meet at the rim.
      {{{7, "16.7"}}, nullptr, 0},
  };
  for (const Case& c : cases) {
    InstrumentForm f = LensForm(c.edits);
    const InstrumentForm before = f;
    const CheckResult r = CheckInstrumentForm(f, '.');
    if (c.message == nullptr) {
      EXPECT_TRUE(r.Passed()) << r.message << " at Edit" << r.focus;
      EXPECT_TRUE(f.Accepted);
    } else {
      EXPECT_EQ(r.message, c.message);
      EXPECT_EQ(r.focus, c.focus);
      EXPECT_FALSE(f.Accepted);
      EXPECT_EQ(f.Boxes, before.Boxes);
    }
  }
}

TEST(ThickLensForm, TheFocalLengthBoxFollowsTheThickLensFormula) {
  // 1/f = (n - 1) (1/R1 - 1/R2 + (n - 1) d / (n R1 R2)).
  struct Case {
    std::map<int, std::string> edits;
    std::string shown;
  };
  const Case cases[] = {
      {{}, "105.26316"},                        // 0.5 (0.02 - 0.001)
      {{{4, "0"}, {5, "-100"}}, "200"},         // plano-convex
      {{{4, "-100"}, {5, "100"}}, "-95.2381"},  // 0.5 (-0.02 - 0.001)
      {{{4, "0"}, {5, "0"}}, "none"},           // a plate has no focus
  };
  for (const Case& c : cases) {
    InstrumentForm f = LensForm(c.edits);
    UpdateFocalLengthBox(f, '.');
    EXPECT_EQ(f.Boxes[9], c.shown);
  }
}

TEST(ThickLensForm, EachStartingShapeGivesALensThatOkTakes) {
  const std::pair<scene::LensShape, bool> shapes[] = {{scene::LensShape::Biconvex, true},
                                                      {scene::LensShape::Biconcave, false},
                                                      {scene::LensShape::PlanoConvex, true},
                                                      {scene::LensShape::Meniscus, true}};
  for (const auto& [shape, converging] : shapes) {
    InstrumentForm f = LensForm({{4, "1"}, {5, "1"}, {7, "1"}});
    ApplyLensShape(f, shape, '.');
    EXPECT_EQ(f.Boxes[9].front() != '-', converging) << f.Boxes[9];
    EXPECT_TRUE(CheckInstrumentForm(f, '.').Passed()) << static_cast<int>(shape);
  }
}

}  // namespace
}  // namespace dialogs
