// New, Open, Save, Save as and the save prompt at quitting, with a scripted
// shell and real files in a scratch folder.
#include "project/file_commands.h"
#include "file_text.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>

#include "fake_shell.h"
#include "platform/file_io.h"
#include "project/project_file.h"
#include "recording_canvas.h"

namespace {

namespace fs = std::filesystem;
using platform::Answer;
using platform::Buttons;
using testing_support::Slurp;

void Spit(const fs::path& p, const std::string& bytes) {
  std::ofstream(p, std::ios::binary) << bytes;
}

class FileCommands : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() /
          ("lumivex_file_commands_" + std::to_string(::getpid()) + "_" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
    wb.scene.Scale = 1;
    wb.scene.SlowDelay = 100;
  }
  void TearDown() override {
    std::error_code ec;
    fs::permissions(dir, fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(dir, ec);
  }

  void AddLight() {
    auto& l = wb.scene.Lights;
    l.Items[l.Count++] = {"", 10, 20, 30, 40, 1.0f, 255, 255, 255};
  }
  std::string Path(const std::string& name) const { return (dir / name).string(); }

  fs::path dir;
  scene::Workbench wb;
  testing_support::RecordingCanvas canvas;
  testing_support::FakeShell shell;
};

TEST(ProjectSuffix, AppendsLmxUnlessTheNameEndsInIt) {
  const std::pair<const char*, const char*> cases[] = {
      {"exp", "exp.lmx"},   {"exp.lmx", "exp.lmx"}, {"EXP.LMX", "EXP.LMX.lmx"},
      {"explmx", "explmx"}, {"", ".lmx"},           {"mx", "mx.lmx"},
  };
  for (auto [in, out] : cases) EXPECT_EQ(project::WithProjectSuffix(in), out) << in;
}

TEST_F(FileCommands, NewLeavesAnEmptyUntitledSceneWaitingForTheOrigin) {
  AddLight();
  wb.scene.FileName = Path("old.lmx");
  wb.scene.Tool = scene::tlQuadrate;
  wb.scene.SelKind = scene::tlLight;
  wb.scene.ClipKind = scene::tlLight;
  wb.scene.Intro = "intro";
  shell.answers = {Answer::No};

  project::New(wb, canvas, shell);

  EXPECT_EQ(shell.questions, std::vector<std::string>{project::kSavePrompt});
  EXPECT_EQ(shell.questionButtons, std::vector<Buttons>{Buttons::YesNoCancel});
  EXPECT_FALSE(fs::exists(dir / "old.lmx")) << "No saves nothing";
  const scene::Scene& s = wb.scene;
  EXPECT_EQ(s.PlaceMode, scene::Placing::Origin());
  EXPECT_EQ(s.Tool, scene::tlSelect);
  EXPECT_EQ(shell.arrowPresses, 1);
  EXPECT_EQ(s.SelKind, 0);
  EXPECT_EQ(s.ClipKind, 0);
  EXPECT_EQ(wb.words.PrevX, -1);
  EXPECT_EQ(wb.words.PrevY, -1);
  EXPECT_EQ(s.FileName, "");
  EXPECT_EQ(scene::InstrumentCount(s), 0);
  EXPECT_EQ(s.Intro, "");
  EXPECT_EQ(s.Scale, 1);
  EXPECT_EQ(s.SlowDelay, 100);

  // One black fill covering the surface, then the cross-hair's pen.
  ASSERT_EQ(canvas.calls.size(), 1u);
  const auto& fill = canvas.calls[0];
  EXPECT_EQ(fill.op, testing_support::CanvasCall::Rectangle);
  EXPECT_LE(fill.args[0], 0);
  EXPECT_LE(fill.args[1], 0);
  EXPECT_GE(fill.args[2], 800);
  EXPECT_GE(fill.args[3], 600);
  EXPECT_EQ(fill.brush.Color, platform::clBlack);
  EXPECT_EQ(fill.brush.Style, platform::BrushStyle::bsSolid);
  EXPECT_EQ(canvas.Pen.Mode, platform::PenMode::pmXor);
  EXPECT_EQ(canvas.Pen.Color, platform::RGB(150, 150, 150));
  EXPECT_EQ(canvas.Brush.Style, platform::BrushStyle::bsClear);
}

TEST_F(FileCommands, NothingWorthSavingAsksNothingButAChangedTitledSceneDoes) {
  project::New(wb, canvas, shell);
  EXPECT_TRUE(shell.questions.empty());
  EXPECT_TRUE(project::CanQuit(wb, shell));
  EXPECT_TRUE(shell.questions.empty());

  // An untitled scene without instruments is not worth saving, changed or not.
  wb.scene.Intro = "notes";
  EXPECT_TRUE(project::CanQuit(wb, shell));
  EXPECT_TRUE(shell.questions.empty());

  wb.scene.FileName = Path("saved.lmx");  // titled, with no instrument
  wb.scene.PlaceMode = scene::Placing::None();
  shell.answers = {Answer::Cancel};
  project::New(wb, canvas, shell);
  EXPECT_EQ(shell.questions.size(), 1u);
  EXPECT_EQ(wb.scene.FileName, Path("saved.lmx")) << "Cancel ends New at once";
  EXPECT_EQ(wb.scene.PlaceMode, scene::Placing::None());
}

TEST_F(FileCommands, YesOnAnUntitledSceneAsksForANameAndWritesIt) {
  AddLight();
  shell.answers = {Answer::Yes};
  shell.saveResults = {Path("exp")};
  project::New(wb, canvas, shell);
  EXPECT_EQ(shell.saveCalls, 1);
  ASSERT_TRUE(fs::exists(dir / "exp.lmx"));
  scene::Scene back;
  ASSERT_TRUE(project::ReadProject(Slurp(dir / "exp.lmx"), back).Ok);
  EXPECT_EQ(back.Lights.Count, 1);
  EXPECT_EQ(wb.scene.FileName, "") << "New went on after the save";
}

// Catches: at the save prompt's Yes, New and Open went on when the save
// failed or was not given a name, and the scene was lost.
TEST_F(FileCommands, AFailedOrCancelledSaveAtThePromptKeepsTheScene) {
  Spit(dir / "taken.lmx", "former");
  scene::Scene other;
  other.Scale = 1;
  Spit(dir / "other.lmx", project::WriteProject(other, '.').Bytes);
  struct Case {
    const char* what;
    std::string fileName;               ///< the scene's file name
    std::optional<std::string> saveAs;  ///< the Save-as dialog's answer
    std::deque<Answer> answers;         ///< the prompt, then the overwrite question
    float x2;                           ///< the light's X2
    size_t messages;
  };
  const Case cases[] = {
      {"Save-as dialog cancelled", "", std::nullopt, {Answer::Yes}, 30, 0},
      {"overwrite refused", "", Path("taken"), {Answer::Yes, Answer::Cancel}, 30, 0},
      {"folder vanished", Path("gone/exp.lmx"), std::nullopt, {Answer::Yes}, 30, 1},
      {"a number the file cannot hold",
       Path("exp.lmx"),
       std::nullopt,
       {Answer::Yes},
       std::numeric_limits<float>::infinity(),
       1},
  };
  for (const bool open : {false, true}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(open ? "Open, " : "New, ") + c.what);
      wb = scene::Workbench{};
      wb.scene.Scale = 1;
      AddLight();
      wb.scene.Lights.Items[0].X2 = c.x2;
      wb.scene.FileName = c.fileName;
      shell = testing_support::FakeShell{};
      shell.answers = c.answers;
      shell.saveResults = {c.saveAs};
      shell.openResults = {Path("other.lmx")};
      canvas.calls.clear();

      if (open) {
        EXPECT_FALSE(project::Open(wb, canvas, shell));
      } else {
        project::New(wb, canvas, shell);
      }
      EXPECT_EQ(shell.openCalls, 0);
      EXPECT_EQ(wb.scene.Lights.Count, 1);
      EXPECT_EQ(wb.scene.FileName, c.fileName);
      EXPECT_EQ(wb.scene.PlaceMode, scene::Placing::None());
      EXPECT_TRUE(canvas.calls.empty());
      EXPECT_EQ(shell.messages.size(), c.messages);
      EXPECT_EQ(Slurp(dir / "taken.lmx"), "former");
      EXPECT_FALSE(fs::exists(dir / "exp.lmx"));
    }
  }
}

// Catches: a number that the file cannot hold was written as "INF", and the
// saved file could never be opened again.
TEST_F(FileCommands, SaveRefusesANumberTheFileCannotHoldAndKeepsTheOldFile) {
  Spit(dir / "exp.lmx", "former");
  AddLight();
  auto& mirrors = wb.scene.ConvexMirrors;
  mirrors.Count = 2;
  mirrors.Items[1].StartX = std::numeric_limits<float>::infinity();
  wb.scene.FileName = Path("exp.lmx");
  EXPECT_FALSE(project::Save(wb, shell));
  EXPECT_EQ(shell.messages,
            std::vector<std::string>{"Cannot save \"" + Path("exp.lmx") +
                                     "\": convex mirror 2 holds a number that cannot be saved "
                                     "(INF); nothing was written."});
  EXPECT_EQ(Slurp(dir / "exp.lmx"), "former");
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
  EXPECT_EQ(wb.scene.FileName, Path("exp.lmx"));
}

TEST_F(FileCommands, RefusedOverwriteWritesNothingAndLeavesTheSceneUntitled) {
  Spit(dir / "exp.lmx", "former");
  AddLight();
  shell.saveResults = {Path("exp")};
  shell.answers = {Answer::Cancel};
  EXPECT_FALSE(project::SaveAs(wb, shell));
  EXPECT_EQ(shell.questions, std::vector<std::string>{project::kReplacePrompt});
  EXPECT_EQ(shell.questionButtons, std::vector<Buttons>{Buttons::OkCancel});
  EXPECT_EQ(Slurp(dir / "exp.lmx"), "former");
  EXPECT_EQ(wb.scene.FileName, "");

  // The next Save asks for a name again; this time the overwrite is accepted.
  shell.saveResults = {Path("exp.lmx")};
  shell.answers = {Answer::Ok};
  EXPECT_TRUE(project::Save(wb, shell));
  EXPECT_EQ(shell.saveCalls, 2);
  EXPECT_EQ(wb.scene.FileName, Path("exp.lmx"));
  EXPECT_EQ(Slurp(dir / "exp.lmx"), project::WriteProject(wb.scene, '.').Bytes);
}

TEST_F(FileCommands, SaveWritesInTheUsersSeparatorAndChangesNothingElse) {
  AddLight();
  wb.scene.Lights.Items[0].IndexMultiple = 1.5f;
  wb.scene.SelKind = scene::tlLight;
  wb.scene.Tool = scene::tlLine;
  wb.scene.FileName = Path("comma.lmx");
  shell.decimalSeparator = ',';
  EXPECT_TRUE(project::Save(wb, shell));
  EXPECT_EQ(shell.saveCalls, 0);
  EXPECT_NE(Slurp(dir / "comma.lmx").find("\r\n1,5\r\n"), std::string::npos);
  EXPECT_EQ(wb.scene.SelKind, scene::tlLight);
  EXPECT_EQ(wb.scene.Tool, scene::tlLine);
  EXPECT_TRUE(canvas.calls.empty());

  // A colleague with a point as separator opens it.
  shell.decimalSeparator = '.';
  shell.answers = {Answer::No};
  shell.openResults = {Path("comma.lmx")};
  ASSERT_TRUE(project::Open(wb, canvas, shell));
  EXPECT_EQ(wb.scene.Lights.Items[0].IndexMultiple, 1.5f);
}

TEST_F(FileCommands, OpenReplacesTheSceneAndSavingAgainGivesTheSameBytes) {
  AddLight();
  wb.scene.OriginX = 100;
  wb.scene.OriginY = 200;
  wb.scene.Intro = "line one\r\nline two";
  wb.scene.FileName = Path("a.lmx");
  ASSERT_TRUE(project::Save(wb, shell));
  const std::string first = Slurp(dir / "a.lmx");

  project::New(wb, canvas, shell);
  shell.openResults = {Path("a.lmx")};
  ASSERT_TRUE(project::Open(wb, canvas, shell));
  EXPECT_TRUE(shell.questions.empty())
      << "neither the fresh save nor the empty scene after New has anything to lose";
  EXPECT_EQ(wb.scene.FileName, Path("a.lmx"));
  EXPECT_EQ(wb.scene.Lights.Count, 1);
  EXPECT_EQ(wb.scene.OriginX, 100);
  EXPECT_EQ(wb.scene.Intro, "line one\r\nline two");
  EXPECT_TRUE(shell.messages.empty());

  ASSERT_TRUE(project::Save(wb, shell));
  EXPECT_EQ(Slurp(dir / "a.lmx"), first);
}

TEST_F(FileCommands, OpenCancelledLeavesTheSceneAsItWas) {
  AddLight();
  wb.scene.FileName = Path("kept.lmx");
  shell.answers = {Answer::Cancel};
  EXPECT_FALSE(project::Open(wb, canvas, shell));
  EXPECT_EQ(shell.openCalls, 0) << "Cancel at the prompt shows no dialog";

  shell.answers = {Answer::No};
  shell.openResults = {std::nullopt};
  EXPECT_FALSE(project::Open(wb, canvas, shell));
  EXPECT_EQ(shell.openCalls, 1);
  EXPECT_EQ(wb.scene.Lights.Count, 1);
  EXPECT_EQ(wb.scene.FileName, Path("kept.lmx"));
}

// Catches: Open emptied the experiment before it read the file, so a file
// that did not read cost the user's work (after No at the save prompt).
TEST_F(FileCommands, FailedOpenShowsTheMessageAndKeepsTheExperiment) {
  const std::string damaged = "Lumivex V1.0 Quorvel\r\n1\r\nx\r\n";
  Spit(dir / "damaged.lmx", damaged);
  Spit(dir / "wrong.lmx", "not a project\r\n");
  // One light and two lines, cut short inside the second line's record.
  scene::Scene two;
  two.Scale = 1;
  two.Lights.Items[two.Lights.Count++] = {"", 1, 2, 3, 4, 1.0f, 255, 255, 255};
  two.Lines.Items[two.Lines.Count++] = {"", 5, 6, 7, 8, 255, 255, 255};
  two.Lines.Items[two.Lines.Count++] = {"", 9, 10, 11, 12, 255, 255, 255};
  std::string cut = project::WriteProject(two, '.').Bytes;
  size_t end = 0;
  for (int line = 0; line < 16 + 8 + 7 + 2; ++line) end = cut.find("\r\n", end) + 2;
  cut.resize(end);
  Spit(dir / "cut.lmx", cut);
  struct Case {
    std::string name, message;
  };
  const Case cases[] = {
      {"wrong.lmx", "error file\nThe first line of \"" + Path("wrong.lmx") +
                        "\" holds 'not a project', not 'Lumivex V1.0 Quorvel'."},
      {"damaged.lmx", "Line 3 holds 'x', which is not a whole number."},
      {"cut.lmx", "The file ends before line 34, which should hold a number."},
      {"missing.lmx",
       "Cannot open file \"" + Path("missing.lmx") + "\": No such file or directory"},
  };
  AddLight();
  wb.scene.Intro = "mine";
  wb.scene.OriginX = 5;
  wb.scene.Scale = 2;
  wb.scene.FileName = Path("mine.lmx");
  wb.scene.PlaceMode = scene::Placing::Origin();  // New's origin click is still to come
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    shell.messages.clear();
    shell.answers = {Answer::No};
    shell.openResults = {Path(c.name)};
    EXPECT_FALSE(project::Open(wb, canvas, shell));
    EXPECT_EQ(shell.messages, std::vector<std::string>{c.message});
    EXPECT_EQ(wb.scene.Lights.Count, 1);
    EXPECT_EQ(wb.scene.Lines.Count, 0);
    EXPECT_EQ(wb.scene.Intro, "mine");
    EXPECT_EQ(wb.scene.OriginX, 5);
    EXPECT_EQ(wb.scene.Scale, 2);
    EXPECT_EQ(wb.scene.FileName, Path("mine.lmx"));
    EXPECT_EQ(wb.scene.PlaceMode, scene::Placing::Origin());
    EXPECT_TRUE(canvas.calls.empty()) << "the picture stays as it was";
  }
  // Save writes the experiment to its own file, not over the damaged one.
  EXPECT_TRUE(project::Save(wb, shell));
  EXPECT_EQ(shell.saveCalls, 0);
  EXPECT_EQ(Slurp(dir / "damaged.lmx"), damaged);
  EXPECT_EQ(Slurp(dir / "mine.lmx"), project::WriteProject(wb.scene, '.').Bytes);
}

// Catches: Open after New left the origin click armed, so the next press on
// the surface moved the opened experiment's origin and reset its scale.
TEST_F(FileCommands, OpenEndsAnyPlacementTheOriginClickIncluded) {
  scene::Scene saved;
  saved.Scale = 3;
  saved.OriginX = 100;
  Spit(dir / "a.lmx", project::WriteProject(saved, '.').Bytes);
  for (const int32_t mode : {-1, static_cast<int32_t>(scene::tlLine)}) {
    wb.scene.PlaceMode = scene::Placing::Drawing(mode);
    wb.scene.DragMode = scene::Dragging::Moving;
    shell.answers = {Answer::No};
    shell.openResults = {Path("a.lmx")};
    ASSERT_TRUE(project::Open(wb, canvas, shell));
    EXPECT_EQ(wb.scene.PlaceMode, scene::Placing::None()) << mode;
    EXPECT_EQ(wb.scene.DragMode, scene::Dragging::None) << mode;
  }
}

TEST_F(FileCommands, FailedSaveShowsTheErrorAndKeepsTheNameAndTheScene) {
  AddLight();
  wb.scene.FileName = Path("no such folder/exp.lmx");
  EXPECT_FALSE(project::Save(wb, shell));
  ASSERT_EQ(shell.messages.size(), 1u);
  EXPECT_NE(shell.messages[0].find("exp.lmx"), std::string::npos) << shell.messages[0];
  EXPECT_EQ(wb.scene.FileName, Path("no such folder/exp.lmx"));
  EXPECT_EQ(wb.scene.Lights.Count, 1);
}

TEST_F(FileCommands, FailedSaveIntoAReadOnlyFolderLeavesTheFormerFileIntact) {
  if (::geteuid() == 0) GTEST_SKIP() << "permissions do not stop root from writing";
  const fs::path folder = dir / "locked";
  fs::create_directories(folder);
  Spit(folder / "exp.lmx", "former content");
  fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
  AddLight();
  wb.scene.FileName = (folder / "exp.lmx").string();
  EXPECT_FALSE(project::Save(wb, shell));
  EXPECT_EQ(shell.messages.size(), 1u);
  fs::permissions(folder, fs::perms::owner_all);
  EXPECT_EQ(Slurp(folder / "exp.lmx"), "former content");
  EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1)
      << "no temporary file is left behind";
}

TEST_F(FileCommands, QuittingRunsTheSavePrompt) {
  struct Case {
    const char* what;
    std::deque<Answer> answers;
    std::optional<std::string> saveAs;  // the Save-as dialog's result, if asked
    bool quits;
  };
  const Case cases[] = {
      {"Cancel stays", {Answer::Cancel}, std::nullopt, false},
      {"No quits", {Answer::No}, std::nullopt, true},
      {"Yes, dialog cancelled, stays", {Answer::Yes}, std::nullopt, false},
      {"Yes, saved, quits", {Answer::Yes}, Path("quit"), true},
      {"Yes, folder missing, stays", {Answer::Yes}, Path("gone/quit"), false},
  };
  for (const auto& c : cases) {
    scene::Workbench w;
    w.scene.Scale = 1;
    w.scene.Lights.Count = 1;
    w.run.Running = true;  // a slow run waits
    testing_support::FakeShell sh;
    sh.answers = c.answers;
    sh.saveResults = {c.saveAs};
    EXPECT_EQ(project::CanQuit(w, sh), c.quits) << c.what;
    EXPECT_EQ(sh.questions.size(), 1u) << c.what;
    // The waiting run ends only when the program really quits.
    EXPECT_EQ(w.run.EndRequested, c.quits) << c.what;
    EXPECT_EQ(w.scene.RunState, c.quits ? scene::RunMode::StopRequested : scene::RunMode::Running)
        << c.what;
  }
  EXPECT_TRUE(fs::exists(dir / "quit.lmx"));
}

TEST_F(FileCommands, ThePromptAsksOnlyAfterAChangeSinceTheLastSave) {
  AddLight();
  wb.scene.FileName = Path("clean.lmx");
  ASSERT_TRUE(project::Save(wb, shell));
  EXPECT_TRUE(project::CanQuit(wb, shell));
  EXPECT_TRUE(shell.questions.empty()) << "a fresh save has nothing to lose";

  wb.scene.Lights.Items[0].X1 = 11;
  wb.history.Record(wb.scene, "Move");
  shell.answers = {Answer::Cancel};
  EXPECT_FALSE(project::CanQuit(wb, shell));
  EXPECT_EQ(shell.questions.size(), 1u);

  ASSERT_TRUE(wb.history.Undo(wb.scene));
  EXPECT_TRUE(project::CanQuit(wb, shell)) << "undone back to the saved state";
  EXPECT_EQ(shell.questions.size(), 1u);
}

TEST_F(FileCommands, NewAndOpenStartAFreshHistoryAndSaveKeepsIt) {
  AddLight();
  wb.scene.FileName = Path("history.lmx");
  wb.history.Reset(wb.scene);  // as opened
  wb.scene.OriginX = 5;
  wb.history.Record(wb.scene, "Origin");
  wb.scene.OriginX = 6;
  wb.history.Record(wb.scene, "Origin");
  wb.history.Undo(wb.scene);
  ASSERT_TRUE(project::Save(wb, shell));
  EXPECT_EQ(wb.history.UndoCount(), 1u) << "Save leaves the history as it is";
  EXPECT_EQ(wb.history.RedoCount(), 1u);

  shell.openResults = {Path("history.lmx")};
  ASSERT_TRUE(project::Open(wb, canvas, shell));
  EXPECT_FALSE(wb.history.CanUndo());
  EXPECT_FALSE(wb.history.CanRedo());
  EXPECT_FALSE(wb.history.Modified(wb.scene));

  wb.scene.OriginX = 7;
  wb.history.Record(wb.scene, "Origin");
  shell.answers = {Answer::No};
  project::New(wb, canvas, shell);
  EXPECT_FALSE(wb.history.CanUndo());
  EXPECT_FALSE(wb.history.Modified(wb.scene));
}

TEST_F(FileCommands, NewAndOpenEndAWaitingRunButSaveDoesNot) {
  AddLight();
  wb.scene.FileName = Path("run.lmx");
  wb.run.Running = true;
  ASSERT_TRUE(project::Save(wb, shell));
  EXPECT_FALSE(wb.run.EndRequested);
  AddLight();  // a change since the save, so that New asks

  shell.answers = {Answer::Cancel};
  project::New(wb, canvas, shell);
  EXPECT_FALSE(wb.run.EndRequested) << "a cancelled New changes nothing";

  shell.answers = {Answer::No};
  project::New(wb, canvas, shell);
  EXPECT_TRUE(wb.run.EndRequested);
  EXPECT_EQ(wb.scene.RunState, scene::RunMode::StopRequested);

  wb.run.EndRequested = false;
  wb.scene.RunState = scene::RunMode::Running;
  shell.openResults = {Path("run.lmx")};
  ASSERT_TRUE(project::Open(wb, canvas, shell));
  EXPECT_TRUE(wb.run.EndRequested);
}

}  // namespace

namespace {

// A fan placed this session was lost at Save: the file now keeps it, and
// opening the file links its lights again.
TEST_F(FileCommands, SaveKeepsABeamOrFanAsAGroupAndOpenLinksItAgain) {
  AddLight();
  AddLight();
  wb.scene.Lights.Items[1].Y2 = 60;
  scene::LightGroup& g = wb.groups.Items[wb.groups.Count++];
  g.Layout.Shape = scene::GroupShape::Fan;
  g.Layout.Count = 2;
  g.Index = {0, 1};
  g.Written = {wb.scene.Lights.Items[0], wb.scene.Lights.Items[1]};
  wb.scene.FileName = Path("fan.lmx");
  ASSERT_TRUE(project::Save(wb, shell));
  const std::string saved = Slurp(dir / "fan.lmx");
  EXPECT_EQ(saved.substr(0, 1), "{") << "a group is saved as a JSON experiment";
  EXPECT_EQ(saved, project::WriteExperiment(wb.scene, wb.groups, '.').Bytes);

  scene::Workbench opened;
  opened.scene.Scale = 1;
  ASSERT_TRUE(project::OpenPath(opened, canvas, shell, Path("fan.lmx"))) << shell.messages.size();
  ASSERT_EQ(opened.groups.Count, 1);
  EXPECT_EQ(opened.groups.Items[0].Index[1], 1);
  EXPECT_EQ(opened.groups.Items[0].Written[1], wb.scene.Lights.Items[1]);

  // A plain experiment opened next holds no group.
  wb.groups.Count = 0;
  wb.scene.FileName = Path("plain.lmx");
  ASSERT_TRUE(project::Save(wb, shell));
  EXPECT_EQ(Slurp(dir / "plain.lmx"), project::WriteProject(wb.scene, '.').Bytes);
  ASSERT_TRUE(project::OpenPath(opened, canvas, shell, Path("plain.lmx")));
  EXPECT_EQ(opened.groups.Count, 0);
}

}  // namespace

TEST_F(FileCommands, TheTitleNamesTheFileAndMarksUnsavedChanges) {
  const std::string caption = "Lumivex (Ver1.0)";
  project::New(wb, canvas, shell);
  EXPECT_EQ(project::WindowTitle(wb), caption) << "untitled and unchanged: the caption alone";

  AddLight();
  EXPECT_EQ(project::WindowTitle(wb), caption + " *");

  shell.saveResults = {Path("prism")};
  ASSERT_TRUE(project::SaveAs(wb, shell));
  EXPECT_EQ(project::WindowTitle(wb), caption + " \u2013 prism.lmx");

  wb.scene.Lights.Items[0].X2 += 5;
  EXPECT_EQ(project::WindowTitle(wb), caption + " \u2013 prism.lmx *");
  wb.scene.Lights.Items[0].X2 -= 5;
  EXPECT_EQ(project::WindowTitle(wb), caption + " \u2013 prism.lmx") << "back at the saved state";
}
