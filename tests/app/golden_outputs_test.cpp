// The program's outputs on every example under examples/ stay byte for byte as
// they were when the stored copies under tests/golden/ were made: the --trace
// JSON, the --render PNG and the file Save writes after Open. A change in the
// ray tracing, the painting or the file writer shows here as a difference.
// LUMIVEX_UPDATE_GOLDEN=1 writes the copies anew instead of comparing.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "file_text.h"
#include "platform/file_io.h"
#include "project/project_file.h"
#include "scene/scene.h"
#include "temp_folder.h"

namespace {

namespace fs = std::filesystem;
using testing_support::Quote;
using testing_support::Slurp;

fs::path SourceDir() {
  const char* source = std::getenv("LUMIVEX_SOURCE_DIR");
  return source ? fs::path(source) : fs::path();
}

bool Updating() {
  const char* update = std::getenv("LUMIVEX_UPDATE_GOLDEN");
  return update && std::string(update) == "1";
}

/// Compares `actual` with the stored copy `name`, or stores it when updating.
void ExpectGolden(const std::string& name, const std::string& actual) {
  const fs::path stored = SourceDir() / "tests" / "golden" / name;
  if (Updating()) {
    std::ofstream(stored, std::ios::binary) << actual;
    return;
  }
  ASSERT_TRUE(fs::exists(stored)) << stored;
  const std::string expected = Slurp(stored);
  EXPECT_EQ(expected.size(), actual.size()) << name;
  EXPECT_TRUE(expected == actual) << name << " differs from the stored copy";
}

class GoldenOutputs : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(SourceDir().empty()) << "CTest sets LUMIVEX_SOURCE_DIR";
    // The program sits at the top of the build folder, the test two levels below.
    program = fs::canonical("/proc/self/exe").parent_path().parent_path().parent_path() / "lumivex";
    ASSERT_TRUE(fs::exists(program)) << program;
    for (const auto& entry : fs::directory_iterator(SourceDir() / "examples")) {
      if (entry.path().extension() == ".lmx") examples.push_back(entry.path());
    }
    std::sort(examples.begin(), examples.end());
    ASSERT_GE(examples.size(), 6u);
  }

  /// Runs the program with `args`; its standard output, or "" with a failure.
  std::string Run(const std::string& args) {
    const fs::path out = dir / "stdout";
    const std::string cmd =
        Quote(program.string()) + " " + args + " >" + Quote(out.string()) + " 2>/dev/null";
    const int raw = std::system(cmd.c_str());
    EXPECT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 0) << cmd;
    return Slurp(out);
  }

  fs::path program;
  std::vector<fs::path> examples;
  testing_support::TempFolder dir{"lumivex_golden"};
};

TEST_F(GoldenOutputs, TraceOfEveryExample) {
  for (const fs::path& file : examples) {
    SCOPED_TRACE(file.filename().string());
    ExpectGolden(file.stem().string() + ".trace.json", Run("--trace " + Quote(file.string())));
  }
}

TEST_F(GoldenOutputs, RenderOfEveryExample) {
  for (const fs::path& file : examples) {
    SCOPED_TRACE(file.filename().string());
    const fs::path png = dir / "out.png";
    Run("--render " + Quote(file.string()) + " " + Quote(png.string()));
    ExpectGolden(file.stem().string() + ".render.png", Slurp(png));
  }
}

TEST_F(GoldenOutputs, SavedFileOfEveryExample) {
  for (const fs::path& file : examples) {
    SCOPED_TRACE(file.filename().string());
    scene::Scene s;
    s.Scale = 1;
    scene::ClearQj(s);
    ASSERT_TRUE(project::ReadProject(Slurp(file), s).Ok);
    for (const char separator : {'.', ','}) {
      const std::string name =
          file.stem().string() + (separator == '.' ? ".saved.lmx" : ".saved-comma.lmx");
      ExpectGolden(name, project::WriteProject(s, separator).Bytes);
    }
  }
}

}  // namespace
