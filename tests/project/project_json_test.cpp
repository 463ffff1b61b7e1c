// The JSON experiment (format 2): every example through both formats, the
// numbers it writes, beams and fans kept as groups, which format Save picks,
// and the documents it refuses whole.
#include "project/project_json.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "file_text.h"
#include "full_scene.h"
#include "optics/ray_launch.h"
#include "project/project_file.h"
#include "scene/undo_history.h"

namespace {

namespace fs = std::filesystem;
using testing_support::Slurp;

scene::Scene Empty() {
  scene::Scene s;
  s.Scale = 1;
  return s;
}

scene::TLightRec Light(float x1, float y1, float x2, float y2) {
  return {"", x1, y1, x2, y2, 1, 255, 255, 255};
}

/// Links lights `members` as one group, as the beam and fan tools leave them.
void Link(const scene::Scene& s, scene::LightGroups& groups, scene::GroupShape shape,
          const std::vector<int32_t>& members) {
  scene::LightGroup& g = groups.Items[groups.Count++];
  g.Layout.Shape = shape;
  g.Layout.Count = static_cast<int32_t>(members.size());
  for (size_t j = 0; j < members.size(); ++j) {
    g.Index[j] = members[j];
    g.Written[j] = s.Lights.Items[members[j]];
  }
}

/// A fan of three lights from (100, 300) and a beam of two, beside a mirror.
struct Grouped {
  scene::Scene s = Empty();
  scene::LightGroups groups;
  Grouped() {
    for (int j = 0; j < 3; ++j)
      s.Lights.Items[s.Lights.Count++] = Light(100, 300, 160, 320 - 20.0f * j);
    s.Lights.Items[s.Lights.Count++] = Light(300, 100, 300, 150);
    s.Lights.Items[s.Lights.Count++] = Light(340, 100, 340, 150);
    s.PlaneMirrors.Items[s.PlaneMirrors.Count++] = {"", 500, 200, 520, 400, 200, 200, 200};
    Link(s, groups, scene::GroupShape::Fan, {0, 1, 2});
    Link(s, groups, scene::GroupShape::ParallelBeam, {3, 4});
  }
};

std::string JsonOf(const scene::Scene& s, const scene::LightGroups& groups = {}) {
  const project::WriteResult w = project::WriteProjectJson(s, groups);
  EXPECT_TRUE(w.Ok) << w.Message;
  return w.Bytes;
}

std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  const size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

TEST(ProjectJson, EveryExampleGoesToFormatTwoAndBackByteForByte) {
  const char* root = std::getenv("LUMIVEX_SOURCE_DIR");
  ASSERT_NE(root, nullptr) << "CTest sets LUMIVEX_SOURCE_DIR";
  int examples = 0;
  for (const auto& entry : fs::directory_iterator(fs::path(root) / "examples")) {
    if (entry.path().extension() != ".lmx") continue;
    SCOPED_TRACE(entry.path().string());
    ++examples;
    const std::string original = Slurp(entry.path());
    scene::Scene first = Empty();
    ASSERT_TRUE(project::ReadProject(original, first).Ok);
    const std::string json = JsonOf(first);
    scene::Scene back = Empty();
    scene::LightGroups groups;
    const project::ReadResult r = project::ReadProject(json, back, &groups);
    ASSERT_TRUE(r.Ok) << r.Message;
    EXPECT_EQ(groups.Count, 0);
    EXPECT_EQ(project::WriteExperiment(back, groups, '.').Bytes, original);
    EXPECT_EQ(JsonOf(back), json);
  }
  EXPECT_GT(examples, 0);
}

TEST(ProjectJson, AFullSceneOfEveryKindReadsBackTheSame) {
  scene::Scene s = bench::FullScene();
  s.Intro = "first line\r\nsecond line";
  s.Remarks.Items[0].Text = "caf\xC3\xA9 \"quoted\"";
  const std::string json = JsonOf(s);
  scene::Scene back = Empty();
  ASSERT_TRUE(project::ReadProject(json, back).Ok);
  EXPECT_EQ(project::WriteProject(back, '.').Bytes, project::WriteProject(s, '.').Bytes);
  EXPECT_EQ(back.Intro, s.Intro);
  EXPECT_EQ(back.Remarks.Items[0].Text, s.Remarks.Items[0].Text);
}

TEST(ProjectJson, NumbersAreTheShortestDecimalsOfTheirFloats) {
  const struct {
    float value;
    const char* written;
  } cases[] = {
      {100, "100"},
      {0.1f, "0.1"},
      {-6.84243965148926f, "-6.8424397"},
      {-0.0f, "-0.0"},
      {3.4028235e38f, "3.4028235e+38"},
      {1e-45f, "1e-45"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.written);
    scene::Scene s = Empty();
    s.Lights.Items[s.Lights.Count++] = Light(c.value, 0, 10, 0);
    const std::string json = JsonOf(s);
    EXPECT_NE(json.find("\"start\":[" + std::string(c.written) + ",0]"), std::string::npos) << json;
    scene::Scene back = Empty();
    ASSERT_TRUE(project::ReadProject(json, back).Ok);
    EXPECT_EQ(std::bit_cast<uint32_t>(back.Lights.Items[0].X1), std::bit_cast<uint32_t>(c.value));
  }
}

TEST(ProjectJson, BeamsAndFansComeBackAsTheGroupsTheyWere) {
  const Grouped g;
  const std::string json = JsonOf(g.s, g.groups);
  EXPECT_NE(json.find("{\"kind\":\"fan\",\"members\":[0,1,2]}"), std::string::npos) << json;
  EXPECT_NE(json.find("{\"kind\":\"beam\",\"members\":[3,4]}"), std::string::npos) << json;
  scene::Scene back = Empty();
  scene::LightGroups groups;
  ASSERT_TRUE(project::ReadProject(json, back, &groups).Ok);
  ASSERT_EQ(groups.Count, 2);
  EXPECT_EQ(groups.Items[0].Layout.Shape, scene::GroupShape::Fan);
  EXPECT_EQ(groups.Items[1].Layout.Shape, scene::GroupShape::ParallelBeam);
  for (int k = 0; k < 2; ++k) {
    for (int j = 0; j < groups.Items[k].Layout.Count; ++j) {
      EXPECT_EQ(groups.Items[k].Written[j], back.Lights.Items[groups.Items[k].Index[j]]);
    }
  }
  // The fan's layout as the editor lays it out: source, spread and length.
  const scene::GroupLayout& fan = groups.Items[0].Layout;
  EXPECT_EQ(fan.Count, 3);
  EXPECT_NEAR(fan.Spread, 2 * std::atan2(20.0, 60.0), 1e-6);
  EXPECT_NEAR(fan.X2, 100 + std::hypot(60.0, 20.0), 1e-4);
  EXPECT_NEAR(fan.Y2, 300, 1e-4);
  const scene::GroupLayout& beam = groups.Items[1].Layout;
  EXPECT_EQ(beam.X2, 340);
  EXPECT_EQ(beam.Length, 50);
  EXPECT_EQ(JsonOf(back, groups), json);
}

TEST(ProjectJson, SaveWritesFormatOneUnlessAGroupNeedsFormatTwo) {
  Grouped g;
  EXPECT_EQ(project::FormatFor(g.s, {}), project::ProjectFormat::Lines);
  EXPECT_EQ(project::WriteExperiment(g.s, {}, ',').Bytes, project::WriteProject(g.s, ',').Bytes);
  EXPECT_EQ(project::FormatFor(g.s, g.groups), project::ProjectFormat::Json);
  EXPECT_EQ(project::WriteExperiment(g.s, g.groups, ',').Bytes, JsonOf(g.s, g.groups));
  const project::WriteResult lines =
      project::WriteProjectAs(project::ProjectFormat::Lines, g.s, g.groups, '.');
  EXPECT_FALSE(lines.Ok);
  EXPECT_EQ(lines.Message, project::kGroupsNeedJson);
  // A group whose lights another command changed is no group any more.
  g.s.Lights.Items[1].X2 += 5;
  g.s.Lights.Items[4].X1 += 5;
  EXPECT_EQ(project::FormatFor(g.s, g.groups), project::ProjectFormat::Lines);
}

TEST(ProjectJson, ALockedInstrumentIsSavedAsFormatTwoAndComesBackLocked) {
  // Catches a lock that the line format would drop without a word.
  scene::Scene s = Empty();
  s.Lights.Items[s.Lights.Count++] = Light(100, 300, 160, 300);
  for (const float y : {100.f, 200.f})
    s.Lines.Items[s.Lines.Count++] = {"", 50, y, 150, y, 1, 2, 3};
  s.SemicircleGlasses.Items[s.SemicircleGlasses.Count++] = {"", 400, 300, 80, 0, 1.5f, 4, 5, 6};
  s.Lines.Items[1].Locked = true;
  s.SemicircleGlasses.Items[0].Locked = true;
  EXPECT_EQ(project::FormatFor(s, {}), project::ProjectFormat::Json);
  const project::WriteResult lines =
      project::WriteProjectAs(project::ProjectFormat::Lines, s, {}, '.');
  EXPECT_FALSE(lines.Ok);
  EXPECT_EQ(lines.Message, project::kLocksNeedJson);
  const std::string json = JsonOf(s);
  EXPECT_NE(json.find(",\"locked\":true}"), std::string::npos);
  scene::Scene back = Empty();
  ASSERT_TRUE(project::ReadProject(json, back).Ok);
  EXPECT_TRUE(back.Lines.Items[1].Locked);
  EXPECT_TRUE(back.SemicircleGlasses.Items[0].Locked);
  EXPECT_FALSE(back.Lines.Items[0].Locked);
  EXPECT_EQ(JsonOf(back), json);
  // An unlocked bench writes no lock and reads "locked": false as free.
  back.Lines.Items[1].Locked = back.SemicircleGlasses.Items[0].Locked = false;
  EXPECT_EQ(JsonOf(back).find("locked"), std::string::npos);
  const std::string unlocked = Replaced(json, "\"locked\":true", "\"locked\":false");
  ASSERT_TRUE(project::ReadProject(unlocked, back).Ok);
  EXPECT_FALSE(back.Lines.Items[1].Locked);
  EXPECT_TRUE(back.SemicircleGlasses.Items[0].Locked);
}

// A reader that knows only the line format meets a JSON experiment: it must
// say "error file", never read the document as records and introduction.
TEST(ProjectJson, SaveWritesFormatTwoForMoreOfAKindThanFormatOneHolds) {
  // Catches a 31st instrument of a kind that the line format would cut off or refuse to save.
  for (const scene::KindFacts& k : scene::kKinds) {
    if (k.savedIn != scene::SavedIn::BothFormats) continue;
    SCOPED_TRACE(k.noun);
    for (const int32_t count : {project::kLinesMaxPerKind, project::kLinesMaxPerKind + 1}) {
      scene::Scene s = Empty();
      scene::VisitList(s, k.code, [&](auto& list) {
        for (int32_t i = 0; i < count; ++i) list.Items[i].Red = i;
        list.Count = count;
      });
      const bool linesHold = count <= project::kLinesMaxPerKind;
      EXPECT_EQ(project::FormatFor(s, {}),
                linesHold ? project::ProjectFormat::Lines : project::ProjectFormat::Json);
      const project::WriteResult lines = project::WriteProject(s, '.');
      EXPECT_EQ(lines.Ok, linesHold);
      if (!linesHold) {
        EXPECT_EQ(lines.Message, "the experiment holds 31 instruments of the kind \"" +
                                     std::string(k.noun) +
                                     "\", more than the 30 of a kind format 1 holds; only "
                                     "format 2 holds them");
      }
      const project::WriteResult saved = project::WriteExperiment(s, {}, '.');
      ASSERT_TRUE(saved.Ok) << saved.Message;
      EXPECT_EQ(saved.Bytes, linesHold ? lines.Bytes : JsonOf(s));
      scene::Scene back = Empty();
      ASSERT_TRUE(project::ReadProject(saved.Bytes, back).Ok);
      EXPECT_EQ(scene::TakeExperiment(back), scene::TakeExperiment(s));
    }
  }
}

TEST(ProjectJson, TheLineReaderRefusesAJsonExperiment) {
  const Grouped g;
  scene::Scene s = Empty();
  EXPECT_EQ(project::ReadProjectLines(JsonOf(g.s, g.groups), s).Message, project::kNotAProject);
  EXPECT_EQ(scene::InstrumentCount(s), 0);
}

TEST(ProjectJson, AWrongDocumentIsRefusedWholeWithAMessageThatNamesIt) {
  const Grouped g;
  const std::string good = JsonOf(g.s, g.groups);
  const struct {
    std::string from, to, message;
  } cases[] = {
      {"\"version\": 2", "\"version\": 3",
       "The experiment was saved in format version 3 by a newer Lumivex; this version reads "
       "format versions up to 2."},
      {"\"version\": 2", "\"version\": 1", "The experiment: the field \"version\" should be 2."},
      {"\"plane mirror\"", "\"zoom lens\"",
       "Instrument 6 has the kind \"zoom lens\", which this version of Lumivex does not know."},
      {"\"indexMultiple\"", "\"brightness\"",
       "Instrument 1 (light) has the field \"brightness\", which this version of Lumivex does not "
       "know."},
      {"\"slowDelay\"", "\"speed\"",
       "The experiment has the field \"speed\", which this version of Lumivex does not know."},
      {",\"indexMultiple\":1", "", "Instrument 1 (light) lacks the field \"indexMultiple\"."},
      {"\"end1\":[500,200]", "\"end1\":[500]",
       "Instrument 6 (plane mirror): the field \"end1\" should be a point [x, y]."},
      {"\"end1\":[500,200]", "\"end1\":[500,\"200\"]",
       "Instrument 6 (plane mirror): the field \"end1\" should hold numbers."},
      {"[200,200,200]", "[200,256,200]",
       "Instrument 6 (plane mirror): the field \"color\" should be three whole numbers [r, g, b] "
       "from 0 to 255."},
      {"\"scale\": 1", "\"scale\": 0",
       "The experiment: the field \"scale\" should be a whole number of 1 or more."},
      {"\"scale\": 1", "\"scale\": 1.5",
       "The experiment: the field \"scale\" should be a whole number."},
      {"\"origin\": [0,0]", "\"origin\": [0,0.5]",
       "The experiment: the field \"origin\" should be two whole numbers [x, y]."},
      {"\"slowDelay\": 0", "\"slowDelay\": 1001",
       "The experiment: the field \"slowDelay\" should be a whole number from 0 to 1000."},
      {"[200,200,200]", "[200,200,200],\"locked\":1",
       "Instrument 6 (plane mirror): the field \"locked\" should be true or false."},
      {"[3,4]", "[3,5]",
       "Group 2: the field \"members\" should list 2 to 15 instruments, each a light in no other "
       "group."},
      {"[3,4]", "[3,2]",
       "Group 2: the field \"members\" should list 2 to 15 instruments, each a light in no other "
       "group."},
      {"\"beam\"", "\"ring\"",
       "Group 2 has the kind \"ring\", which this version of Lumivex does not know."},
      {"[500,200]", "[500,1e39]", "The experiment cannot be read: Number overflow parsing '1e39'."},
      {"\"groups\": [", "\"groups\": [,",
       "The experiment cannot be read: Parse error at line 16, column 14: syntax error while "
       "parsing value - unexpected ','; expected '[', '{', or a literal."},
      {"\"format\": \"Lumivex experiment\"", "\"format\": \"something else\"",
       project::kNotAProject},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.to);
    scene::Scene s = Empty();
    s.Intro = "kept";
    s.Quadrates.Items[s.Quadrates.Count++] = {"", 1, 2, 3, 4, 1.5f, 1, 2, 3};
    const std::string before = project::WriteProject(s, '.').Bytes;
    scene::LightGroups groups;
    Link(g.s, groups, scene::GroupShape::Fan, {0, 1});
    const project::ReadResult r = project::ReadProject(Replaced(good, c.from, c.to), s, &groups);
    EXPECT_FALSE(r.Ok);
    EXPECT_EQ(r.Message, c.message);
    EXPECT_EQ(project::WriteProject(s, '.').Bytes, before);
    EXPECT_EQ(groups.Count, 1);
  }
}

TEST(ProjectJson, APolygonOfTooFewOrTooManyCornersOrCrossingItselfIsRefused) {
  scene::Scene saved = Empty();
  auto& p = saved.PolygonGlasses.Items[saved.PolygonGlasses.Count++];
  p.Vertices = {{0, 0}, {10, 0}, {0, 10}};
  p.RefractiveIndex = 1.5f;
  const std::string good = project::WriteExperiment(saved, {}, '.').Bytes;
  const std::string triangle = "[[0,0],[10,0],[0,10]]";
  ASSERT_NE(good.find(triangle), std::string::npos) << good;
  std::string many = "[";
  for (int k = 0; k < 65; ++k)
    many += (k ? ",[" : "[") + std::to_string(k) + "," + std::to_string(k * k) + "]";
  many += "]";
  const struct {
    std::string vertices, message;
  } cases[] = {
      {"[[0,0],[10,0]]",
       "Instrument 1 (polygon glass): the field \"vertices\" should be 3 to 64 points [[x, y], "
       "...]."},
      {many,
       "Instrument 1 (polygon glass): the field \"vertices\" should be 3 to 64 points [[x, y], "
       "...]."},
      {"[[0,0],[10,10],[10,0],[0,10]]",
       "Instrument 1 (polygon glass): the field \"vertices\" should make an outline that neither "
       "crosses nor touches itself."},
  };
  for (const auto& c : cases) {
    scene::Scene s = Empty();
    const project::ReadResult r = project::ReadProject(Replaced(good, triangle, c.vertices), s);
    EXPECT_FALSE(r.Ok) << c.vertices;
    EXPECT_EQ(r.Message, c.message);
    EXPECT_EQ(s.PolygonGlasses.Count, 0);
  }
  scene::Scene s = Empty();
  const project::ReadResult r = project::ReadProject(good, s);
  ASSERT_TRUE(r.Ok) << r.Message;
  ASSERT_EQ(s.PolygonGlasses.Count, 1);
  EXPECT_EQ(s.PolygonGlasses.Items[0].Vertices.size(), 3u);
}

// A hand-edited lens whose faces cannot be cut at its diameter was read and
// traced as no lens the dialog would make; the reader refuses it as the dialog does.
TEST(ProjectJson, AThickLensWhoseFacesCannotBeBuiltIsRefused) {
  scene::Scene saved = Empty();
  auto& lens = saved.ThickLenses.Items[saved.ThickLenses.Count++];
  lens.CenterX = 100, lens.CenterY = 100;
  lens.Radius1 = 150, lens.Radius2 = -150;
  lens.Thickness = 20, lens.Diameter = 60;
  lens.RefractiveIndex = 1.5f;
  const std::string good = project::WriteExperiment(saved, {}, '.').Bytes;
  const std::string shape = "\"thickness\":20,\"diameter\":60";
  ASSERT_NE(good.find(shape), std::string::npos) << good;
  const struct {
    std::string shape, message;
  } cases[] = {
      {"\"thickness\":0,\"diameter\":60",
       "Instrument 1 (thick lens): the field \"thickness\" and the diameter should be above 0."},
      {"\"thickness\":20,\"diameter\":400",
       "Instrument 1 (thick lens): the field \"diameter\" is larger than the sphere of a face (2 "
       "times its radius)."},
      {"\"thickness\":1,\"diameter\":100",
       "Instrument 1 (thick lens): the field \"thickness\" leaves the faces crossing inside the "
       "diameter."},
  };
  for (const auto& c : cases) {
    scene::Scene s = Empty();
    const project::ReadResult r = project::ReadProject(Replaced(good, shape, c.shape), s);
    EXPECT_FALSE(r.Ok) << c.shape;
    EXPECT_EQ(r.Message, c.message);
    EXPECT_EQ(s.ThickLenses.Count, 0);
  }
  scene::Scene s = Empty();
  ASSERT_TRUE(project::ReadProject(good, s).Ok);
  EXPECT_EQ(s.ThickLenses.Count, 1);
}

TEST(ProjectJson, APredictionKeepsItsPathAndColourAndRefusesTooFewOrTooManyPoints) {
  scene::Scene saved = Empty();
  saved.HideRays = true;
  auto& p = saved.Predictions.Items[saved.Predictions.Count++];
  // A path may cross itself, as a guessed ray reflected back may.
  p.Vertices = {{100.5f, 200}, {300, 250.25f}, {300, 150}, {100, 240}};
  scene::SetColor(p, platform::RGB(255, 160, 0));
  const project::WriteResult written = project::WriteExperiment(saved, {}, '.');
  const std::string good = written.Bytes;
  const std::string path = "\"points\":[[100.5,200],[300,250.25],[300,150],[100,240]]";
  ASSERT_NE(good.find("{\"kind\":\"prediction\"," + path + ",\"color\":[255,160,0]}"),
            std::string::npos)
      << good;
  scene::Scene s = Empty();
  const project::ReadResult r = project::ReadProject(good, s);
  ASSERT_TRUE(r.Ok) << r.Message;
  ASSERT_EQ(s.Predictions.Count, 1);
  EXPECT_EQ(s.Predictions.Items[0], saved.Predictions.Items[0]);
  EXPECT_EQ(project::WriteExperiment(s, {}, '.').Bytes, good);

  std::string many = "\"points\":[";
  for (int k = 0; k < 65; ++k) many += (k ? ",[" : "[") + std::to_string(k) + ",1]";
  many += "]";
  for (const std::string& bad : {std::string("\"points\":[[1,2]]"), many}) {
    scene::Scene refused = Empty();
    const project::ReadResult no = project::ReadProject(Replaced(good, path, bad), refused);
    EXPECT_FALSE(no.Ok);
    EXPECT_EQ(no.Message,
              "Instrument 1 (prediction): the field \"points\" should be 2 to 64 points [[x, y], "
              "...].");
    EXPECT_EQ(refused.Predictions.Count, 0);
  }
}

TEST(ProjectJson, MoreOfAKindThanTheListsHoldIsRefused) {
  scene::Scene s = Empty();
  s.Lights.Count = scene::kMaxPerKind;
  std::string json = JsonOf(s);
  const std::string one =
      "{\"kind\":\"light\",\"start\":[0,0],\"end\":[0,0],\"indexMultiple\":0,\"color\":[0,0,0]}";
  json = Replaced(json, one + "\n", one + ",\n    " + one + "\n");
  scene::Scene back = Empty();
  EXPECT_EQ(project::ReadProject(json, back).Message,
            "Instrument 1001 (light) is one more than the 1000 instruments of a kind an experiment "
            "holds.");
}

TEST(ProjectJson, TheWriterRefusesWhatTheReaderWouldRefuse) {
  const struct {
    const char* what;
    void (*damage)(scene::Scene&);
    const char* message;
  } cases[] = {
      {"infinite",
       [](scene::Scene& s) { s.Lights.Items[0].X2 = std::numeric_limits<float>::infinity(); },
       "light 1 holds a number that cannot be saved (INF)"},
      {"colour", [](scene::Scene& s) { s.Lights.Items[0].Green = 300; },
       "light 1 holds a colour that cannot be saved (300)"},
      {"not UTF-8", [](scene::Scene& s) { s.Intro = "caf\xE9"; },
       "the introduction holds a text that is not UTF-8"},
      // A remark's text read from an old line file in another encoding was
      // written into the document all the same, and the writer threw.
      {"remark not UTF-8",
       [](scene::Scene& s) {
         s.Remarks.Items[s.Remarks.Count++].Text =
             "Total r\x8D"
             "flection";
       },
       "remark 1 holds a text that is not UTF-8"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    scene::Scene s = Empty();
    s.Lights.Items[s.Lights.Count++] = Light(1, 2, 3, 4);
    c.damage(s);
    const project::WriteResult w = project::WriteProjectJson(s, {});
    EXPECT_FALSE(w.Ok);
    EXPECT_EQ(w.Message, c.message);
    EXPECT_TRUE(w.Bytes.empty());
  }
}

TEST(ProjectJson, TheFileNameReaderNamesAJsonDocumentOfAnotherKind) {
  scene::Scene s = Empty();
  EXPECT_EQ(project::ReadProjectFile("a.lmx", "  {\"name\": 1}", s).Message,
            "error file\n\"a.lmx\" is a JSON document, but not a \"Lumivex experiment\".");
}

}  // namespace

namespace {

TEST(ProjectJson, PartialReflectionsAndPolarisedLightAreSavedInFormatTwoOnly) {
  Grouped g;
  const std::string lines = project::WriteProject(g.s, '.').Bytes;
  const struct {
    void (*set)(scene::Scene&);
    const char* key;
  } cases[] = {
      {[](scene::Scene& s) { s.Fresnel = true; }, "\"fresnel\": true"},
      {[](scene::Scene& s) { s.PowerThreshold = 0.05f; }, "\"powerThreshold\": 0.05"},
      {[](scene::Scene& s) { s.Lights.Items[3].Polarized = scene::Polarization::P; },
       "\"polarization\":\"p\""},
      {[](scene::Scene& s) { s.Lights.Items[0].Polarized = scene::Polarization::S; },
       "\"polarization\":\"s\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    scene::Scene s = g.s;
    c.set(s);
    EXPECT_EQ(project::FormatFor(s, {}), project::ProjectFormat::Json);
    const project::WriteResult saved = project::WriteExperiment(s, {}, '.');
    ASSERT_TRUE(saved.Ok) << saved.Message;
    EXPECT_NE(saved.Bytes.find(c.key), std::string::npos) << saved.Bytes;
    scene::Scene back = Empty();
    ASSERT_TRUE(project::ReadProject(saved.Bytes, back).Ok);
    EXPECT_EQ(scene::TakeExperiment(back), scene::TakeExperiment(s));
    // Format 1 cannot say it, so converting to it refuses rather than drop it.
    EXPECT_FALSE(project::WriteProjectAs(project::ProjectFormat::Lines, s, {}, '.').Ok);
  }
  // Without them the experiment is saved as before, and a line-format file
  // opened over an experiment with them turns them off.
  EXPECT_EQ(project::WriteExperiment(g.s, {}, '.').Bytes, lines);
  EXPECT_EQ(JsonOf(g.s).find("fresnel"), std::string::npos);
  scene::Scene open = Empty();
  open.Fresnel = true;
  open.PowerThreshold = 0.5f;
  ASSERT_TRUE(project::ReadProject(lines, open).Ok);
  EXPECT_FALSE(open.Fresnel);
  EXPECT_EQ(open.PowerThreshold, scene::kDefaultPowerThreshold);
}

// Catches a point source's polarisation lost on the way through the file or
// at the launch of its rays.
TEST(ProjectJson, APolarisedPointSourceComesBackPolarisedAndSendsPolarisedRays) {
  scene::Scene s = Empty();
  s.PointSources.Items[s.PointSources.Count++] = {"", 400, 300, 4, 0, 6.2831855f, 1, 255, 0, 0};
  s.PointSources.Items[0].Polarized = scene::Polarization::P;
  const std::string json = JsonOf(s);
  EXPECT_NE(json.find("\"polarization\":\"p\""), std::string::npos) << json;
  scene::Scene back = Empty();
  ASSERT_TRUE(project::ReadProject(json, back).Ok);
  EXPECT_EQ(back.PointSources.Items[0].Polarized, scene::Polarization::P);
  scene::Workbench wb;
  wb.scene = back;
  optics::BuildSegments(wb);
  optics::LaunchRays(wb);
  ASSERT_EQ(wb.sim.RayCount, 4);
  for (int32_t i = 0; i < wb.sim.RayCount; ++i) {
    EXPECT_EQ(wb.sim.Rays[i].Polarized, scene::Polarization::P);
  }
}

TEST(ProjectJson, AWrongLightSettingIsRefusedWithAMessageThatNamesIt) {
  Grouped g;
  g.s.Fresnel = true;
  g.s.Lights.Items[0].Polarized = scene::Polarization::S;
  const std::string good = JsonOf(g.s);
  const struct {
    std::string from, to, message;
  } cases[] = {
      {"\"fresnel\": true", "\"fresnel\": 1",
       "The experiment: the field \"fresnel\" should be true or false."},
      {"\"fresnel\": true", "\"powerThreshold\": 0",
       "The experiment: the field \"powerThreshold\" should be a number above 0 and at most 1."},
      {"\"fresnel\": true", "\"powerThreshold\": 2",
       "The experiment: the field \"powerThreshold\" should be a number above 0 and at most 1."},
      {"\"polarization\":\"s\"", "\"polarization\":\"q\"",
       "Instrument 1 (light): the field \"polarization\" should be \"s\", \"p\" or \"none\"."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.to);
    ASSERT_NE(good.find(c.from), std::string::npos);
    scene::Scene s = Empty();
    const project::ReadResult r = project::ReadProject(Replaced(good, c.from, c.to), s);
    EXPECT_FALSE(r.Ok);
    EXPECT_EQ(r.Message, c.message);
    EXPECT_FALSE(s.Fresnel);
  }
}

}  // namespace
