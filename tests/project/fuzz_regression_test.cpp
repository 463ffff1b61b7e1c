// Replays the fuzzers' seed corpus and every input they found crashing
// (fuzz/corpus, fuzz/crashes) through the reader, the save round trip, the
// renderer and a capped fast run; and pins each fault found that way.
#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "project/project_file.h"
#include "project_probe.h"
#include "scene/records.h"
#include "scene/scene.h"

namespace {

namespace fs = std::filesystem;

std::vector<fs::path> FilesIn(const char* folder) {
  std::vector<fs::path> files;
  const char* root = std::getenv("LUMIVEX_SOURCE_DIR");
  if (root == nullptr) return files;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(fs::path(root) / folder, ec)) {
    if (entry.is_regular_file() && entry.path().filename().string()[0] != '.') {
      files.push_back(entry.path());
    }
  }
  return files;
}

std::string Contents(const fs::path& p) {
  std::ifstream in(p, std::ios::binary | std::ios::ate);
  std::string bytes(static_cast<size_t>(std::max<std::streamoff>(in.tellg(), 0)), '\0');
  in.seekg(0);
  in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return bytes;
}

void Replay(const char* folder) {
  for (const fs::path& p : FilesIn(folder)) {
    SCOPED_TRACE(p.string());
    const std::string bytes = Contents(p);
    EXPECT_EQ(testing_support::ReadProbe(bytes), "");
    EXPECT_EQ(testing_support::RunProbeOn(bytes), "");
  }
}

TEST(FuzzReplay, SeedCorpusReadsSavesAndRunsCleanly) {
  ASSERT_NE(std::getenv("LUMIVEX_SOURCE_DIR"), nullptr) << "CTest sets LUMIVEX_SOURCE_DIR";
  ASSERT_FALSE(FilesIn("fuzz/corpus").empty()) << "the seed corpus is missing";
  Replay("fuzz/corpus");
}

TEST(FuzzReplay, EveryKeptCrashIsMended) {
  ASSERT_NE(std::getenv("LUMIVEX_SOURCE_DIR"), nullptr) << "CTest sets LUMIVEX_SOURCE_DIR";
  Replay("fuzz/crashes");
}

// Catches: a project holding FLT_MAX was saved as "3.40282346638529E38", just
// above FLT_MAX, and the reader then refused the file it had written.
TEST(FuzzRegression, LargestFloatSurvivesSaveAndReopen) {
  scene::Scene s = testing_support::StartScene();
  s.Lights.Count = 1;
  s.Lights.Items[0].X1 = FLT_MAX;
  s.Lights.Items[0].Y1 = -FLT_MAX;
  scene::Scene back = testing_support::StartScene();
  ASSERT_TRUE(project::ReadProject(project::WriteProject(s, '.').Bytes, back).Ok);
  EXPECT_EQ(back.Lights.Items[0].X1, FLT_MAX);
  EXPECT_EQ(back.Lights.Items[0].Y1, -FLT_MAX);

  // A value that would become infinity is still refused, naming its line.
  std::string bytes = project::WriteProject(s, '.').Bytes;
  bytes.replace(bytes.find("3.40282346638529E38"), 19, "3.5E38");
  scene::Scene refused = testing_support::StartScene();
  const project::ReadResult r = project::ReadProject(bytes, refused);
  EXPECT_FALSE(r.Ok);
  EXPECT_NE(r.Message.find("Line 17"), std::string::npos) << r.Message;
}

// Catches: a colour channel beyond 0..255 from a file overflowed int32 in the
// colour sum (undefined behaviour) when the instrument was drawn.
TEST(FuzzRegression, OutOfRangeColourChannelsWrapInsteadOfOverflowing) {
  scene::TLightRec r;
  r.Red = 1, r.Green = -7, r.Blue = 4863891;
  const int64_t sum = int64_t{r.Red} + 256 * int64_t{r.Green} + 65536 * int64_t{r.Blue};
  EXPECT_EQ(scene::ColorOf(r), static_cast<int32_t>(static_cast<uint32_t>(sum)));
}

}  // namespace
