// A lesson's Hide Rays in the files: format 2 keeps it in its "lesson"
// section, format 1 cannot hold it, and a wrong section is refused whole.
#include <gtest/gtest.h>

#include <string>

#include "project/project_file.h"
#include "project/project_json.h"
#include "scene/undo_history.h"

namespace {

scene::Scene Lesson() {
  scene::Scene s;
  s.Scale = 1;
  s.Intro = "Where will the ray leave the block?";
  s.Lights.Items[s.Lights.Count++] = {"", 100, 300, 160, 300, 1, 255, 255, 0};
  s.Quadrates.Items[s.Quadrates.Count++] = {"", 300, 200, 500, 400, 1.5f, 200, 200, 255};
  s.HideRays = true;
  return s;
}

TEST(LessonSetting, HiddenRaysAreSavedInFormatTwoAndReadBack) {
  const scene::Scene s = Lesson();
  EXPECT_EQ(project::FormatFor(s, {}), project::ProjectFormat::Json);
  const project::WriteResult saved = project::WriteExperiment(s, {}, '.');
  ASSERT_TRUE(saved.Ok) << saved.Message;
  EXPECT_NE(saved.Bytes.find("\n  \"lesson\": {\"hideRays\": true},\n"), std::string::npos);
  scene::Scene back;
  back.Scale = 1;
  ASSERT_TRUE(project::ReadProject(saved.Bytes, back).Ok);
  EXPECT_TRUE(back.HideRays);
  EXPECT_EQ(scene::TakeExperiment(back), scene::TakeExperiment(s));
}

TEST(LessonSetting, AnExperimentShowingItsRaysHasNoLessonSection) {
  scene::Scene s = Lesson();
  s.HideRays = false;
  EXPECT_EQ(project::FormatFor(s, {}), project::ProjectFormat::Lines);
  const project::WriteResult json = project::WriteProjectJson(s, {});
  EXPECT_EQ(json.Bytes.find("lesson"), std::string::npos);
  // Read over a scene that hid its rays: the file's experiment shows them.
  scene::Scene back = Lesson();
  ASSERT_TRUE(project::ReadProject(json.Bytes, back).Ok);
  EXPECT_FALSE(back.HideRays);
}

TEST(LessonSetting, FormatOneCannotHoldHiddenRaysAndReadsThemOff) {
  // Catches a lesson converted to the line format that would show its rays when opened.
  const scene::Scene s = Lesson();
  const project::WriteResult lines =
      project::WriteProjectAs(project::ProjectFormat::Lines, s, {}, '.');
  EXPECT_FALSE(lines.Ok);
  EXPECT_EQ(lines.Message, project::kHiddenRaysNeedJson);

  scene::Scene shown = Lesson();
  shown.HideRays = false;
  const std::string bytes = project::WriteProject(shown, '.').Bytes;
  scene::Scene back = Lesson();
  scene::ClearQj(back);
  ASSERT_TRUE(project::ReadProject(bytes, back).Ok);
  EXPECT_FALSE(back.HideRays);
}

TEST(LessonSetting, AWrongLessonSectionIsRefusedWhole) {
  const std::string good = project::WriteProjectJson(Lesson(), {}).Bytes;
  const std::string from = "\"lesson\": {\"hideRays\": true}";
  const struct {
    std::string to, message;
  } cases[] = {
      {"\"lesson\": true", "The experiment: the field \"lesson\" should be an object {...}."},
      {"\"lesson\": {\"hideRays\": 1}",
       "The lesson: the field \"hideRays\" should be true or false."},
      {"\"lesson\": {\"hideRays\": true, \"lockAll\": true}",
       "The lesson has the field \"lockAll\", which this version of Lumivex does not know."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.to);
    std::string bad = good;
    bad.replace(bad.find(from), from.size(), c.to);
    scene::Scene s;
    s.Scale = 1;
    s.Intro = "kept";
    const project::ReadResult r = project::ReadProject(bad, s);
    EXPECT_FALSE(r.Ok);
    EXPECT_EQ(r.Message, c.message);
    EXPECT_EQ(s.Intro, "kept");
    EXPECT_FALSE(s.HideRays);
  }
}

}  // namespace
