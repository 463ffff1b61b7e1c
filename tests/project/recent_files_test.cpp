// The recent files list: most recent first, each file once, at most eight;
// and opening an entry, which drops a missing file with a message and asks to
// save first as Open does.
#include "project/recent_files.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "fake_shell.h"
#include "project/file_commands.h"
#include "project/project_file.h"
#include "recording_canvas.h"

namespace {

namespace fs = std::filesystem;
using Paths = std::vector<std::string>;

// Each path is added in turn, so the last one given is expected at the front. A repeat leaves its
// old place before the cap applies: adding "1" again to a full list moves it and keeps "2", while
// a ninth new path pushes "1" out.
TEST(RecentFiles, AddKeepsTheMostRecentFirstEachOnceAndAtMostEight) {
  struct Case {
    const char* what;
    Paths added;
    Paths expected;
  };
  const Case cases[] = {
      {"newest first", {"a", "b", "c"}, {"c", "b", "a"}},
      {"a repeat moves to the front", {"a", "b", "c", "a"}, {"a", "c", "b"}},
      {"the front again changes nothing", {"a", "b", "b"}, {"b", "a"}},
      {"an empty path is no file", {"a", "", "b"}, {"b", "a"}},
      {"the ninth pushes out the oldest",
       {"1", "2", "3", "4", "5", "6", "7", "8", "9"},
       {"9", "8", "7", "6", "5", "4", "3", "2"}},
      {"a repeat at the cap pushes out nothing",
       {"1", "2", "3", "4", "5", "6", "7", "8", "1"},
       {"1", "8", "7", "6", "5", "4", "3", "2"}},
  };
  for (const Case& c : cases) {
    project::RecentFiles r;
    for (const std::string& p : c.added) r.Add(p);
    EXPECT_EQ(r.Paths(), c.expected) << c.what;
  }
}

TEST(RecentFiles, AStoredListIsCleanedUpAsItIsRead) {
  struct Case {
    const char* what;
    Paths stored;
    Paths expected;
  };
  // A stored list is already in order, newest first, so the first of two equal paths is the more
  // recent and is the one kept. Repeats have to go before the list is cut to eight; cutting first
  // would leave only "1" to "7" in the last case.
  const Case cases[] = {
      {"kept as it is", {"a", "b"}, {"a", "b"}},
      {"empties dropped", {"", "a", "", "b"}, {"a", "b"}},
      {"the first of repeats kept", {"a", "b", "a", "c", "b"}, {"a", "b", "c"}},
      {"only eight",
       {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"},
       {"1", "2", "3", "4", "5", "6", "7", "8"}},
      {"eight after the repeats went",
       {"1", "1", "2", "3", "4", "5", "6", "7", "8", "9"},
       {"1", "2", "3", "4", "5", "6", "7", "8"}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(project::RecentFiles(c.stored).Paths(), c.expected) << c.what;
}

TEST(RecentFiles, RemoveAndClear) {
  project::RecentFiles r({"a", "b", "c"});
  // The result tells whether the path was in the list, so removing it a second time gives false
  // and changes nothing.
  EXPECT_TRUE(r.Remove("b"));
  EXPECT_FALSE(r.Remove("b"));
  EXPECT_EQ(r.Paths(), (Paths{"a", "c"}));
  r.Clear();
  EXPECT_TRUE(r.Empty());
}

class OpenRecentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test's name keep tests that run at the same time out of each other's
    // folders.
    dir = fs::temp_directory_path() /
          ("lumivex_recent_" + std::to_string(::getpid()) + "_" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Process ids are reused, so a run that broke off may have left files under this very name.
    fs::remove_all(dir);
    fs::create_directories(dir);
    wb.scene.Scale = 1;
  }
  void TearDown() override { fs::remove_all(dir); }

  /// A project with one line and origin x at originX.
  std::string WriteProjectFile(const std::string& name, int originX) {
    scene::Scene s;
    s.Scale = 1;
    s.OriginX = originX;
    s.Lines.Items[0] = {"", 1, 2, 30, 40, 255, 0, 0};
    s.Lines.Count = 1;
    const std::string path = (dir / name).string();
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // its path is returned.
    std::ofstream(path, std::ios::binary) << project::WriteProject(s, '.').Bytes;
    return path;
  }

  fs::path dir;
  scene::Workbench wb;
  testing_support::RecordingCanvas canvas;
  testing_support::FakeShell shell;
};

TEST_F(OpenRecentTest, AMissingFileIsRemovedWithAMessageAndNothingElseHappens) {
  const std::string kept = WriteProjectFile("kept.lmx", 7);
  const std::string gone = (dir / "gone.lmx").string();
  project::RecentFiles recent({gone, kept});
  wb.scene.Lights.Count = 1;  // worth saving: a prompt would show if Open ran

  // The check for the file has to come before the question about saving; otherwise the user would
  // be asked about an open that cannot happen.
  EXPECT_FALSE(project::OpenRecent(wb, canvas, shell, recent, gone));

  EXPECT_EQ(recent.Paths(), Paths{kept});
  EXPECT_EQ(shell.messages, Paths{project::kRecentFileMissing + gone});
  EXPECT_TRUE(shell.questions.empty()) << "no save prompt for a file that cannot be opened";
  EXPECT_EQ(wb.scene.Lights.Count, 1);
  EXPECT_TRUE(canvas.calls.empty());
}

TEST_F(OpenRecentTest, AsksToSaveFirstAndCancelOpensNothing) {
  const std::string a = WriteProjectFile("a.lmx", 7);
  const std::string b = WriteProjectFile("b.lmx", 9);
  project::RecentFiles recent({b, a});
  wb.scene.Lights.Count = 1;
  // Both files exist, so the open gets as far as the prompt, and the unsaved light is what makes
  // it appear.
  shell.answers = {platform::Answer::Cancel};

  EXPECT_FALSE(project::OpenRecent(wb, canvas, shell, recent, a));

  EXPECT_EQ(shell.questions, Paths{project::kSavePrompt});
  EXPECT_EQ(wb.scene.Lights.Count, 1);
  // The file a.lmx holds one line, so a zero here shows that it was not read into the scene.
  EXPECT_EQ(wb.scene.Lines.Count, 0);
  EXPECT_EQ(recent.Paths(), (Paths{b, a})) << "the list is as it was";
}

TEST_F(OpenRecentTest, OpeningAnEntryReadsItAndMovesItToTheFront) {
  const std::string a = WriteProjectFile("a.lmx", 7);
  const std::string b = WriteProjectFile("b.lmx", 9);
  project::RecentFiles recent({b, a});

  ASSERT_TRUE(project::OpenRecent(wb, canvas, shell, recent, a));

  EXPECT_TRUE(shell.questions.empty()) << "nothing worth saving at the start";
  EXPECT_EQ(wb.scene.FileName, a);
  // The two files differ in their origin, so 7 proves that a.lmx was read and not b.lmx, which was
  // at the front.
  EXPECT_EQ(wb.scene.OriginX, 7);
  EXPECT_EQ(wb.scene.Lines.Count, 1);
  EXPECT_EQ(recent.Paths(), (Paths{a, b}));
}

}  // namespace
