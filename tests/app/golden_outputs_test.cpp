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
#include "program_test.h"
#include "project/project_file.h"
#include "scene/scene.h"

namespace {

namespace fs = std::filesystem;
using testing_support::Quote;
using testing_support::Slurp;

using testing_support::SourceDir;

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

class GoldenOutputs : public testing_support::ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    ASSERT_FALSE(SourceDir().empty()) << "CTest sets LUMIVEX_SOURCE_DIR";
    examples = testing_support::ExampleProjects();
    ASSERT_GE(examples.size(), 6u);
  }

  /// Runs the program with `args`; its standard output, or "" with a failure.
  std::string Run(const std::string& args) {
    const testing_support::ProgramResult r = ProgramTest::Run(args);
    EXPECT_EQ(r.status, 0) << args << ": " << r.err;
    return r.status == 0 ? r.out : std::string();
  }

  std::vector<fs::path> examples;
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
      // As Save writes it: the line format where it holds the experiment.
      ExpectGolden(name, project::WriteExperiment(s, {}, separator).Bytes);
    }
  }
}

}  // namespace
