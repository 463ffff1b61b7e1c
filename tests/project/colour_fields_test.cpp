// A source's wavelength or white light and a medium's material in the JSON
// experiment: written only when set, read back as written, refused with a
// message when they cannot be, and an experiment holding them is saved as
// format 2.
#include <gtest/gtest.h>

#include <string>

#include "project/project_file.h"
#include "project/project_json.h"

namespace {

scene::Scene WithColours() {
  scene::Scene s;
  s.Scale = 1;
  s.Lights.Items[s.Lights.Count++] = {"", 10, 10, 20, 10, 1, 255, 0, 0};
  s.Lights.Items[s.Lights.Count++] = {"", 10, 30, 20, 30, 1, 0, 255, 0};
  s.Lights.Items[1].Spectrum.Mode = scene::ColorMode::Wavelength;
  s.Lights.Items[1].Spectrum.Wavelength = 589.3f;
  auto& source = s.PointSources.Items[s.PointSources.Count++];
  source = {"", 50, 50, 4, 0, 1, 1, 255, 255, 255};
  source.Spectrum = {scene::ColorMode::White, 0, 12, 410, 690};
  auto& prism = s.Triangles.Items[s.Triangles.Count++];
  prism = {"", 100, 100, 200, 100, 150, 20, 1.5f, 0, 0, 255};
  prism.Material.Law = scene::MaterialLaw::Preset;
  prism.Material.Preset = "N-SF11";
  auto& block = s.Quadrates.Items[s.Quadrates.Count++];
  block = {"", 300, 300, 400, 400, 1.5f, 0, 0, 255};
  block.Material.Law = scene::MaterialLaw::Cauchy;
  block.Material.Coefficients = {1.5046f, 0.0042f, 0};
  auto& disc = s.CircleGlasses.Items[s.CircleGlasses.Count++];
  disc = {"", 500, 300, 40, 1.5f, 0, 0, 255};
  disc.Material.Law = scene::MaterialLaw::Sellmeier;
  disc.Material.Coefficients = {1.03961212f,    0.231792344f,  1.01046945f,
                                0.00600069867f, 0.0200179144f, 103.560653f};
  return s;
}

std::string JsonOf(const scene::Scene& s) {
  const project::WriteResult w = project::WriteProjectJson(s, {});
  EXPECT_TRUE(w.Ok) << w.Message;
  return w.Bytes;
}

TEST(ColourFields, WavelengthsWhiteLightAndMaterialsRoundTripThroughFormatTwo) {
  const scene::Scene s = WithColours();
  const std::string bytes = JsonOf(s);
  EXPECT_NE(bytes.find("\"wavelength\":589.3"), std::string::npos) << bytes;
  EXPECT_NE(bytes.find("\"white\":{\"count\":12,\"from\":410,\"to\":690}"), std::string::npos);
  EXPECT_NE(bytes.find("\"material\":{\"preset\":\"N-SF11\"}"), std::string::npos);
  EXPECT_NE(bytes.find("\"material\":{\"cauchy\":[1.5046,0.0042,0]}"), std::string::npos);
  EXPECT_NE(bytes.find("\"material\":{\"sellmeier\":[1.0396122,"), std::string::npos);
  scene::Scene back;
  const project::ReadResult r = project::ReadProjectJson(bytes, back, nullptr);
  ASSERT_TRUE(r.Ok) << r.Message;
  EXPECT_EQ(back.Lights.Items[0], s.Lights.Items[0]);
  EXPECT_EQ(back.Lights.Items[1], s.Lights.Items[1]);
  EXPECT_EQ(back.PointSources.Items[0], s.PointSources.Items[0]);
  EXPECT_EQ(back.Triangles.Items[0], s.Triangles.Items[0]);
  EXPECT_EQ(back.Quadrates.Items[0], s.Quadrates.Items[0]);
  EXPECT_EQ(back.CircleGlasses.Items[0], s.CircleGlasses.Items[0]);
  EXPECT_EQ(JsonOf(back), bytes);
}

TEST(ColourFields, AnRgbLightAndAConstantIndexWriteNoNewKey) {
  scene::Scene s = WithColours();
  s.Lights.Count = 1;
  s.PointSources.Count = 0;
  s.Triangles.Items[0].Material = {};
  s.Quadrates.Count = s.CircleGlasses.Count = 0;
  const std::string bytes = JsonOf(s);
  for (const char* key : {"wavelength", "white", "material"}) {
    EXPECT_EQ(bytes.find(key), std::string::npos) << key;
  }
  EXPECT_EQ(project::FormatFor(s, {}), project::ProjectFormat::Lines);
}

// Catches a wavelength or material that the line format would drop without a word.
TEST(ColourFields, AnExperimentHoldingThemIsSavedAsFormatTwoAndFormatOneRefusesIt) {
  scene::Scene s = WithColours();
  s.PointSources.Count = s.CircleGlasses.Count = 0;  // kinds the line format lists
  struct Case {
    const char* what;
    void (*keepOnly)(scene::Scene&);
    const char* message;
  };
  const Case cases[] = {
      {"wavelength",
       [](scene::Scene& t) {
         t.Triangles.Items[0].Material = {};
         t.Quadrates.Items[0].Material = {};
       },
       "the experiment's light 2 has a colour mode, which only format 2 holds"},
      {"material", [](scene::Scene& t) { t.Lights.Items[1].Spectrum = {}; },
       "the experiment's quadrate medium 1 has a material, which only format 2 holds"},
  };
  for (const Case& c : cases) {
    scene::Scene t = s;
    c.keepOnly(t);
    EXPECT_EQ(project::FormatFor(t, {}), project::ProjectFormat::Json) << c.what;
    const project::WriteResult lines =
        project::WriteProjectAs(project::ProjectFormat::Lines, t, {}, '.');
    EXPECT_FALSE(lines.Ok) << c.what;
    EXPECT_EQ(lines.Message, c.message);
  }
}

TEST(ColourFields, WhatCannotBeTracedIsRefusedWithAMessageThatNamesIt) {
  const std::string good = JsonOf(WithColours());
  const struct {
    std::string from, to, message;
  } cases[] = {
      {"\"wavelength\":589.3", "\"wavelength\":300",
       "Instrument 2 (light): the field \"wavelength\" should be a wavelength from 380 to 780 nm."},
      {"\"wavelength\":589.3",
       "\"wavelength\":589.3,\"white\":{\"count\":2,\"from\":400,\"to\":700}",
       "Instrument 2 (light): the field \"wavelength\" and the field \"white\" cannot both be "
       "there."},
      {"\"count\":12", "\"count\":65",
       "Instrument 6 (point source): the field \"white\" should be {\"count\": 2 to 64, \"from\": "
       "NM, \"to\": NM}, from below to, both from 380 to 780 nm."},
      {"\"preset\":\"N-SF11\"", "\"preset\":\"kryptonite\"",
       "Instrument 4 (prism): the field \"material\" names the material \"kryptonite\", which this "
       "version of Lumivex does not know."},
      {"[1.5046,0.0042,0]", "[1.5046,0.0042]",
       "Instrument 3 (quadrate): the field \"material\" should be one of {\"preset\": NAME}, "
       "{\"cauchy\": [A, B, C]} or {\"sellmeier\": [B1, B2, B3, C1, C2, C3]}."},
      {"[1.5046,0.0042,0]", "[0.5,0.0042,0]",
       "Instrument 3 (quadrate): the field \"material\" gives no refractive index of at least 1 at "
       "some wavelength from 380 to 780 nm."},
  };
  for (const auto& c : cases) {
    std::string bytes = good;
    const size_t at = bytes.find(c.from);
    ASSERT_NE(at, std::string::npos) << c.from;
    bytes.replace(at, c.from.size(), c.to);
    scene::Scene s = WithColours();
    const scene::Scene before = s;
    const project::ReadResult r = project::ReadProjectJson(bytes, s, nullptr);
    EXPECT_FALSE(r.Ok) << c.to;
    EXPECT_EQ(r.Message, c.message);
    EXPECT_EQ(s.Lights.Items[1], before.Lights.Items[1]) << "the scene stays as it was";
  }
}

}  // namespace
