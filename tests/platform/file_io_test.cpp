// Whole-file reading and atomic writing: a failed save never damages the file
// that was there before, and the reader refuses what is not a readable file.
#include "platform/file_io.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

class FileIo : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("lumivex_file_io_" + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  std::string Path(const std::string& name) const { return (dir_ / name).string(); }

  static std::string Slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }
  static void Put(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
  }
  int EntryCount() const {
    return static_cast<int>(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()));
  }

  fs::path dir_;
};

TEST_F(FileIo, WritesAndReadsBackTheExactBytes) {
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
  Put(path, "old content that is longer than the new one");
  ::chmod(path.c_str(), 0640);
  ASSERT_TRUE(platform::WriteWholeFileAtomically(path, "new").Ok);
  EXPECT_EQ(Slurp(path), "new");
  struct stat st {};
  ASSERT_EQ(::stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u);
}

TEST_F(FileIo, AFailedWriteKeepsTheOldFile) {
  const std::string path = Path("a.lmx");
  Put(path, "old");
  // Let the kernel refuse a file larger than 16 bytes: the write fails
  // halfway, as on a full disk.
  struct rlimit saved {};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
  auto* oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  struct rlimit small = saved;
  small.rlim_cur = 16;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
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
  const auto onFolder = platform::WriteWholeFileAtomically(folder, "data");
  EXPECT_FALSE(onFolder.Ok);
  EXPECT_FALSE(onFolder.Error.empty());
  EXPECT_TRUE(fs::is_directory(folder));
  EXPECT_EQ(Slurp(Path("sub/keep")), "x");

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
  const auto r3 = platform::ReadWholeFile(Path("big"), bytes, 99);
  EXPECT_FALSE(r3.Ok);
  EXPECT_TRUE(platform::ReadWholeFile(Path("big"), bytes, 100).Ok);
  EXPECT_EQ(bytes.size(), 100u);

  std::string kept = "untouched";
  platform::ReadWholeFile(missing, kept);
  EXPECT_EQ(kept, "untouched") << "a failed read leaves the caller's text alone";
}

}  // namespace
