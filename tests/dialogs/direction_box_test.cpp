// The angle box of the two-point dialogs as the user types: the angle follows
// the point boxes, the second point follows the angle box, and only the
// dialogs with an angle box are touched.
#include "dialogs/direction_box.h"

#include <gtest/gtest.h>

#include "dialogs/form_checks.h"

namespace {

using dialogs::InstrumentDialog;
using dialogs::InstrumentForm;

InstrumentForm TwoPoints(InstrumentDialog which, const char* x1, const char* y1, const char* x2,
                         const char* y2, const char* angle) {
  InstrumentForm f;
  f.Which = which;
  f.Frame = {400, 300, 2};
  f.Boxes = {"", x1, y1, x2, y2, angle, "1", ""};
  return f;
}

TEST(DirectionBox, TheAngleFollowsThePointBoxes) {
  const struct {
    const char *x2, *y2, *shown;
  } cases[] = {{"100", "0", "0"},   {"0", "100", "90"}, {"-100", "0", "180"},
               {"0", "-50", "270"}, {"10", "10", "45"}, {"x", "0", "old"}};
  for (const auto& c : cases) {
    InstrumentForm f = TwoPoints(InstrumentDialog::Light, "0", "0", c.x2, c.y2, "old");
    dialogs::UpdateDirectionBox(f, '.');
    EXPECT_EQ(f.Boxes[5], c.shown) << c.x2 << " " << c.y2;
  }
}

TEST(DirectionBox, TheSecondPointFollowsTheAngleBoxKeepingTheLength) {
  const struct {
    const char *angle, *x2, *y2;
  } cases[] = {{"90", "10", "140"},  {"180", "-90", "40"}, {"270", "10", "-60"},
               {"-90", "10", "-60"}, {"0", "110", "40"},   {"1e39", "110", "40"}};
  for (const auto& c : cases) {
    // The first point at (10, 40), the second 100 to its right.
    InstrumentForm f = TwoPoints(InstrumentDialog::Lens, "10", "40", "110", "40", c.angle);
    dialogs::TurnToDirectionBox(f, '.');
    EXPECT_EQ(f.Boxes[3], c.x2) << c.angle;
    EXPECT_EQ(f.Boxes[4], c.y2) << c.angle;
  }
}

TEST(DirectionBox, ThirtyFiveDegreesInACommaLocale) {
  InstrumentForm f = TwoPoints(InstrumentDialog::Mirror, "0", "0", "100", "0", "35");
  dialogs::TurnToDirectionBox(f, ',');
  const auto x2 = dialogs::NumberValue(f.Boxes[3], ',');
  const auto y2 = dialogs::NumberValue(f.Boxes[4], ',');
  ASSERT_TRUE(x2 && y2) << f.Boxes[3] << " " << f.Boxes[4];
  EXPECT_NEAR(*x2, 81.915, 1e-3);
  EXPECT_NEAR(*y2, 57.358, 1e-3);
  dialogs::UpdateDirectionBox(f, ',');
  EXPECT_NEAR(*dialogs::NumberValue(f.Boxes[5], ','), 35, 1e-4);
}

TEST(DirectionBox, DialogsWithoutAnAngleBoxAreLeftAlone) {
  for (InstrumentDialog which : {InstrumentDialog::Block, InstrumentDialog::Prism,
                                 InstrumentDialog::SphereMirror, InstrumentDialog::Fan}) {
    InstrumentForm f = TwoPoints(which, "0", "0", "100", "0", "35");
    const InstrumentForm before = f;
    dialogs::UpdateDirectionBox(f, '.');
    dialogs::TurnToDirectionBox(f, '.');
    EXPECT_EQ(f.Boxes, before.Boxes) << static_cast<int>(which);
  }
}

}  // namespace
