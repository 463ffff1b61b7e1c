// The dialogs' Ok checks, colour block and memo text on the form models.
#include "dialogs/form_checks.h"

#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <string>
#include <vector>

namespace dialogs {
namespace {

using D = InstrumentDialog;

/// A form of `which` whose every box passes, with `edits` typed over it.
InstrumentForm Filled(D which, const std::map<int, std::string>& edits) {
  InstrumentForm f;
  f.Which = which;
  for (int i = 1; i <= 7; ++i) f.Boxes[i] = "10";
  if (which == D::SphereMirror) {
    f.Boxes[4] = "-60";
    f.Boxes[5] = "60";
  }
  for (const auto& [edit, text] : edits) f.Boxes[edit] = text;
  return f;
}

// One row: the boxes typed over a passing form, the decimal separator, and the result expected.
// The three numbers of `frame` are the origin's x and y and the scale, as in {400, 300, 2}.
struct InstrumentCase {
  D which;
  std::map<int, std::string> edits;
  char separator;
  const char* message;  ///< nullptr: Ok passes
  int focus;
  CoordinateFrame frame = {};
};

// GoogleTest finds this overload through the namespace of its argument and describes a failing row
// with it; without it the parameter would print as raw bytes.
void PrintTo(const InstrumentCase& c, std::ostream* os) {
  *os << "dialog " << static_cast<int>(c.which);
  for (const auto& [edit, text] : c.edits) *os << " Edit" << edit << "=[" << text << "]";
  *os << " sep " << c.separator << " scale " << c.frame.Scale;
}

class InstrumentChecks : public ::testing::TestWithParam<InstrumentCase> {};

TEST_P(InstrumentChecks, GiveTheMessageAndFocus) {
  const InstrumentCase& c = GetParam();
  InstrumentForm f = Filled(c.which, c.edits);
  f.Frame = c.frame;
  const InstrumentForm before = f;
  const CheckResult r = CheckInstrumentForm(f, c.separator);
  if (c.message == nullptr) {
    EXPECT_TRUE(r.Passed()) << r.message << " at Edit" << r.focus;
    EXPECT_TRUE(f.Accepted);
  } else {
    EXPECT_EQ(r.message, c.message);
    EXPECT_EQ(r.focus, c.focus);
    EXPECT_FALSE(f.Accepted);
    EXPECT_EQ(f.Boxes, before.Boxes);  // the texts stay as typed
  }
}

// kNaN answers text that gives no usable finite number, kBad a number that the box's own rule
// refuses. A mirror radius of 0 is kBad even when the angle box after it holds "x", since the
// radius is judged first.
const char* const kNaN = NotANumber;
const char* const kBad = InvalidNumber;

INSTANTIATE_TEST_SUITE_P(
    AllDialogs, InstrumentChecks,
    ::testing::Values(
        // the polygon's vertices: pairs on lines or between semicolons, 3 to 64,
        // an outline that neither crosses nor touches itself; then the index
        InstrumentCase{D::PolygonGlass, {{1, "0 0; 10,5 0; 0 10"}}, ',', nullptr, 0},
        InstrumentCase{D::PolygonGlass, {{1, "0 0\n10 0\n\n0 10\n"}}, '.', nullptr, 0},
        InstrumentCase{D::PolygonGlass, {{1, "0 0; 10 0; 0 x"}}, '.', kNaN, 1},
        InstrumentCase{D::PolygonGlass, {{1, "0 0; 10 0 5; 0 10"}}, '.', kNaN, 1},
        InstrumentCase{D::PolygonGlass, {{1, "0 0; 10 0"}}, '.', kPolygonVertexCount, 1},
        InstrumentCase{
            D::PolygonGlass, {{1, "0 0; 10 10; 10 0; 0 10"}}, '.', kPolygonCrossesItself, 1},
        InstrumentCase{D::PolygonGlass, {{1, "0 0; 10 0; 0 10"}, {6, "0.5"}}, '.', kBad, 6},
        // number syntax
        InstrumentCase{D::Light, {{1, ""}}, '.', kNaN, 1},
        InstrumentCase{D::Light, {{2, "12a"}, {3, "x"}}, '.', kNaN, 2},  // the first failure only
        InstrumentCase{D::Light, {{1, "1e2"}, {2, ".5"}, {3, "  7 "}, {4, "-3"}}, '.', nullptr, 0},
        InstrumentCase{D::Light, {{4, "1,5"}}, ',', nullptr, 0},
        InstrumentCase{D::Light, {{4, "1.5"}}, ',', kNaN, 4},
        InstrumentCase{D::Light, {{6, "1,5"}}, '.', kNaN, 6},
        // beyond the float range: refused as a number, never a record's infinity
        InstrumentCase{D::Light, {{3, "1e39"}}, '.', kNaN, 3},
        InstrumentCase{D::Light, {{3, "-3.4e38"}}, '.', nullptr, 0},
        // the largest float as a dialog shows it, so Ok on an unedited box passes
        InstrumentCase{D::Light, {{3, "3.40282346638529E38"}}, '.', nullptr, 0},
        InstrumentCase{D::Light, {{6, "1e39"}}, '.', kNaN, 6},
        // a coordinate must land on a finite surface pixel, whatever the scale
        InstrumentCase{D::Light, {{1, "6e38"}}, '.', nullptr, 0, {400, 300, 2}},
        InstrumentCase{D::Light, {{2, "-7e38"}}, '.', kNaN, 2, {400, 300, 2}},
        InstrumentCase{D::Prism, {{5, "1e39"}}, '.', kNaN, 5, {0, 0, 2}},
        InstrumentCase{D::Prism, {{7, "7e38"}}, '.', kNaN, 7, {0, 0, 2}},
        InstrumentCase{D::Lens, {{6, "6e38"}}, '.', kNaN, 6, {0, 0, 2}},  // not a coordinate
        // index multiple and refractive index: at least 1
        InstrumentCase{D::Light, {{6, "1"}}, '.', nullptr, 0},
        InstrumentCase{D::Light, {{6, "0.99"}}, '.', kBad, 6},
        InstrumentCase{D::Light, {{6, "0.99999999999"}}, '.', kBad, 6},  // not the float value
        // the angle box of the two-point dialogs takes a direction in degrees
        InstrumentCase{D::Light, {{5, "not read"}}, '.', kNaN, 5},
        InstrumentCase{D::Light, {{5, "35"}}, '.', nullptr, 0},
        InstrumentCase{D::Light, {{5, "12a"}, {6, "0.5"}}, '.', kNaN, 5},  // before the multiple
        InstrumentCase{D::Lens, {{5, "-12,5"}}, ',', nullptr, 0},
        InstrumentCase{D::Lens, {{5, "1e39"}}, '.', kNaN, 5},
        InstrumentCase{D::Block, {{6, "1"}}, '.', nullptr, 0},
        InstrumentCase{D::Block, {{6, "0.99"}}, '.', kBad, 6},
        InstrumentCase{D::Block, {{4, "a"}, {6, "0"}}, '.', kNaN, 4},
        // triangle: X3 and Y3 are checked before the refractive index
        InstrumentCase{D::Prism, {{5, "x"}}, '.', kNaN, 5},
        InstrumentCase{D::Prism, {{7, "y"}, {6, "z"}}, '.', kNaN, 7},
        InstrumentCase{D::Prism, {{7, "y"}, {6, "0.5"}}, '.', kNaN, 7},
        InstrumentCase{D::Prism, {{6, "0.5"}}, '.', kBad, 6},
        // plane mirror and line: the four coordinates and the angle
        InstrumentCase{D::Mirror, {{6, "y"}, {7, "z"}}, '.', nullptr, 0},
        InstrumentCase{D::Mirror, {{5, "x"}, {6, "y"}, {7, "z"}}, '.', kNaN, 5},
        InstrumentCase{D::Mirror, {{3, "--1"}}, '.', kNaN, 3},
        InstrumentCase{D::Line, {{4, ""}}, '.', kNaN, 4},
        InstrumentCase{D::Line, {{5, ""}}, '.', kNaN, 5},
        // lens: focal length above 0
        InstrumentCase{D::Lens, {{6, "0"}}, '.', kBad, 6},
        InstrumentCase{D::Lens, {{6, "-5"}}, '.', kBad, 6},
        InstrumentCase{D::Lens, {{6, "0.001"}}, '.', nullptr, 0},
        InstrumentCase{D::Lens, {{6, "1e-300"}}, '.', nullptr, 0},
        // The ideal mirror's focal length has a sign; only a zero is refused.
        InstrumentCase{D::IdealMirror, {{6, "0"}}, '.', kBad, 6},
        InstrumentCase{D::IdealMirror, {{6, "-0"}}, '.', kBad, 6},
        InstrumentCase{D::IdealMirror, {{6, "-5"}}, '.', nullptr, 0},
        InstrumentCase{D::IdealMirror, {{6, "120"}}, '.', nullptr, 0},
        InstrumentCase{D::IdealMirror, {{6, "x"}}, '.', kNaN, 6},
        // spherical mirror
        InstrumentCase{D::SphereMirror, {{3, "0"}}, '.', kBad, 3},
        InstrumentCase{D::SphereMirror, {{3, "0"}, {4, "x"}}, '.', kBad, 3},
        InstrumentCase{D::SphereMirror, {{3, "-1"}}, '.', kBad, 3},
        InstrumentCase{D::SphereMirror, {{4, "30"}, {5, "30"}}, '.', kBad, 4},
        InstrumentCase{D::SphereMirror, {{4, "40"}, {5, "30"}}, '.', kBad, 4},
        InstrumentCase{D::SphereMirror, {{4, "-90"}, {5, "89.9"}}, '.', nullptr, 0},
        InstrumentCase{D::SphereMirror, {{4, "-90"}, {5, "90"}}, '.', kBad, 4},
        InstrumentCase{D::SphereMirror, {{4, "-90"}, {5, "90.0000001"}}, '.', kBad, 4},
        InstrumentCase{D::SphereMirror, {{5, "x"}}, '.', kNaN, 5},
        InstrumentCase{D::SphereMirror, {{2, ""}, {3, "0"}}, '.', kNaN, 2},
        InstrumentCase{D::SphereMirror, {{6, "not checked"}}, '.', nullptr, 0},
        // the arc's ends lie a radius from the centre and must be finite too
        InstrumentCase{D::SphereMirror, {{1, "3e38"}, {3, "3e38"}}, '.', kNaN, 3},
        InstrumentCase{
            D::SphereMirror, {{2, "-3e38"}, {3, "1e38"}, {4, "80"}, {5, "100"}}, '.', kNaN, 3},
        InstrumentCase{
            D::SphereMirror, {{2, "-3e38"}, {3, "1e38"}, {4, "-100"}, {5, "-80"}}, '.', nullptr, 0},
        InstrumentCase{D::SphereMirror, {{1, "3e38"}, {3, "1e30"}}, '.', nullptr, 0},
        InstrumentCase{D::SphereMirror, {{1, "3e38"}, {3, "3e38"}, {5, "x"}}, '.', kNaN, 5},
        // point source: a whole number of rays from 2 to 360, any angles,
        // an index multiple of at least 1; each box's range right after its number
        InstrumentCase{D::PointSource, {{3, "2"}}, '.', nullptr, 0},
        InstrumentCase{D::PointSource, {{3, "360"}, {4, "-720"}, {5, "1e3"}}, '.', nullptr, 0},
        InstrumentCase{D::PointSource, {{3, "1"}}, '.', kBad, 3},
        InstrumentCase{D::PointSource, {{3, "361"}}, '.', kBad, 3},
        InstrumentCase{D::PointSource, {{3, "12.5"}}, '.', kBad, 3},
        InstrumentCase{D::PointSource, {{3, "x"}}, '.', kNaN, 3},
        InstrumentCase{D::PointSource, {{3, "1"}, {4, "x"}}, '.', kBad, 3},
        InstrumentCase{D::PointSource, {{4, "x"}, {6, "0"}}, '.', kNaN, 4},
        InstrumentCase{D::PointSource, {{1, ""}}, '.', kNaN, 1},
        InstrumentCase{D::PointSource, {{5, "to"}}, '.', kNaN, 5},
        InstrumentCase{D::PointSource, {{6, "0.5"}}, '.', kBad, 6},
        InstrumentCase{D::PointSource, {{7, "not read"}}, '.', nullptr, 0},
        // parabolic mirror: vertex, focal length and aperture above 0, any axis
        InstrumentCase{D::ParabolicMirror, {{3, "0.5"}, {4, "-400"}, {5, "1e3"}}, '.', nullptr, 0},
        InstrumentCase{D::ParabolicMirror, {{3, "0"}}, '.', kBad, 3},
        InstrumentCase{D::ParabolicMirror, {{3, "-50"}}, '.', kBad, 3},
        InstrumentCase{D::ParabolicMirror, {{3, "f"}}, '.', kNaN, 3},
        InstrumentCase{D::ParabolicMirror, {{4, "axis"}}, '.', kNaN, 4},
        InstrumentCase{D::ParabolicMirror, {{5, "0"}}, '.', kBad, 5},
        InstrumentCase{D::ParabolicMirror, {{5, "-1"}}, '.', kBad, 5},
        InstrumentCase{D::ParabolicMirror, {{2, "y"}, {3, "0"}}, '.', kNaN, 2},
        InstrumentCase{D::ParabolicMirror, {{6, "not read"}}, '.', nullptr, 0}));

TEST(InstrumentChecks, FailedOkKeepsAcceptedFalseAfterAnEarlierPass) {
  InstrumentForm f = Filled(D::Light, {});
  PrepareToShow(f);
  f.Boxes[1] = "bad";
  EXPECT_FALSE(CheckInstrumentForm(f, '.').Passed());
  EXPECT_FALSE(f.Accepted);
  f.Boxes[1] = "1";
  EXPECT_TRUE(CheckInstrumentForm(f, '.').Passed());
  EXPECT_TRUE(f.Accepted);
  PrepareToShow(f);
  EXPECT_FALSE(f.Accepted);
}

struct TextCase {
  std::map<int, std::string> edits;
  const char* message;
  int focus;
};

TEST(RemarkChecks, GiveTheMessageAndFocus) {
  const std::vector<TextCase> cases = {
      {{}, nullptr, 0},
      {{{5, ""}}, EmptyText, 5},
      {{{5, " "}}, nullptr, 0},  // blanks are text
      {{{1, "12a"}, {5, ""}}, NotANumber, 1},
      {{{1, "12.5"}}, NotANumber, 1},  // the corner is computed in whole units
      {{{2, "1e2"}}, NotANumber, 2},
      {{{1, " -40 "}, {2, "+7"}}, nullptr, 0},
      {{{3, "12.5"}, {4, "1e2"}}, nullptr, 0},  // the shown far corner needs only numbers
      {{{3, "Edit1"}}, NotANumber, 3},
      {{{4, ""}}, NotANumber, 4},
      {{{1, "99999999999"}}, NotANumber, 1},
  };
  for (const TextCase& c : cases) {
    RemarkForm f;
    f.Boxes = {"", "10", "20", "30", "40", "text"};
    for (const auto& [edit, text] : c.edits) f.Boxes[edit] = text;
    const CheckResult r = CheckRemarkForm(f, '.');
    SCOPED_TRACE(f.Boxes[1] + "|" + f.Boxes[2] + "|" + f.Boxes[3] + "|" + f.Boxes[4] + "|" +
                 f.Boxes[5]);
    if (c.message == nullptr) {
      EXPECT_TRUE(r.Passed()) << r.message;
      EXPECT_TRUE(f.Accepted);
    } else {
      EXPECT_EQ(r.message, c.message);
      EXPECT_EQ(r.focus, c.focus);
      EXPECT_FALSE(f.Accepted);
    }
  }
}

TEST(ExperimentChecks, TakeWholeNumbersXBeforeY) {
  const std::vector<TextCase> cases = {
      {{}, nullptr, 0},
      {{{1, ""}, {2, ""}}, NotANumber, 1},
      {{{2, ""}}, NotANumber, 2},
      {{{1, "-50"}, {2, " 1000 "}}, nullptr, 0},
      {{{1, "12.5"}}, NotANumber, 1},
      {{{2, "1e2"}}, NotANumber, 2},
      {{{2, "Edit1"}}, NotANumber, 2},
      // The partial reflections' threshold, percent of a ray: above 0, at most 100.
      {{{3, "0.5"}}, nullptr, 0},
      {{{3, "100"}}, nullptr, 0},
      {{{3, "0"}}, InvalidNumber, 3},
      {{{3, "100.5"}}, InvalidNumber, 3},
      {{{3, "-1"}}, InvalidNumber, 3},
      {{{3, "a lot"}}, NotANumber, 3},
      {{{2, "x"}, {3, "0"}}, NotANumber, 2},
  };
  for (const TextCase& c : cases) {
    ExperimentForm f;
    f.Boxes = {"", "400", "300", "1"};
    for (const auto& [edit, text] : c.edits) f.Boxes[edit] = text;
    SCOPED_TRACE(f.Boxes[1] + "|" + f.Boxes[2]);
    const CheckResult r = CheckExperimentForm(f, '.');
    if (c.message == nullptr) {
      EXPECT_TRUE(r.Passed()) << r.message;
      EXPECT_TRUE(f.Accepted);
    } else {
      EXPECT_EQ(r.message, c.message);
      EXPECT_EQ(r.focus, c.focus);
      EXPECT_FALSE(f.Accepted);
    }
  }
}

TEST(SphereMirror, FocalLengthBoxShowsHalfTheRadius) {
  InstrumentForm f = Forms().SphereMirror;
  for (const auto& [radius, shown] : std::vector<std::pair<std::string, std::string>>{
           {"80.3", "40.15"}, {"5", "2.5"}, {"1e-3", "0.0005"}, {"12a", "0.0005"}}) {
    f.Boxes[3] = radius;
    UpdateFocalLengthBox(f, '.');
    EXPECT_EQ(f.Boxes[6], shown) << radius;  // a radius that is not a number changes nothing
  }
  f.Boxes[3] = "80,3";
  UpdateFocalLengthBox(f, ',');
  EXPECT_EQ(f.Boxes[6], "40,15");
  InstrumentForm light = Forms().Light;
  UpdateFocalLengthBox(light, '.');
  EXPECT_EQ(light.Boxes[6], "1");
}

TEST(ColorBlock, SlidersAndLabelStayInStep) {
  InstrumentForm f = Forms().Light;
  f.Color = platform::RGB(10, 20, 30);
  PrepareToShow(f);
  EXPECT_EQ(f.ColorChannels[1], 10);
  EXPECT_EQ(f.ColorChannels[2], 20);
  EXPECT_EQ(f.ColorChannels[3], 30);

  f.ColorChannels[2] = 200;
  SliderMoved(f);
  EXPECT_EQ(f.Color, 10 + 256 * 200 + 65536 * 30);

  ColorChosen(f, platform::RGB(1, 2, 3));
  EXPECT_EQ(f.Color, platform::RGB(1, 2, 3));
  EXPECT_EQ(f.ColorChannels[1], 1);
  EXPECT_EQ(f.ColorChannels[2], 2);
  EXPECT_EQ(f.ColorChannels[3], 3);
}

TEST(ColorBlock, SphereMirrorBlockIsInertButShowStillSetsSliders) {
  InstrumentForm f = Forms().SphereMirror;
  f.Color = platform::RGB(0, 128, 255);
  PrepareToShow(f);
  EXPECT_EQ(f.ColorChannels[2], 128);
  EXPECT_EQ(f.ColorChannels[3], 255);
  f.ColorChannels[1] = 77;
  SliderMoved(f);
  ColorChosen(f, platform::clRed);
  EXPECT_EQ(f.Color, platform::RGB(0, 128, 255));
  EXPECT_EQ(f.ColorChannels[1], 77);
}

// MemoText ends each line with CR LF, the last included. MemoLines takes CR LF, CR or LF as one
// break, and a break at the very end opens no further line. LF followed by CR counts as two
// breaks, hence two empty lines.
TEST(Memo, TextAndLinesRoundTrip) {
  EXPECT_EQ(MemoText({}), "");
  EXPECT_EQ(MemoText({"a", "", "b"}), "a\r\n\r\nb\r\n");
  EXPECT_EQ(MemoLines(""), std::vector<std::string>{});
  EXPECT_EQ(MemoLines("one"), std::vector<std::string>{"one"});
  EXPECT_EQ(MemoLines("a\r\nb\rc\nd"), (std::vector<std::string>{"a", "b", "c", "d"}));
  EXPECT_EQ(MemoLines("a\r\n"), std::vector<std::string>{"a"});
  EXPECT_EQ(MemoLines("a\r\n\r\n"), (std::vector<std::string>{"a", ""}));
  EXPECT_EQ(MemoLines("\n\r"), (std::vector<std::string>{"", ""}));
  // This text comes back unchanged because its breaks are CR LF throughout and its last line is
  // ended; the bare "one" above would come back with a break added.
  const std::string intro = "First line\r\n\r\n  third, indented\r\n";
  EXPECT_EQ(MemoText(MemoLines(intro)), intro);
}

// Catches an aperture whose gap lies off its segment, beyond an end or has no
// width being accepted.
TEST(InstrumentChecks, ApertureRefusesAGapOffItsSegment) {
  const std::map<int, std::string> ends = {{1, "0"},  {2, "0"}, {3, "100"}, {4, "0"},
                                           {5, "50"}, {6, "0"}, {7, "20"}};
  const std::vector<TextCase> cases = {
      {{}, nullptr, 0},
      {{{5, "10"}}, nullptr, 0},         // the gap reaches the first end
      {{{6, "0.4"}}, nullptr, 0},        // within a shown coordinate's rounding
      {{{5, "5"}}, InvalidNumber, 5},    // half of it beyond the first end
      {{{5, "95"}}, InvalidNumber, 5},   // beyond the second
      {{{5, "150"}}, InvalidNumber, 5},  // beside the segment on its line
      {{{6, "8"}}, InvalidNumber, 5},    // off the line
      {{{7, "120"}}, InvalidNumber, 5},  // wider than the segment
      {{{3, "0"}}, InvalidNumber, 5},    // a segment of no length
      {{{7, "0"}}, InvalidNumber, 7},    // no gap
      {{{7, "-20"}}, InvalidNumber, 7},
      {{{7, "x"}}, NotANumber, 7},
      {{{5, "gap"}}, NotANumber, 5},
  };
  for (size_t i = 0; i < cases.size(); ++i) {
    const TextCase& c = cases[i];
    std::map<int, std::string> edits = ends;
    for (const auto& [edit, text] : c.edits) edits[edit] = text;
    InstrumentForm f = Filled(D::Aperture, edits);
    const CheckResult r = CheckInstrumentForm(f, '.');
    EXPECT_EQ(r.message, c.message == nullptr ? "" : c.message) << "case " << i;
    EXPECT_EQ(r.focus, c.focus) << "case " << i;
    EXPECT_EQ(f.Accepted, c.message == nullptr) << "case " << i;
  }
}

// Catches a beam splitter accepting a share of a ray below none or above the whole.
TEST(InstrumentChecks, BeamSplitterTakesAReflectanceFromNoneToAll) {
  const std::map<int, std::string> ends = {{1, "0"}, {2, "0"}, {3, "100"},
                                           {4, "0"}, {5, "0"}, {6, "0.5"}};
  const std::vector<TextCase> cases = {
      {{}, nullptr, 0},
      {{{6, "0"}}, nullptr, 0},
      {{{6, "1"}}, nullptr, 0},
      {{{6, "0.3"}}, nullptr, 0},
      {{{6, "1.01"}}, InvalidNumber, 6},
      {{{6, "-0.1"}}, InvalidNumber, 6},
      {{{6, "half"}}, NotANumber, 6},
      {{{3, "x"}}, NotANumber, 3},
  };
  for (size_t i = 0; i < cases.size(); ++i) {
    const TextCase& c = cases[i];
    std::map<int, std::string> edits = ends;
    for (const auto& [edit, text] : c.edits) edits[edit] = text;
    InstrumentForm f = Filled(D::BeamSplitter, edits);
    const CheckResult r = CheckInstrumentForm(f, '.');
    EXPECT_EQ(r.message, c.message == nullptr ? "" : c.message) << "case " << i;
    EXPECT_EQ(r.focus, c.focus) << "case " << i;
    EXPECT_EQ(f.Accepted, c.message == nullptr) << "case " << i;
  }
}

}  // namespace
}  // namespace dialogs
