// Whole-file reading and atomic writing: a failed save never damages the file
// that was there before, and the reader refuses what is not a readable file.
#include "platform/file_io.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <grp.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

class FileIo : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test programs running at the same time apart, and the test name keeps
    // the tests of one program apart.
    dir_ = fs::temp_directory_path() /
           ("lumivex_file_io_" + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // An aborted run may have left a folder under the same process id, and its files would upset
    // the entry counts.
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  std::string Path(const std::string& name) const { return (dir_ / name).string(); }

  // A file that cannot be opened gives an empty text, just as an empty file does, so the tests
  // compare with contents that are not empty.
  static std::string Slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }
  static void Put(const std::string& path, const std::string& bytes) {
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before the caller goes on. A file already there is emptied first.
    std::ofstream(path, std::ios::binary) << bytes;
  }
  // Counts folders, links and names starting with a dot as well, so a leftover temporary file
  // shows, but does not look inside subfolders.
  int EntryCount() const {
    return static_cast<int>(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()));
  }
  std::vector<std::string> Entries(const fs::path& folder) const {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename());
    // Directory order is unspecified; sorting lets tests compare whole lists and rely on
    // positions.
    std::sort(names.begin(), names.end());
    return names;
  }

  /// Saves 4096 bytes to path in a child that the kernel kills at the save's
  /// seventeenth byte, as kill -9 would.
  static void KillSaveHalfway(const std::string& path) {
    const pid_t pid = ::fork();
    if (pid == 0) {
      struct rlimit none {
      }, small{};
      ::setrlimit(RLIMIT_CORE, &none);
      ::getrlimit(RLIMIT_FSIZE, &small);
      small.rlim_cur = 16;
      ::setrlimit(RLIMIT_FSIZE, &small);
      std::signal(SIGXFSZ, SIG_DFL);
      platform::WriteWholeFileAtomically(path, std::string(4096, 'x'));
      ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ) << status;
  }

  fs::path dir_;
};

TEST_F(FileIo, WritesAndReadsBackTheExactBytes) {
  // The explicit length of 27 carries the text past its zero byte; built from the bare literal,
  // the string would stop after 24 bytes. The line ends and the two bytes above 0x7F would show
  // any translation on the way.
  const std::string bytes = std::string("Lumivex V1.0 Quorvel\r\n0\n\0x\n", 27) + "\xC3\xA9";
  const std::string path = Path("a.lmx");
  ASSERT_TRUE(platform::WriteWholeFileAtomically(path, bytes).Ok);
  std::string back;
  ASSERT_TRUE(platform::ReadWholeFile(path, back).Ok);
  EXPECT_EQ(back, bytes);
  EXPECT_TRUE(platform::FileExists(path));
  EXPECT_EQ(EntryCount(), 1) << "no temporary file left behind";
}

TEST_F(FileIo, ReplacesAnExistingFileAndKeepsItsPermissions) {
  const std::string path = Path("a.lmx");
  // The old text is the longer one, so a write over it that did not shorten the file would leave a
  // visible tail.
  Put(path, "old content that is longer than the new one");
  ::chmod(path.c_str(), 0640);
  ASSERT_TRUE(platform::WriteWholeFileAtomically(path, "new").Ok);
  EXPECT_EQ(Slurp(path), "new");
  struct stat st {};
  ASSERT_EQ(::stat(path.c_str(), &st), 0);
  // The mask drops the file type bits that st_mode also holds.
  EXPECT_EQ(st.st_mode & 0777, 0640u);
}

TEST_F(FileIo, AFailedWriteKeepsTheOldFile) {
  const std::string path = Path("a.lmx");
  Put(path, "old");
  // Let the kernel refuse a file larger than 16 bytes: the write fails
  // halfway, as on a full disk.
  struct rlimit saved {};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
  // Passing the limit raises SIGXFSZ, which by default ends the process. With the signal ignored,
  // the write returns an error that the function can report.
  auto* oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  struct rlimit small = saved;
  // Only the soft limit is lowered, because an ordinary user could not raise a lowered hard limit
  // again afterwards.
  small.rlim_cur = 16;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  // The result is kept and checked after the limit and the handler are restored, since the limit
  // holds for every file this process writes, not just this one.
  const auto result = platform::WriteWholeFileAtomically(path, std::string(4096, 'x'));
  ::setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, oldHandler);

  EXPECT_FALSE(result.Ok);
  EXPECT_NE(result.Error.find(path), std::string::npos) << result.Error;
  EXPECT_EQ(Slurp(path), "old");
  EXPECT_EQ(EntryCount(), 1) << "the temporary file is removed";
}

TEST_F(FileIo, RefusesToWriteOverAFolderOrIntoAMissingOne) {
  const std::string folder = Path("sub");
  fs::create_directories(folder);
  Put(Path("sub/keep"), "x");
  // The file inside the folder shows that the folder was not emptied or swapped for a new one.
  const auto onFolder = platform::WriteWholeFileAtomically(folder, "data");
  EXPECT_FALSE(onFolder.Ok);
  EXPECT_FALSE(onFolder.Error.empty());
  EXPECT_TRUE(fs::is_directory(folder));
  EXPECT_EQ(Slurp(Path("sub/keep")), "x");

  // The parent folder is missing, and the save must fail without creating it.
  const auto missing = platform::WriteWholeFileAtomically(Path("nowhere/a.lmx"), "data");
  EXPECT_FALSE(missing.Ok);
  EXPECT_FALSE(fs::exists(Path("nowhere")));
}

TEST_F(FileIo, ReadRefusesMissingFilesFoldersAndOversizedFiles) {
  std::string bytes = "untouched";
  const std::string missing = Path("missing.lmx");
  const auto r1 = platform::ReadWholeFile(missing, bytes);
  EXPECT_FALSE(r1.Ok);
  EXPECT_NE(r1.Error.find(missing), std::string::npos) << r1.Error;
  EXPECT_FALSE(platform::FileExists(missing));

  const auto r2 = platform::ReadWholeFile(dir_.string(), bytes);
  EXPECT_FALSE(r2.Ok);
  EXPECT_FALSE(r2.Error.empty());

  Put(Path("big"), std::string(100, 'b'));
  // The size limit is inclusive: 100 bytes are refused with a limit of 99 and read with a limit of
  // 100.
  const auto r3 = platform::ReadWholeFile(Path("big"), bytes, 99);
  EXPECT_FALSE(r3.Ok);
  EXPECT_TRUE(platform::ReadWholeFile(Path("big"), bytes, 100).Ok);
  EXPECT_EQ(bytes.size(), 100u);

  // A fresh variable is needed because the successful read above has replaced the contents of the
  // other one.
  std::string kept = "untouched";
  platform::ReadWholeFile(missing, kept);
  EXPECT_EQ(kept, "untouched") << "a failed read leaves the caller's text alone";
}

TEST_F(FileIo, SaveThroughASymbolicLinkWritesItsFinalTargetAndKeepsTheLink) {
  fs::create_directories(dir_ / "real");
  fs::create_directories(dir_ / "links");
  struct Case {
    const char* what;
    std::function<void()> make;  ///< makes links/exp.lmx lead to real/exp.lmx
    bool targetExists;
  };
  const Case cases[] = {
      {"an absolute link",
       [&] { fs::create_symlink(dir_ / "real/exp.lmx", dir_ / "links/exp.lmx"); }, true},
      {"a relative link", [&] { fs::create_symlink("../real/exp.lmx", dir_ / "links/exp.lmx"); },
       true},
      {"a chain of two links",
       [&] {
         // A relative link is resolved from the folder it lies in, not from the working directory.
         // Here links/exp.lmx leads to real/second.lmx, and that leads to real/exp.lmx beside it.
         fs::create_symlink("exp.lmx", dir_ / "real/second.lmx");
         fs::create_symlink("../real/second.lmx", dir_ / "links/exp.lmx");
       },
       true},
      {"a link to a file not made yet",
       [&] { fs::create_symlink("../real/exp.lmx", dir_ / "links/exp.lmx"); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Both folders are rebuilt for each case, because creating a link fails where the previous
    // case's link still stands.
    fs::remove_all(dir_ / "real");
    fs::remove_all(dir_ / "links");
    fs::create_directories(dir_ / "real");
    fs::create_directories(dir_ / "links");
    if (c.targetExists) Put(Path("real/exp.lmx"), "old");
    c.make();
    // Listed after the link is made and before the save, so that any entry the save adds or
    // removes there shows in the comparison below.
    const auto links = Entries(dir_ / "links");

    ASSERT_TRUE(platform::WriteWholeFileAtomically(Path("links/exp.lmx"), "new").Ok);
    EXPECT_TRUE(fs::is_symlink(dir_ / "links/exp.lmx"));
    EXPECT_EQ(Slurp(Path("real/exp.lmx")), "new");
    // symlink_status does not follow links, so this proves that the target is itself a file and
    // not another link.
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(dir_ / "real/exp.lmx")));
    EXPECT_EQ(Entries(dir_ / "links"), links) << "nothing is written beside the link";
  }
}

TEST_F(FileIo, SaveThroughALoopOfLinksIsRefused) {
  fs::create_symlink("b.lmx", dir_ / "a.lmx");
  fs::create_symlink("a.lmx", dir_ / "b.lmx");
  // Each link leads to the other, so following them never reaches a file. The two entries counted
  // below are the links themselves, with no temporary file beside them.
  const auto r = platform::WriteWholeFileAtomically(Path("a.lmx"), "new");
  EXPECT_FALSE(r.Ok);
  EXPECT_NE(r.Error.find(Path("a.lmx")), std::string::npos) << r.Error;
  EXPECT_TRUE(fs::is_symlink(dir_ / "a.lmx"));
  EXPECT_EQ(EntryCount(), 2);
}

/// Saves as another account when the tests run as root, who may write any
/// file: in a child process as "nobody" (after making the folder open to
/// it); otherwise in this process. Nothing when "nobody" cannot reach the
/// folder (a temporary folder inside a private one).
std::optional<platform::FileResult> SaveAsOrdinaryUser(const fs::path& folder,
                                                       const std::string& path,
                                                       const std::string& bytes) {
  // An ordinary user is already bound by the file permissions, so no child process is needed.
  if (::geteuid() != 0) return platform::WriteWholeFileAtomically(path, bytes);
  // Done while still root: the save needs write and search permission on the folder to create its
  // temporary file there.
  fs::permissions(folder, fs::perms::all);
  // The child works on its own copy of memory, so its result comes back in two parts: the exit
  // code tells whether the save succeeded, and the pipe carries the error text.
  int pipeFds[2];
  if (::pipe(pipeFds) != 0) return platform::FileResult{false, "no pipe"};
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::close(pipeFds[0]);
    constexpr uid_t kNobody = 65534;
    // The order matters: once setuid has given up root, the process may no longer change its
    // groups.
    if (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0) {
      ::_exit(2);
    }
    // access judges by the real user id, which setuid called as root has changed too. Code 4 is
    // kept for this case so that the caller can skip instead of fail.
    if (::access(folder.c_str(), W_OK | X_OK) != 0) ::_exit(4);
    const auto r = platform::WriteWholeFileAtomically(path, bytes);
    // A successful save may leave nothing to send, so only a negative result counts as a failure.
    if (::write(pipeFds[1], r.Error.data(), r.Error.size()) < 0) ::_exit(3);
    ::_exit(r.Ok ? 0 : 1);
  }
  ::close(pipeFds[1]);
  std::string error;
  char buf[256];
  // The read returns 0 once every writing end is closed, which is why the parent closes its own
  // first. Reading before waitpid keeps a long message from filling the pipe while the parent
  // waits for the child to exit.
  for (ssize_t n; (n = ::read(pipeFds[0], buf, sizeof buf)) > 0;) error.append(buf, n);
  ::close(pipeFds[0]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  if (WIFEXITED(status) && WEXITSTATUS(status) == 4) return std::nullopt;
  // Codes 0 and 1 are the outcome of the save. A higher code or a death by signal means that the
  // child never gave one, and that must not pass for a refusal.
  if (!WIFEXITED(status) || WEXITSTATUS(status) > 1) {
    return platform::FileResult{false, "the child failed"};
  }
  return platform::FileResult{WEXITSTATUS(status) == 0, error};
}

// Catches: the folder's write permission let Save replace a file that the
// user may not write (their own 0444, or another account's 0644).
TEST_F(FileIo, RefusesToReplaceAFileTheUserMayNotWrite) {
  const bool root = ::geteuid() == 0;
  // The same id that the child process switches to, so that as root "one's own file" belongs to
  // the account doing the save.
  const uid_t self = root ? 65534 : ::geteuid();
  struct Case {
    const char* what;
    mode_t mode;
    bool ownedByOther;
    bool saved;
  };
  const Case cases[] = {
      {"one's own read-only file", 0444, false, false},
      {"another account's file", 0644, true, false},
      {"one's own file", 0644, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.ownedByOther && !root) continue;  // only root can give a file away
    const std::string path = Path("exp.lmx");
    // The first case leaves a read-only file, which an ordinary user could not open again for
    // writing but can remove, since that depends on the folder.
    fs::remove(path);
    Put(path, "former");
    ::chmod(path.c_str(), c.mode);
    if (root) {
      // The child has left group 0, so for a file owned by root only the last digit of 0644
      // applies to it, which allows reading but not writing.
      ASSERT_EQ(::chown(path.c_str(), c.ownedByOther ? 0 : self, 0), 0);
    }

    const auto saved = SaveAsOrdinaryUser(dir_, path, "new");
    if (!saved) GTEST_SKIP() << "the account nobody cannot reach " << dir_;
    const platform::FileResult& r = *saved;
    EXPECT_EQ(r.Ok, c.saved) << r.Error;
    EXPECT_EQ(Slurp(path), c.saved ? "new" : "former");
    EXPECT_EQ(EntryCount(), 1) << "no temporary file is left";
    if (!c.saved) {
      EXPECT_EQ(r.Error,
                "Cannot save \"" + path + "\": you do not have permission to write to this file");
    }
  }
}

// Catches: a saved file belonged to whoever saved it, so the owner of a file
// saved by another account (root, or a member of its group) lost it.
TEST_F(FileIo, ReplacedFileKeepsItsOwnerAndGroup) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root can give a file to another account";
  const std::string path = Path("exp.lmx");
  Put(path, "former");
  // The ids need no accounts behind them, and they differ so that a swap of owner and group would
  // show.
  ASSERT_EQ(::chown(path.c_str(), 4242, 4343), 0);
  ::chmod(path.c_str(), 0640);
  ASSERT_TRUE(platform::WriteWholeFileAtomically(path, "new").Ok);
  struct stat st {};
  ASSERT_EQ(::stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_uid, 4242u);
  EXPECT_EQ(st.st_gid, 4343u);
  // The wider mask also covers the set-user, set-group and sticky bits, so the save may not add
  // any of them.
  EXPECT_EQ(st.st_mode & 07777, 0640u);
  EXPECT_EQ(Slurp(path), "new");
}

// Catches: the folder's refusal of a new file was reported as the file's
// ("Permission denied" on creating it) although the file may be written.
TEST_F(FileIo, AFolderThatAllowsNoNewFileIsNamedAsTheReason) {
  const bool root = ::geteuid() == 0;
  const fs::path shut = dir_ / "shut";
  fs::create_directory(shut);
  const std::string path = (shut / "exp.lmx").string();
  Put(path, "former");
  ::chmod(path.c_str(), 0644);
  // Root's folder for "nobody", one's own read-only folder otherwise: either
  // way the file may be written and the folder takes no new file.
  if (root) {
    ASSERT_EQ(::chown(path.c_str(), 65534, 65534), 0);
    fs::permissions(shut, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                              fs::perms::others_read | fs::perms::others_exec);
  } else {
    fs::permissions(shut, fs::perms::owner_read | fs::perms::owner_exec);
  }

  const auto saved = SaveAsOrdinaryUser(dir_, path, "new");
  fs::permissions(shut, fs::perms::owner_all);
  if (!saved) GTEST_SKIP() << "the account nobody cannot reach " << dir_;
  EXPECT_FALSE(saved->Ok);
  EXPECT_EQ(saved->Error,
            "Cannot save \"" + path + "\": " + std::string(platform::kFolderRefusesNewFile));
  EXPECT_EQ(Slurp(path), "former");
  EXPECT_EQ(Entries(shut), std::vector<std::string>{"exp.lmx"});
}

// Catches: a member of a group saving the group's shared file (another
// account's, group-writable) made the file their own.
TEST_F(FileIo, AGroupsFileSavedByAMemberKeepsItsOwner) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root can make a file of another account";
  const std::string path = Path("shared.lmx");
  Put(path, "the former, longer content");
  ASSERT_EQ(::chown(path.c_str(), 4242, 65534), 0);  // the group of "nobody"
  ::chmod(path.c_str(), 0664);

  const auto saved = SaveAsOrdinaryUser(dir_, path, "new");
  if (!saved) GTEST_SKIP() << "the account nobody cannot reach " << dir_;
  ASSERT_TRUE(saved->Ok) << saved->Error;
  struct stat st {};
  ASSERT_EQ(::stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_uid, 4242u);
  EXPECT_EQ(st.st_gid, 65534u);
  EXPECT_EQ(st.st_mode & 07777, 0664u);
  EXPECT_EQ(Slurp(path), "new");
  EXPECT_EQ(EntryCount(), 1) << "the copy beside it is removed";
}

// A match needs a leading dot and the whole target name, followed by one of two endings:
// ".lumivex-", exactly six letters or digits and ".tmp", or ".tmp" and digits. Ten digits are
// accepted and eleven are not, and nothing may follow either form.
TEST(TemporaryFiles, OneRecognisableNamePerTarget) {
  const std::pair<const char*, bool> cases[] = {
      {".exp.lmx.lumivex-Zq81xA.tmp", true},
      {".exp.lmx.tmp3141592653", true},  // the name earlier versions gave
      {".exp.lmx.tmp7", true},
      {".exp.lmx.lumivex-Zq81x.tmp", false},
      {".exp.lmx.lumivex-Zq81xAB.tmp", false},
      {".exp.lmx.lumivex-Zq8_xA.tmp", false},
      {".exp.lmx.lumivex-Zq81xA.tmp~", false},
      {".exp.lmx.tmp", false},
      {".exp.lmx.tmp12345678901", false},
      {".exp.lmx.tmpnotes", false},
      {".other.lmx.lumivex-Zq81xA.tmp", false},
      {".xexp.lmx.lumivex-Zq81xA.tmp", false},
      {"exp.lmx", false},
      {".exp.lmx", false},
  };
  for (auto [entry, matches] : cases) {
    EXPECT_EQ(platform::IsTemporaryFileOf(entry, "exp.lmx"), matches) << entry;
  }
}

// Catches: a save killed halfway left its temporary file for ever (65 of
// them after 200 kills); the next save of the same file removes them.
TEST_F(FileIo, ASaveKilledHalfwayLeavesOneTemporaryFileThatTheNextSaveRemoves) {
  const std::string path = Path("exp.lmx");
  Put(path, "old");
  ASSERT_NO_FATAL_FAILURE(KillSaveHalfway(path));
  EXPECT_EQ(Slurp(path), "old") << "the project is old or new, never mixed";
  const auto left = Entries(dir_);
  ASSERT_EQ(left.size(), 2u);
  EXPECT_TRUE(left[0].starts_with(".exp.lmx.lumivex-")) << left[0];
  EXPECT_TRUE(platform::IsTemporaryFileOf(left[0], "exp.lmx")) << left[0];

  // Beside it: an earlier version's leftover, and what must stay.
  Put(Path(".exp.lmx.tmp1234567"), "earlier");
  Put(Path(".other.lmx.lumivex-AAAAAA.tmp"), "another file's");
  Put(Path("notes.txt"), "the user's");
  fs::create_directory(dir_ / ".exp.lmx.lumivex-BBBBBB.tmp");
  ASSERT_TRUE(platform::WriteWholeFileAtomically(path, "new").Ok);
  EXPECT_EQ(Slurp(path), "new");
  EXPECT_EQ(Entries(dir_),
            (std::vector<std::string>{".exp.lmx.lumivex-BBBBBB.tmp",
                                      ".other.lmx.lumivex-AAAAAA.tmp", "exp.lmx", "notes.txt"}));
}

// Catches: a name of 236 to 255 bytes could not be saved, because its
// temporary name was 20 bytes longer than a folder entry may be.
TEST_F(FileIo, NamesUpToTheSystemsLimitAreSaved) {
  for (const size_t length : {235u, 236u, 250u, 255u}) {
    SCOPED_TRACE(length);
    const std::string name = std::string(length - 4, 'n') + ".lmx";
    const std::string path = Path(name);
    ASSERT_TRUE(platform::WriteWholeFileAtomically(path, "first").Ok);
    const auto again = platform::WriteWholeFileAtomically(path, "second");
    ASSERT_TRUE(again.Ok) << again.Error;
    EXPECT_EQ(Slurp(path), "second");
    EXPECT_EQ(Entries(dir_), std::vector<std::string>{name});
    fs::remove(path);
  }
}

// Catches: the shortened temporary name of a long name, left by a killed
// save, was not recognised, so it stayed for ever.
TEST_F(FileIo, ALongNamesLeftoverIsRecognisedAndRemoved) {
  const std::string name = std::string(243, 'n') + "\xc3\xa9.lmx";  // 249 bytes, with an é
  const std::string path = Path(name);
  Put(path, "old");
  ASSERT_NO_FATAL_FAILURE(KillSaveHalfway(path));
  const auto left = Entries(dir_);
  ASSERT_EQ(left.size(), 2u);
  const std::string& leftover = left[0];
  EXPECT_LE(leftover.size(), 255u);
  EXPECT_TRUE(leftover.starts_with("." + std::string(200, 'n'))) << leftover;
  EXPECT_TRUE(platform::IsTemporaryFileOf(leftover, name)) << leftover;
  EXPECT_FALSE(platform::IsTemporaryFileOf(leftover, std::string(243, 'n') + "x.lmx"))
      << "another long name with the same start";

  Put(Path(std::string(".") + std::string(200, 'n') + "~00000000.lumivex-AAAAAA.tmp"), "not its");
  ASSERT_TRUE(platform::WriteWholeFileAtomically(path, "new").Ok);
  EXPECT_EQ(Slurp(path), "new");
  const auto after = Entries(dir_);
  EXPECT_EQ(after.size(), 2u);
  EXPECT_TRUE(std::find(after.begin(), after.end(), leftover) == after.end());
}

// Catches: opening a named pipe waited for a writer for ever, and a device
// was read as a file.
TEST_F(FileIo, ReadRefusesWhatIsNotARegularFileBeforeReading) {
  ASSERT_EQ(::mkfifo(Path("pipe.lmx").c_str(), 0600), 0);
  fs::create_symlink(Path("pipe.lmx"), dir_ / "to-pipe.lmx");
  Put(Path("real.lmx"), "content");
  fs::create_symlink("real.lmx", dir_ / "to-real.lmx");
  struct Case {
    std::string path;
    bool read;
  };
  // A link is judged by what it leads to: the one to the pipe is refused and the one to the file
  // is read. Read as files, /dev/null would pass for an empty one and /dev/zero would never end.
  const Case cases[] = {
      {Path("pipe.lmx"), false}, {Path("to-pipe.lmx"), false}, {"/dev/null", false},
      {"/dev/zero", false},      {Path("to-real.lmx"), true},
  };
  // A watchdog, not a measurement: a read that blocks ends the test.
  ::alarm(60);
  // By default the alarm's signal ends the whole test program, so it is cancelled after the loop,
  // or it could strike during a later test.
  for (const Case& c : cases) {
    std::string bytes = "untouched";
    const auto r = platform::ReadWholeFile(c.path, bytes);
    EXPECT_EQ(r.Ok, c.read) << c.path;
    if (c.read) {
      EXPECT_EQ(bytes, "content");
    } else {
      EXPECT_EQ(r.Error, "Cannot open \"" + c.path + "\": it is not a regular file");
      EXPECT_EQ(bytes, "untouched");
    }
  }
  ::alarm(0);
}

// Catches: Save renamed its file over a named pipe or a device (as root,
// over /dev/null itself).
TEST_F(FileIo, WriteRefusesToReplaceWhatIsNotARegularFile) {
  ASSERT_EQ(::mkfifo(Path("pipe.lmx").c_str(), 0600), 0);
  const auto r = platform::WriteWholeFileAtomically(Path("pipe.lmx"), "new");
  EXPECT_FALSE(r.Ok);
  EXPECT_EQ(r.Error, "Cannot save \"" + Path("pipe.lmx") + "\": it is not a regular file");
  struct stat st {};
  // lstat reports the entry itself without following a link, so the check shows that the pipe
  // still stands under that name.
  ASSERT_EQ(::lstat(Path("pipe.lmx").c_str(), &st), 0);
  EXPECT_TRUE(S_ISFIFO(st.st_mode));
  EXPECT_EQ(EntryCount(), 1);
}

TEST_F(FileIo, MessagesShowTheFileNameWithItsControlCharactersEscaped) {
  // The name holds an escape byte and a lone 0xE9, which is not valid UTF-8. Each must appear as a
  // backslash, an x and two hexadecimal digits, while printable characters such as the bracket
  // stay as they are. The file is never created, so the read fails and the name gets into a
  // message.
  const std::string name = Path("bad\x1b[2J\xe9.lmx");
  std::string bytes;
  const auto r = platform::ReadWholeFile(name, bytes);
  EXPECT_EQ(r.Error,
            "Cannot open file \"" + Path("bad\\x1b[2J\\xe9.lmx") + "\": No such file or directory");
}

}  // namespace
