// The project file: the exact bytes the writer produces, the round trip of
// every kind, the reader's line ends, separators, header checks and what a
// damaged file leaves in the scene.
#include "project/project_file.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <string>
#include <vector>

namespace {

using scene::Scene;

uint32_t Bits(float v) {
  return std::bit_cast<uint32_t>(v);
}

// The file's lines, split at CR LF (the writer's only line end).
std::vector<std::string> LinesOf(const std::string& bytes) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t at; (at = bytes.find("\r\n", start)) != std::string::npos; start = at + 2) {
    lines.push_back(bytes.substr(start, at - start));
  }
  EXPECT_EQ(start, bytes.size()) << "the file must end with CR LF";
  return lines;
}

std::string Join(const std::vector<std::string>& lines, const std::string& end) {
  std::string out;
  for (const auto& l : lines) out += l + end;
  return out;
}

// Header with the given counts (lights, quadrates, triangles, 4, 5, lenses,
// mirrors, plane mirrors, lines, remarks), origin and scale.
std::vector<std::string> Header(std::vector<std::string> counts, std::string originX = "0",
                                std::string originY = "0", std::string scale = "1") {
  std::vector<std::string> h = {"Lumivex V1.0 Quorvel"};
  counts.resize(12, "0");
  h.insert(h.end(), counts.begin(), counts.end());
  h.push_back(originX);
  h.push_back(originY);
  h.push_back(scale);
  return h;
}

Scene FullScene() {
  Scene s;
  s.OriginX = -12;
  s.OriginY = 345;
  s.Scale = 3;
  s.Lights.Items[0] = {"", 1.3f, -0.1f, 1e-6f, 123456.7f, 1.0f, 255, 0, 7};
  s.Lights.Items[1] = {"", 0.0f, 2.5e-42f, 3.4e38f, -1.17549435e-38f, 1.5f, 1, 2, 3};
  s.Lights.Count = 2;
  s.Quadrates.Items[0] = {"", 10.5f, 20.25f, 300.125f, 400.0625f, 1.3f, 10, 20, 30};
  s.Quadrates.Count = 1;
  s.Triangles.Items[0] = {"", 1, 2, 3, 4, 5, 6.7f, 1.52f, 40, 50, 60};
  s.Triangles.Count = 1;
  s.ConvergingLenses.Items[0] = {"", 100, 100, 100, 200, 100.0f, 255, 255, 255};
  s.ConvergingLenses.Count = 1;
  s.DivergingLenses.Items[0] = {"", 7, 8, 9, 10, 33.3f, 1, 1, 1};
  s.DivergingLenses.Count = 1;
  scene::TSphereMirrorRec m{};
  m.CenterX = 400, m.CenterY = 300, m.Radius = 80, m.StartAngle = -1.0471976f;
  m.EndAngle = 1.0471976f;
  scene::UpdateMirrorEnds(m);
  m.Red = 9, m.Green = 8, m.Blue = 7;
  s.ConvexMirrors.Items[0] = m;
  s.ConvexMirrors.Count = 1;
  // Stored end points that do not match the arc travel as they are.
  m.StartX = 1.25f, m.EndY = -2.5f;
  s.ConcaveMirrors.Items[0] = m;
  s.ConcaveMirrors.Count = 1;
  s.PlaneMirrors.Items[0] = {"", 11, 12, 13, 14, 1, 2, 3};
  s.PlaneMirrors.Count = 1;
  s.Lines.Items[0] = {"", -1, -2, -3, -4, 4, 5, 6};
  s.Lines.Count = 1;
  s.Remarks.Items[0] = {"  spaced text  ", 5, 6, 55.5f, 26, 0, 128, 255, 12, "DejaVu Sans"};
  s.Remarks.Count = 1;
  s.Intro = "first line\r\nsecond line";
  return s;
}

void ExpectSameFile(const Scene& a, const Scene& b) {
  EXPECT_EQ(a.OriginX, b.OriginX);
  EXPECT_EQ(a.OriginY, b.OriginY);
  EXPECT_EQ(a.Scale, b.Scale);
  EXPECT_EQ(a.Intro, b.Intro);
  ASSERT_EQ(a.Lights.Count, b.Lights.Count);
  for (int i = 0; i < a.Lights.Count; ++i) {
    const auto &x = a.Lights.Items[i], &y = b.Lights.Items[i];
    for (auto [p, q] : {std::pair{x.X1, y.X1},
                        {x.Y1, y.Y1},
                        {x.X2, y.X2},
                        {x.Y2, y.Y2},
                        {x.IndexMultiple, y.IndexMultiple}}) {
      EXPECT_EQ(Bits(p), Bits(q)) << "light " << i << ": " << p << " vs " << q;
    }
    EXPECT_EQ(scene::ColorOf(x), scene::ColorOf(y));
  }
  ASSERT_EQ(a.Quadrates.Count, b.Quadrates.Count);
  {
    const auto &x = a.Quadrates.Items[0], &y = b.Quadrates.Items[0];
    for (auto [p, q] : {std::pair{x.X1, y.X1},
                        {x.Y1, y.Y1},
                        {x.X2, y.X2},
                        {x.Y2, y.Y2},
                        {x.RefractiveIndex, y.RefractiveIndex}}) {
      EXPECT_EQ(Bits(p), Bits(q));
    }
    EXPECT_EQ(scene::ColorOf(x), scene::ColorOf(y));
  }
  ASSERT_EQ(a.Triangles.Count, b.Triangles.Count);
  {
    const auto &x = a.Triangles.Items[0], &y = b.Triangles.Items[0];
    for (auto [p, q] : {std::pair{x.X1, y.X1},
                        {x.Y1, y.Y1},
                        {x.X2, y.X2},
                        {x.Y2, y.Y2},
                        {x.X3, y.X3},
                        {x.Y3, y.Y3},
                        {x.RefractiveIndex, y.RefractiveIndex}}) {
      EXPECT_EQ(Bits(p), Bits(q));
    }
    EXPECT_EQ(scene::ColorOf(x), scene::ColorOf(y));
  }
  for (auto [la, lb] : {std::pair{&a.ConvergingLenses, &b.ConvergingLenses},
                        {&a.DivergingLenses, &b.DivergingLenses}}) {
    ASSERT_EQ(la->Count, lb->Count);
    const auto &x = la->Items[0], &y = lb->Items[0];
    for (auto [p, q] : {std::pair{x.X1, y.X1},
                        {x.Y1, y.Y1},
                        {x.X2, y.X2},
                        {x.Y2, y.Y2},
                        {x.FocalLength, y.FocalLength}}) {
      EXPECT_EQ(Bits(p), Bits(q));
    }
    EXPECT_EQ(scene::ColorOf(x), scene::ColorOf(y));
  }
  for (auto [la, lb] :
       {std::pair{&a.ConvexMirrors, &b.ConvexMirrors}, {&a.ConcaveMirrors, &b.ConcaveMirrors}}) {
    ASSERT_EQ(la->Count, lb->Count);
    const auto &x = la->Items[0], &y = lb->Items[0];
    for (auto [p, q] : {std::pair{x.CenterX, y.CenterX},
                        {x.CenterY, y.CenterY},
                        {x.Radius, y.Radius},
                        {x.StartAngle, y.StartAngle},
                        {x.EndAngle, y.EndAngle},
                        {x.StartX, y.StartX},
                        {x.StartY, y.StartY},
                        {x.EndX, y.EndX},
                        {x.EndY, y.EndY}}) {
      EXPECT_EQ(Bits(p), Bits(q));
    }
    EXPECT_EQ(scene::ColorOf(x), scene::ColorOf(y));
  }
  for (auto [la, lb] : {std::pair{&a.PlaneMirrors, &b.PlaneMirrors}, {&a.Lines, &b.Lines}}) {
    ASSERT_EQ(la->Count, lb->Count);
    const auto &x = la->Items[0], &y = lb->Items[0];
    for (auto [p, q] : {std::pair{x.X1, y.X1}, {x.Y1, y.Y1}, {x.X2, y.X2}, {x.Y2, y.Y2}}) {
      EXPECT_EQ(Bits(p), Bits(q));
    }
    EXPECT_EQ(scene::ColorOf(x), scene::ColorOf(y));
  }
  ASSERT_EQ(a.Remarks.Count, b.Remarks.Count);
  {
    const auto &x = a.Remarks.Items[0], &y = b.Remarks.Items[0];
    for (auto [p, q] : {std::pair{x.X1, y.X1}, {x.Y1, y.Y1}, {x.X2, y.X2}, {x.Y2, y.Y2}}) {
      EXPECT_EQ(Bits(p), Bits(q));
    }
    EXPECT_EQ(x.Text, y.Text);
    EXPECT_EQ(x.FontName, y.FontName);
    EXPECT_EQ(x.FontSize, y.FontSize);
    EXPECT_EQ(scene::ColorOf(x), scene::ColorOf(y));
  }
}

TEST(ProjectFile, EmptySceneIsTheHeaderAndOneEmptyIntroductionLine) {
  Scene s;
  s.Scale = 1;
  const std::string bytes = project::WriteProject(s, '.').Bytes;
  EXPECT_EQ(bytes, Join(Header({}), "\r\n") + "\r\n");

  Scene back;
  ASSERT_TRUE(project::ReadProject(bytes, back).Ok);
  EXPECT_EQ(back.Intro, "");
  EXPECT_EQ(back.Scale, 1);
  EXPECT_EQ(scene::InstrumentCount(back), 0);
}

TEST(ProjectFile, EveryKindRoundTripsBitForBit) {
  const Scene s = FullScene();
  const std::string bytes = project::WriteProject(s, '.').Bytes;
  Scene back;
  back.Scale = 1;
  const auto r = project::ReadProject(bytes, back);
  ASSERT_TRUE(r.Ok) << r.Message;
  ExpectSameFile(s, back);
  EXPECT_EQ(project::WriteProject(back, '.').Bytes, bytes);
}

TEST(ProjectFile, LinesFollowTheFixedOrderAndNotation) {
  const auto lines = LinesOf(project::WriteProject(FullScene(), '.').Bytes);
  // Header: counts in kind-code order, kinds 4 and 5 always "0".
  const std::vector<std::string> header = {"Lumivex V1.0 Quorvel",
                                           "2",
                                           "1",
                                           "1",
                                           "0",
                                           "0",
                                           "1",
                                           "1",
                                           "1",
                                           "1",
                                           "1",
                                           "1",
                                           "1",
                                           "-12",
                                           "345",
                                           "3"};
  ASSERT_GE(lines.size(), header.size());
  EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 16), header);
  // The first light: the exact value of each 32-bit float, 15 digits.
  const std::vector<std::string> light = {"1.29999995231628",
                                          "-0.100000001490116",
                                          "9.99999997475243E-7",
                                          "123456.703125",
                                          "1",
                                          "255",
                                          "0",
                                          "7"};
  EXPECT_EQ(std::vector<std::string>(lines.begin() + 16, lines.begin() + 24), light);
  // The remark is the last record: text, font size through the float
  // notation, font name, colour; then the introduction.
  EXPECT_EQ(std::vector<std::string>(lines.end() - 10, lines.end()),
            (std::vector<std::string>{"55.5", "26", "  spaced text  ", "12", "DejaVu Sans", "0",
                                      "128", "255", "first line", "second line"}))
      << "remark record";
}

TEST(ProjectFile, WriterUsesTheSeparatorItIsGivenAndReaderAcceptsBoth) {
  Scene s = FullScene();
  const std::string comma = project::WriteProject(s, ',').Bytes;
  const auto lines = LinesOf(comma);
  EXPECT_EQ(lines[16], "1,29999995231628");
  EXPECT_EQ(lines[19], "123456,703125");

  Scene back;
  const auto r = project::ReadProject(comma, back);
  ASSERT_TRUE(r.Ok) << r.Message;
  ExpectSameFile(s, back);
}

TEST(ProjectFile, LineEndsCrLfCrOrLfReadAlike) {
  const Scene s = FullScene();
  const std::string crlf = project::WriteProject(s, '.').Bytes;
  for (const std::string end : {"\r", "\n"}) {
    std::string other;
    for (size_t i = 0; i < crlf.size(); ++i) {
      if (crlf.compare(i, 2, "\r\n") == 0) {
        other += end;
        ++i;
      } else {
        other += crlf[i];
      }
    }
    Scene back;
    const auto r = project::ReadProject(other, back);
    ASSERT_TRUE(r.Ok) << r.Message;
    ExpectSameFile(s, back);
  }
  // Mixed ends, and no line end after the last line.
  Scene mixed;
  ASSERT_TRUE(project::ReadProject(Join(Header({"0"}), "\n") + "intro\r\nlast", mixed).Ok);
  EXPECT_EQ(mixed.Intro, "intro\r\nlast");
}

TEST(ProjectFile, IntroductionComesBackAsItWasWritten) {
  struct Case {
    std::string intro, after;
  };
  const Case cases[] = {
      {"", ""},
      {"one", "one"},
      {"a\r\nb", "a\r\nb"},
      {"a\r\n\r\nb\r\n", "a\r\n\r\nb\r\n"},  // empty lines inside and a break at the end
      {"a\nb\rc", "a\r\nb\r\nc"},            // any line break is stored as CR LF
  };
  for (const auto& c : cases) {
    Scene s;
    s.Scale = 1;
    s.Intro = c.intro;
    const std::string first = project::WriteProject(s, '.').Bytes;
    Scene back;
    ASSERT_TRUE(project::ReadProject(first, back).Ok);
    EXPECT_EQ(back.Intro, c.after) << "intro '" << c.intro << "'";
    // Save, open and save again: the same bytes.
    Scene again;
    const std::string second = project::WriteProject(back, '.').Bytes;
    ASSERT_TRUE(project::ReadProject(second, again).Ok);
    EXPECT_EQ(project::WriteProject(again, '.').Bytes, second);
  }
}

TEST(ProjectFile, HeaderAcceptsTheForgivingFields) {
  // Lines and remarks counts are decimal numbers, truncated; so are the scale
  // and a remark's font size; text lines are kept with their blanks.
  auto file =
      Header({"0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "2.0", "1.9"}, "5", "-6", "2.9");
  for (int i = 0; i < 2; ++i) {
    for (const char* v : {"1", "2", "3", "4", "9", "8", "7"}) file.push_back(v);
  }
  for (const char* v : {"1", "2", "3", "4", " text ", "12.9", "Serif", "1", "2", "3"}) {
    file.push_back(v);
  }
  Scene s;
  const auto r = project::ReadProject(Join(file, "\r\n"), s);
  ASSERT_TRUE(r.Ok) << r.Message;
  EXPECT_EQ(s.Lines.Count, 2);
  EXPECT_EQ(s.Remarks.Count, 1);
  EXPECT_EQ(s.Scale, 2);
  EXPECT_EQ(s.OriginX, 5);
  EXPECT_EQ(s.OriginY, -6);
  EXPECT_EQ(s.Remarks.Items[0].Text, " text ");
  EXPECT_EQ(s.Remarks.Items[0].FontSize, 12);
  EXPECT_EQ(s.Intro, "");  // the file ends right after the last record
}

// Catches the count lines of the codes without a list (4 and 5) being read as
// counts: whatever they hold, the file opens.
TEST(ProjectFile, CountLinesOfTheReservedCodesAreNotRead) {
  auto file = Header({"1"});
  file[4] = "x";
  file[5] = "-7";
  for (const char* v : {"1", "2", "3", "4", "1", "255", "255", "255"}) file.push_back(v);
  Scene s;
  const auto r = project::ReadProject(Join(file, "\r\n"), s);
  ASSERT_TRUE(r.Ok) << r.Message;
  EXPECT_EQ(s.Lights.Count, 1);
  EXPECT_EQ(s.Lights.Items[0].X2, 3);
}

TEST(ProjectFile, DamagedHeaderStopsAtItsLineAndNamesIt) {
  struct Case {
    int line;  // 0-based line of the bad value
    std::string text;
    std::string message;
  };
  const Case cases[] = {
      {1, "2.0", "Line 2 holds '2.0', which is not a whole number."},  // count of lights
      {6, "x", "Line 7 holds 'x', which is not a whole number."},
      {2, "31", "Line 3 holds '31', which is not a count from 0 to 30."},
      {3, "-1", "Line 4 holds '-1', which is not a count from 0 to 30."},
      {12, "30.5e1", "Line 13 holds '30.5e1', which is not a count from 0 to 30."},
      {13, "", "Line 14 holds '', which is not a whole number."},
      {15, "0", "Line 16 holds '0', which is not a scale of 1 or more."},
      {15, "0.9", "Line 16 holds '0.9', which is not a scale of 1 or more."},
      {15, "1e20", "Line 16 holds '1e20', which is too large for a whole number."},
  };
  for (const auto& c : cases) {
    auto file = Header({});
    file[c.line] = c.text;
    Scene s;
    s.Scale = 7;
    s.Intro = "kept";
    const auto r = project::ReadProject(Join(file, "\r\n"), s);
    EXPECT_FALSE(r.Ok);
    EXPECT_EQ(r.Message, c.message);
    EXPECT_EQ(s.Scale, 7) << "an unusable scale is not stored";
    EXPECT_EQ(s.Intro, "kept") << "the introduction is not read";
  }
}

TEST(ProjectFile, ConversionErrorKeepsTheListsCompletedBeforeIt) {
  Scene good = FullScene();
  auto lines = LinesOf(project::WriteProject(good, '.').Bytes);
  // Lights (2 x 8 lines) then the quadrate: its refractive index is line 36.
  ASSERT_EQ(lines[36], "1.29999995231628");
  for (const std::string bad : {"1.3.0", "1e39", "", "nan"}) {
    auto damaged = lines;
    damaged[36] = bad;
    Scene s;
    s.Scale = 1;
    const auto r = project::ReadProject(Join(damaged, "\r\n"), s);
    EXPECT_FALSE(r.Ok);
    EXPECT_NE(r.Message.find("Line 37 holds '" + bad + "'"), std::string::npos) << r.Message;
    EXPECT_EQ(s.OriginX, -12);  // header values keep their new values
    EXPECT_EQ(s.Scale, 3);
    EXPECT_EQ(s.Lights.Count, 2);  // completed before the fault
    EXPECT_EQ(Bits(s.Lights.Items[1].IndexMultiple), Bits(1.5f));
    EXPECT_EQ(s.Quadrates.Count, 0);  // being read
    EXPECT_EQ(s.Triangles.Count, 0);  // after it
    EXPECT_EQ(s.Remarks.Count, 0);
    EXPECT_EQ(s.Intro, "");
  }
}

TEST(ProjectFile, FileEndingInsideARecordIsAnError) {
  auto file = Header({"1"});
  file.push_back("1");
  file.push_back("2");
  Scene s;
  const auto r = project::ReadProject(Join(file, "\r\n"), s);
  EXPECT_FALSE(r.Ok);
  EXPECT_EQ(r.Message, "The file ends before line 19, which should hold a number.");
  EXPECT_EQ(s.Lights.Count, 0);
}

TEST(ProjectFile, WrongMagicLineIsErrorFileAndReadsNothing) {
  for (const std::string first : {"lumivex V1.0 Quorvel", "Lumivex V1.0 Quorvel ", ""}) {
    auto file = Header({"0"}, "40", "50");
    file[0] = first;
    Scene s;
    s.OriginX = 1;
    const auto r = project::ReadProject(Join(file, "\r\n"), s);
    EXPECT_FALSE(r.Ok);
    EXPECT_EQ(r.Message, "error file");
    EXPECT_EQ(s.OriginX, 1);
  }
  Scene s;
  EXPECT_EQ(project::ReadProject("", s).Message, "error file");
}

// Catches: a file saved by a text editor that writes a UTF-8 byte-order mark
// before the magic line was refused as "error file".
TEST(ProjectFile, AByteOrderMarkBeforeTheMagicLineIsAccepted) {
  const Scene full = FullScene();
  const std::string bytes = project::WriteProject(full, '.').Bytes;
  Scene plain, marked;
  ASSERT_TRUE(project::ReadProject(bytes, plain).Ok);
  const auto r = project::ReadProject("\xEF\xBB\xBF" + bytes, marked);
  ASSERT_TRUE(r.Ok) << r.Message;
  EXPECT_EQ(project::WriteProject(marked, '.').Bytes, bytes);
  EXPECT_EQ(marked.Intro, plain.Intro);
  Scene s;
  EXPECT_EQ(project::ReadProject("\xEF\xBB\xBF\xEF\xBB\xBF" + bytes, s).Message, "error file")
      << "one mark, not two";
}

// Catches: "error file" said nothing of which file or what it held.
TEST(ProjectFile, AFileThatIsNotAProjectIsNamedWithItsFirstLine) {
  const std::string kMagic = "'Lumivex V1.0 Quorvel'.";
  const std::pair<std::string, std::string> cases[] = {
      {"Not a project\r\nmore", "holds 'Not a project', not " + kMagic},
      {"\xEF\xBB\xBFlumivex V1.0 Quorvel\n", "holds 'lumivex V1.0 Quorvel', not " + kMagic},
      {"", "is empty, not " + kMagic},
      {"\r\nLumivex V1.0 Quorvel\r\n", "is empty, not " + kMagic},
      {"\x1b[2J\xff", "holds '\\x1b[2J\\xff', not " + kMagic},
      {std::string(100, 'x'), "holds '" + std::string(40, 'x') + "...', not " + kMagic},
  };
  for (const auto& [bytes, said] : cases) {
    SCOPED_TRACE(bytes);
    Scene s;
    const auto r = project::ReadProjectFile("/home/t/bad\x1b.lmx", bytes, s);
    EXPECT_FALSE(r.Ok);
    EXPECT_EQ(r.Message, "error file\nThe first line of \"/home/t/bad\\x1b.lmx\" " + said);
  }
  Scene s;
  const std::string damaged = Join(Header({"x"}), "\r\n");
  EXPECT_EQ(project::ReadProjectFile("a.lmx", damaged, s).Message,
            project::ReadProject(damaged, s).Message)
      << "other messages as they are";
}

TEST(ProjectFile, FieldsTheFileDoesNotStoreStartEmpty) {
  Scene s = FullScene();
  s.Lights.Items[0].Text = "never saved";
  s.ConvexMirrors.Items[0].FocalLength = 40;
  const std::string bytes = project::WriteProject(s, '.').Bytes;
  Scene back = FullScene();  // slots that already hold records, as after ClearQj
  back.ConvexMirrors.Items[0].FocalLength = 99;
  scene::ClearQj(back);
  ASSERT_TRUE(project::ReadProject(bytes, back).Ok);
  EXPECT_EQ(back.Lights.Items[0].Text, "");
  EXPECT_EQ(back.ConvexMirrors.Items[0].FocalLength, 0.0f);
}

// A line break inside a remark would shift every later line of the file.
TEST(ProjectFile, RemarkTextStaysOnItsOneLine) {
  Scene s = FullScene();
  s.Remarks.Items[0].Text = "two\r\nlines";
  Scene back;
  ASSERT_TRUE(project::ReadProject(project::WriteProject(s, '.').Bytes, back).Ok);
  EXPECT_EQ(back.Remarks.Items[0].Text, "two  lines");
  EXPECT_EQ(back.Intro, s.Intro);
}

}  // namespace
