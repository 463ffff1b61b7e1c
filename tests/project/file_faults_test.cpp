// Save and Open against a hostile file system and hostile files: each case
// must end with a message that says what went wrong, and lose nothing, neither
// the scene in the window nor what is on disk.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "fake_shell.h"
#include "file_text.h"
#include "platform/file_io.h"
#include "project/file_commands.h"
#include "project/project_file.h"
#include "recording_canvas.h"
#include "scene/scene.h"

namespace {

namespace fs = std::filesystem;
using testing_support::Slurp;

void Spit(const fs::path& p, const std::string& bytes) {
  std::ofstream(p, std::ios::binary) << bytes;
}

/// Sets or clears the folder's immutable flag; false when it cannot.
bool SetImmutable(const fs::path& folder, bool on) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  int flags = 0;
  bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
  if (done) {
    flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
    done = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
  }
  ::close(fd);
  return done;
}

bool Contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

class FileFaults : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "lumivex_faults_XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir = pattern;
    wb.scene.Scale = 1;
    wb.scene.SlowDelay = 100;
    wb.scene.OriginX = 7;
    auto& l = wb.scene.Lights;
    l.Items[l.Count++] = {"", 10, 20, 30, 40, 1.0f, 255, 255, 255};
    wb.scene.Intro = "notes";
  }
  void TearDown() override {
    std::error_code ec;
    for (const auto& e : fs::recursive_directory_iterator(dir, ec)) {
      fs::permissions(e.path(), fs::perms::owner_all, fs::perm_options::add, ec);
    }
    fs::permissions(dir, fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(dir, ec);
  }

  /// The scene in the window is exactly what it was before the failed save.
  void ExpectSceneKept(const std::string& fileName) {
    EXPECT_EQ(wb.scene.FileName, fileName);
    EXPECT_EQ(wb.scene.Lights.Count, 1);
    EXPECT_EQ(wb.scene.Lights.Items[0].X2, 30.0f);
    EXPECT_EQ(wb.scene.Intro, "notes");
    EXPECT_EQ(wb.scene.OriginX, 7);
  }

  /// Entries of the scratch folder, so that a left-over temporary file shows.
  int EntriesIn(const fs::path& folder) {
    std::error_code ec;
    return static_cast<int>(std::distance(fs::directory_iterator(folder, ec), {}));
  }

  fs::path dir;
  scene::Workbench wb;
  testing_support::RecordingCanvas canvas;
  testing_support::FakeShell shell;
};

// ---- Save

/// Makes the folder allow no new file while its files stay writable: read-only
/// for its owner, or, for root, whom permissions do not stop, immutable. False
/// when the file system keeps no immutable flag or the flag may not be set.
bool ShutFolder(const fs::path& folder) {
  if (::geteuid() != 0) {
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
    return true;
  }
  return SetImmutable(folder, true);
}

// Catches: a folder that allows no new file was reported as "Permission
// denied" on the file, which the user may write, with no way out named.
TEST_F(FileFaults, SaveIntoAReadOnlyFolderKeepsTheFormerFileAndTheScene) {
  const fs::path target = dir / "exp.lmx";
  Spit(target, "former bytes");
  wb.scene.FileName = target.string();
  if (!ShutFolder(dir)) GTEST_SKIP() << "no folder here can be shut to root";

  const bool saved = project::Save(wb, shell);
  if (::geteuid() == 0) SetImmutable(dir, false);
  EXPECT_FALSE(saved);
  ASSERT_EQ(shell.messages.size(), 1u);
  EXPECT_EQ(shell.messages[0], "Cannot save \"" + target.string() +
                                   "\": " + platform::kFolderRefusesNewFile + ". " +
                                   project::kSaveInAnotherFolder);
  EXPECT_EQ(Slurp(target), "former bytes");
  EXPECT_EQ(EntriesIn(dir), 1);
  ExpectSceneKept(target.string());
}

TEST_F(FileFaults, SaveIntoAVanishedFolderReportsItAndCreatesNothing) {
  const fs::path gone = dir / "gone";
  fs::create_directory(gone);
  const std::string name = (gone / "exp.lmx").string();
  wb.scene.FileName = name;
  fs::remove(gone);

  EXPECT_FALSE(project::Save(wb, shell));
  ASSERT_EQ(shell.messages.size(), 1u);
  EXPECT_TRUE(Contains(shell.messages[0], name)) << shell.messages[0];
  EXPECT_TRUE(Contains(shell.messages[0], "No such file or directory")) << shell.messages[0];
  EXPECT_FALSE(fs::exists(gone));
  ExpectSceneKept(name);
}

TEST_F(FileFaults, SaveOntoANameThatIsAFolderLeavesTheFolderAlone) {
  const fs::path folder = dir / "exp.lmx";
  fs::create_directory(folder);
  Spit(folder / "inside.txt", "kept");

  // Chosen in Save as, the name exists, the user agrees to replace it.
  shell.saveResults.push_back(folder.string());
  shell.answers.push_back(platform::Answer::Ok);
  EXPECT_FALSE(project::SaveAs(wb, shell));
  ASSERT_EQ(shell.messages.size(), 1u);
  EXPECT_TRUE(Contains(shell.messages[0], "it is a folder")) << shell.messages[0];
  EXPECT_TRUE(fs::is_directory(folder));
  EXPECT_EQ(Slurp(folder / "inside.txt"), "kept");
  EXPECT_EQ(EntriesIn(dir), 1);
  ExpectSceneKept(folder.string());
}

// ---- Open

/// A valid project to damage: one light, a remark, a two-line introduction.
std::string ValidProject() {
  scene::Scene s;
  s.Scale = 1;
  s.Lights.Items[s.Lights.Count++] = {"", 1, 2, 3, 4, 1.0f, 255, 0, 0};
  s.Intro = "one\r\ntwo";
  return project::WriteProject(s, '.').Bytes;
}

std::string WithLine(const std::string& bytes, int line, const std::string& text) {
  size_t start = 0;
  for (int i = 0; i < line; ++i) start = bytes.find("\r\n", start) + 2;
  return bytes.substr(0, start) + text + bytes.substr(bytes.find("\r\n", start));
}

struct OpenCase {
  const char* name;
  std::function<void(const fs::path&)> make;  ///< creates what is opened at the path
  const char* message;                        ///< a part of the message shown
};

// Catches: a failed Open had emptied the experiment; a named pipe hung the
// program; a NUL in the line quoted cut the message short.
TEST_F(FileFaults, EveryDamagedOpenShowsWhyAndTouchesNeitherTheSceneNorTheDisk) {
  const OpenCase cases[] = {
      {"a folder", [](const fs::path& p) { fs::create_directory(p); }, "it is a folder"},
      {"an empty file", [](const fs::path& p) { Spit(p, ""); }, "error file"},
      {"a binary file",
       [](const fs::path& p) {
         std::string bytes(4096, '\0');
         for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 131 + 7);
         Spit(p, bytes);
       },
       "error file"},
      {"50 MB of noise", [](const fs::path& p) { Spit(p, std::string(50u << 20, '\x9c')); },
       "error file"},
      {"a file beyond the size of a project",
       [](const fs::path& p) { Spit(p, ValidProject() + std::string(65u << 20, 'x')); },
       "too large"},
      {"a count of 31", [](const fs::path& p) { Spit(p, WithLine(ValidProject(), 1, "31")); },
       "Line 2 holds '31'"},
      {"a negative count", [](const fs::path& p) { Spit(p, WithLine(ValidProject(), 3, "-1")); },
       "Line 4 holds '-1'"},
      {"Scale 0", [](const fs::path& p) { Spit(p, WithLine(ValidProject(), 15, "0")); },
       "Line 16 holds '0'"},
      {"a file cut short",
       [](const fs::path& p) { Spit(p, ValidProject().substr(0, ValidProject().size() / 2)); },
       "The file ends before line"},
      {"a NUL and an escape sequence in a number",
       [](const fs::path& p) {
         Spit(p, WithLine(ValidProject(), 16, std::string("1\0\x1b[2J", 6)));
       },
       "Line 17 holds '1\\0\\x1b[2J', which is not a number."},
      {"a named pipe", [](const fs::path& p) { ::mkfifo(p.c_str(), 0600); },
       "it is not a regular file"},
      {"a link to a device", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); },
       "it is not a regular file"},
  };
  // A watchdog, not a measurement: an open that blocks ends the test.
  ::alarm(120);
  for (const OpenCase& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path p = dir / (std::string(c.name) + ".lmx");
    c.make(p);
    const std::string before = fs::is_regular_file(p) ? Slurp(p) : std::string();
    shell.messages.clear();

    EXPECT_FALSE(project::OpenPath(wb, canvas, shell, p.string()));
    ASSERT_EQ(shell.messages.size(), 1u);
    EXPECT_TRUE(Contains(shell.messages[0], c.message)) << shell.messages[0];
    ExpectSceneKept("");
    EXPECT_EQ(wb.scene.Scale, 1);
    EXPECT_TRUE(canvas.calls.empty());

    // A later Save asks for a name instead of overwriting what failed to open.
    shell.saveCalls = 0;
    EXPECT_FALSE(project::Save(wb, shell));
    EXPECT_EQ(shell.saveCalls, 1);
    if (fs::is_regular_file(p)) {
      EXPECT_EQ(Slurp(p), before);
      fs::remove(p);  // the big ones need not stay on disk for the next case
    }
  }
  ::alarm(0);
}

TEST_F(FileFaults, AFiftyMegabyteProjectOpensWithItsWholeIntroduction) {
  std::string intro;
  const std::string line(98, 'i');
  while (intro.size() < (50u << 20)) intro += line + "\r\n";
  intro.resize(intro.size() - 2);
  const fs::path p = dir / "big.lmx";
  Spit(p, ValidProject().substr(0, ValidProject().find("one\r\n")) + intro + "\r\n");

  ASSERT_TRUE(project::OpenPath(wb, canvas, shell, p.string())) << shell.messages[0];
  EXPECT_EQ(wb.scene.Lights.Count, 1);
  EXPECT_EQ(wb.scene.Intro, intro);
  EXPECT_TRUE(shell.messages.empty());
}

// Catches: the reader indexed every line of the file, sixteen bytes a line,
// so 50 MB of line breaks took a gigabyte; the introduction is taken whole.
TEST_F(FileFaults, FiftyMegabytesOfLineBreaksOpenInAFewTimesTheirSize) {
  const size_t breaks = 50u << 20;
  const std::string header = ValidProject().substr(0, ValidProject().find("one\r\n"));
  const fs::path p = dir / "breaks.lmx";
  Spit(p, header + std::string(breaks, '\n'));

  ASSERT_TRUE(project::OpenPath(wb, canvas, shell, p.string()));
  EXPECT_EQ(wb.scene.Intro.size(), 2 * (breaks - 1));
  EXPECT_EQ(wb.scene.Intro.substr(0, 4), "\r\n\r\n");

  // Each test runs in a process of its own, so the peak is this test's.
  rusage usage{};
  ASSERT_EQ(::getrusage(RUSAGE_SELF, &usage), 0);
  const double peakBytes = static_cast<double>(usage.ru_maxrss) * 1024.0;
  EXPECT_LT(peakBytes, 12.0 * static_cast<double>(breaks));
}

}  // namespace
