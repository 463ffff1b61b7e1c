// The parallel beam and fan dialogs: their starting texts and their Ok checks,
// with the messages and focus of the other dialogs.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "dialogs/form_checks.h"

namespace dialogs {
namespace {

using D = InstrumentDialog;

// One row of the table: the edits are laid over the form's starting texts, so an empty map checks
// the form as it opens.
struct BeamCase {
  D which;
  std::map<int, std::string> edits;
  const char* message;  ///< nullptr: Ok passes
  // The number of the edit box at fault; rows that pass hold 0 here, which is not compared.
  int focus;
};

TEST(BeamChecks, GiveTheMessageAndFocus) {
  // The rows sit on both sides of each limit. The first box takes whole numbers from 2 to 15, so "
  // 1e1 " passes as 10 while 2.5 fails; the fan's angle must lie strictly between 0 and 180.
  const BeamCase cases[] = {
      {D::Beam, {}, nullptr, 0},
      {D::Beam, {{1, ""}}, NotANumber, 1},
      {D::Beam, {{1, "5x"}}, NotANumber, 1},
      {D::Beam, {{1, "2"}}, nullptr, 0},
      {D::Beam, {{1, "15"}}, nullptr, 0},
      {D::Beam, {{1, " 1e1 "}}, nullptr, 0},
      {D::Beam, {{1, "1"}}, InvalidNumber, 1},
      {D::Beam, {{1, "16"}}, InvalidNumber, 1},
      {D::Beam, {{1, "2.5"}}, InvalidNumber, 1},
      {D::Beam, {{1, "-5"}}, InvalidNumber, 1},
      {D::Beam, {{2, "not read"}}, nullptr, 0},  // a beam has no angle
      {D::Fan, {}, nullptr, 0},
      {D::Fan, {{1, "0"}, {2, "x"}}, InvalidNumber, 1},  // the first failure only
      {D::Fan, {{2, ""}}, NotANumber, 2},
      {D::Fan, {{2, "0"}}, InvalidNumber, 2},
      {D::Fan, {{2, "-10"}}, InvalidNumber, 2},
      {D::Fan, {{2, "180"}}, InvalidNumber, 2},
      {D::Fan, {{2, "179.9"}}, nullptr, 0},
      {D::Fan, {{2, "0.5"}}, nullptr, 0},
  };
  for (const BeamCase& c : cases) {
    Forms forms;
    // A copy from forms built anew for each row, so one row's edits cannot reach the next.
    InstrumentForm f = c.which == D::Fan ? forms.Fan : forms.Beam;
    for (const auto& [edit, text] : c.edits) f.Boxes[edit] = text;
    SCOPED_TRACE(f.Caption + " [" + f.Boxes[1] + "] [" + f.Boxes[2] + "]");
    const CheckResult r = CheckInstrumentForm(f, '.');
    if (c.message == nullptr) {
      EXPECT_TRUE(r.Passed()) << r.message << " at Edit" << r.focus;
      EXPECT_TRUE(f.Accepted);
    } else {
      EXPECT_EQ(r.message, c.message);
      EXPECT_EQ(r.focus, c.focus);
      EXPECT_FALSE(f.Accepted);
    }
  }
}

// The rows above without edits rely on these starting texts passing the checks.
TEST(BeamChecks, StartWithFiveRaysAndThirtyDegrees) {
  const Forms forms;
  EXPECT_EQ(forms.Beam.Caption, "parallel beam");
  EXPECT_EQ(forms.Beam.Boxes[1], "5");
  EXPECT_EQ(forms.Fan.Caption, "fan");
  EXPECT_EQ(forms.Fan.Boxes[1], "5");
  EXPECT_EQ(forms.Fan.Boxes[2], "30");
  EXPECT_EQ(forms.Fan.Color, platform::clWhite);
  EXPECT_TRUE(HasActiveColorBlock(forms.Fan));
}

}  // namespace
}  // namespace dialogs
