// A fresh folder under the system's temporary folder for one test, named after
// the test and this process, removed with everything in it when the test ends.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

namespace testing_support {

class TempFolder {
 public:
  explicit TempFolder(const std::string& prefix = "lumivex_test") {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = prefix + "_" + std::to_string(::getpid());
    if (info) name += std::string("_") + info->test_suite_name() + "_" + info->name();
    for (char& c : name) {
      if (c == '/') c = '_';
    }
    path_ = std::filesystem::temp_directory_path() / name;
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
    std::filesystem::create_directories(path_);
  }
  ~TempFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& Path() const { return path_; }
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
};

}  // namespace testing_support

namespace testing_support {

/// A test with a temporary folder of its own, `dir`; the working directory it
/// began in is restored when it ends (the file dialogs move it).
class TempFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_.emplace("lumivex_test");
    dir = folder_->Path();
    formerCwd_ = std::filesystem::current_path();
  }
  void TearDown() override {
    std::error_code ec;
    std::filesystem::current_path(formerCwd_, ec);
    folder_.reset();
  }

  std::filesystem::path dir;

 private:
  std::optional<TempFolder> folder_;
  std::filesystem::path formerCwd_;
};

}  // namespace testing_support
