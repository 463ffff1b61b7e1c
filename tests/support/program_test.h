// A test that runs this build's lumivex program as a user's shell would: the
// program's path, a temporary folder of the test's own, a run with standard
// output and standard error kept, and the example projects of the source tree.
#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "file_text.h"
#include "temp_folder.h"

namespace testing_support {

/// The program at the top of the build folder; the tests sit two levels below.
inline std::filesystem::path ProgramPath() {
  return std::filesystem::canonical("/proc/self/exe").parent_path().parent_path().parent_path() /
         "lumivex";
}

/// The source tree, which CTest names in LUMIVEX_SOURCE_DIR; empty without it.
inline std::filesystem::path SourceDir() {
  const char* dir = std::getenv("LUMIVEX_SOURCE_DIR");
  return dir ? std::filesystem::path(dir) : std::filesystem::path();
}

/// The example projects (*.lmx in the source tree's examples folder), sorted.
inline std::vector<std::filesystem::path> ExampleProjects() {
  std::vector<std::filesystem::path> files;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(SourceDir() / "examples", ec)) {
    if (entry.path().extension() == ".lmx") files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());
  return files;
}

struct ProgramResult {
  int status = -1;  ///< the exit status; -1 when the program did not exit
  std::string out, err;
};

class ProgramTest : public TempFolderTest {
 protected:
  void SetUp() override {
    TempFolderTest::SetUp();
    program = ProgramPath();
    ASSERT_TRUE(std::filesystem::exists(program)) << program;
  }

  /// Runs the program with `args` (words for the shell), after `prefix` (a
  /// command that runs it).
  ProgramResult Run(const std::string& args, const std::string& prefix = "") {
    return Shell(prefix + Quote(program.string()) + " " + args);
  }

  /// Any command line, e.g. one of the tools that check a written file.
  ProgramResult Shell(const std::string& command) {
    const std::filesystem::path out = dir / "stdout", err = dir / "stderr";
    const std::string cmd = command + " >" + Quote(out.string()) + " 2>" + Quote(err.string());
    const int raw = std::system(cmd.c_str());
    ProgramResult r;
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    r.out = Slurp(out);
    r.err = Slurp(err);
    return r;
  }

  std::filesystem::path program;
};

}  // namespace testing_support
