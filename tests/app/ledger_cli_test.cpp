// lumivex --ledger run as the real program: on every example it lists each
// hit of --trace at the same point, its angles obey the optical rules, and the
// CSV goes to a file or to standard output.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "file_text.h"
#include "program_test.h"

namespace {

namespace fs = std::filesystem;
using testing_support::Quote;
using testing_support::Slurp;

// Bounds the gap between the two sides of n·sin(angle), a plain number and not degrees. All four
// factors are read back from CSV text, so their printed rounding is part of the gap.
constexpr double kSnellTolerance = 1e-4;
// Degrees; a reflected direction is a float, rounded once more than the arriving one.
constexpr double kReflectionTolerance = 1e-4;
constexpr double kPi = 3.141592653589793;

// Keeps empty pieces: "a,,b" gives three, text that ends in the separator gives a last empty one,
// and empty text gives one. The tests need this for blank CSV columns and for the final newline.
std::vector<std::string> Split(const std::string& text, char separator) {
  std::vector<std::string> out(1);
  for (char c : text) {
    if (c == separator) {
      out.emplace_back();
    } else {
      out.back() += c;
    }
  }
  return out;
}

using Result = testing_support::ProgramResult;

class LedgerCli : public testing_support::ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    // A fatal failure here keeps the test body from running, so no test builds paths from an empty
    // source folder.
    ASSERT_FALSE(testing_support::SourceDir().empty()) << "CTest sets LUMIVEX_SOURCE_DIR";
    examples = testing_support::SourceDir() / "examples";
  }

  std::vector<fs::path> Examples() const { return testing_support::ExampleProjects(); }

  // The folder itself, for tests that pick a project by name; Examples() gives the list of files.
  fs::path examples;
};

// Takes a CSV field as text. std::stod throws on an empty field, so call it only for rows that
// carry an angle.
double Sin(const std::string& degrees) {
  return std::sin(std::stod(degrees) * kPi / 180);
}

TEST_F(LedgerCli, EveryExampleListsTheHitsOfItsTraceAndObeysTheRules) {
  const std::vector<fs::path> files = Examples();
  ASSERT_NE(std::find(files.begin(), files.end(), examples / "prism-dispersion.lmx"), files.end());
  const std::regex point("\"point\": \\[([^,\\]]+), ([^\\]]+)\\]");
  for (const fs::path& file : files) {
    SCOPED_TRACE(file.filename().string());
    const bool pointSource = Slurp(file).find("\"point source\"") != std::string::npos;
    const std::string text = Slurp(file);
    const bool white = text.find("\"white\"") != std::string::npos;
    const bool coloured = white || text.find("\"wavelength\"") != std::string::npos;
    // With partial reflections or a beam splitter rays split into parts.
    const bool split = text.find("\"fresnel\": true") != std::string::npos ||
                       text.find("\"beam splitter\"") != std::string::npos;
    // The rays each white light sends, one per wavelength (every white
    // light of an example has as many).
    std::smatch count;
    const int32_t perLight =
        std::regex_search(text, count, std::regex("\"count\":([0-9]+)")) ? std::stoi(count[1]) : 1;
    int32_t sentRays = 0;
    for (size_t p = text.find("\"kind\":\"light\""); p != std::string::npos;
         p = text.find("\"kind\":\"light\"", p + 1)) {
      sentRays += perLight;
    }
    const Result trace = Run("--trace " + Quote(file.string()));
    const Result ledger = Run("--ledger " + Quote(file.string()));
    ASSERT_EQ(trace.status, 0) << trace.err;
    ASSERT_EQ(ledger.status, 0) << ledger.err;

    std::vector<std::pair<std::string, std::string>> points;
    for (auto it = std::sregex_iterator(trace.out.begin(), trace.out.end(), point);
         it != std::sregex_iterator(); ++it) {
      points.emplace_back((*it)[1].str(), (*it)[2].str());
    }
    size_t rays = 0;
    for (size_t p = trace.out.find("{\"light\": "); p != std::string::npos;
         p = trace.out.find("{\"light\": ", p + 1)) {
      ++rays;
    }

    std::vector<std::string> lines = Split(ledger.out, '\n');
    ASSERT_EQ(lines.back(), "");
    lines.pop_back();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0],
              "light,step,event,instrument,x,y,incidence_deg,exit_deg,n_before,n_after,length,"
              "path_length,source,direction_deg,wavelength_nm,power,parent");
    std::vector<std::vector<std::string>> rows;
    for (size_t i = 1; i < lines.size(); ++i) rows.push_back(Split(lines[i], ','));
    // The image rows come after every ray's rows, without a step.
    size_t images = 0;
    while (!rows.empty() && (rows.back()[2] == "real image" || rows.back()[2] == "virtual image")) {
      EXPECT_EQ(rows.back()[1], "") << lines[rows.size()];
      rows.pop_back();
      lines.pop_back();
      ++images;
    }
    for (const auto& f : rows) EXPECT_EQ(f[2].find("image"), std::string::npos) << f[2];
    if (file.filename() == "converging-lens.lmx") {
      EXPECT_GE(images, 1u) << "its real image";
    }

    // Each light's last row says how it ended; the others are its hits.
    size_t hit = 0, finals = 0;
    for (size_t i = 0; i < rows.size(); ++i) {
      const auto& f = rows[i];
      ASSERT_EQ(f.size(), 17u) << lines[i + 1];
      // A wavelength for the rays of white light or of a wavelength, none for
      // an RGB light's.
      EXPECT_EQ(f[14].empty(), !coloured) << lines[i + 1];
      const int32_t ray = std::stoi(f[0]);
      if (split && ray > sentRays) {
        // A part split off at a face: its parent is an earlier ray's step,
        // and it carries a share of its light.
        const size_t colon = f[16].find(':');
        ASSERT_NE(colon, std::string::npos) << lines[i + 1];
        EXPECT_LT(std::stoi(f[16].substr(0, colon)), ray) << lines[i + 1];
        EXPECT_GT(std::stod(f[15]), 0) << lines[i + 1];
        EXPECT_LT(std::stod(f[15]), 1) << lines[i + 1];
      } else {
        // A light's own ray has no parent; without partial reflections no
        // ray is split and each carries its whole light.
        EXPECT_EQ(f[16], "") << lines[i + 1];
        if (!split) {
          EXPECT_EQ(f[15], "1") << lines[i + 1];
        }
        // In a scene of plain lights each traced ray is its light's; the one
        // example with a point source has nothing else, a white light sends
        // one per wavelength.
        const std::string source = pointSource
                                       ? std::string("point source 1")
                                       : "light " + std::to_string((ray - 1) / perLight + 1);
        EXPECT_EQ(f[12], source) << lines[i + 1];
      }
      const bool last = i + 1 == rows.size() || rows[i + 1][0] != f[0];
      if (last) {
        ++finals;
        continue;
      }
      ASSERT_LT(hit, points.size());
      EXPECT_EQ(f[4], points[hit].first) << lines[i + 1];
      EXPECT_EQ(f[5], points[hit].second) << lines[i + 1];
      ++hit;
      const std::string& event = f[2];
      if (event == "refraction") {
        EXPECT_NEAR(std::stod(f[8]) * Sin(f[6]), std::stod(f[9]) * Sin(f[7]), kSnellTolerance)
            << lines[i + 1];
      } else if (event == "reflection" || event == "total reflection") {
        EXPECT_NEAR(std::stod(f[6]), std::stod(f[7]), kReflectionTolerance) << lines[i + 1];
      }
    }
    EXPECT_EQ(hit, points.size());
    EXPECT_EQ(finals, rays);
  }
}

TEST_F(LedgerCli, WritesTheFileThatItWouldPrint) {
  const std::string project = (examples / "total-reflection.lmx").string();
  const Result printed = Run("--ledger " + Quote(project));
  ASSERT_EQ(printed.status, 0) << printed.err;
  const fs::path csv = dir / "table.csv";
  const Result written = Run("--ledger " + Quote(project) + " " + Quote(csv.string()));
  ASSERT_EQ(written.status, 0) << written.err;
  EXPECT_TRUE(written.out.empty());
  EXPECT_EQ(Slurp(csv), printed.out);
  // The commas on both sides tie the event and the instrument to whole, neighbouring columns.
  EXPECT_NE(printed.out.find(",total reflection,quadrate 1,"), std::string::npos);

  const Result capped = Run("--ledger " + Quote(project) + " --max-steps 2");
  ASSERT_EQ(capped.status, 0);
  EXPECT_NE(capped.out.find(",step limit,"), std::string::npos) << capped.out;
}

// Status 2 with the usage text marks a bad command line; status 1 marks a file that cannot be read
// or written.
TEST_F(LedgerCli, RefusesWhatItCannotDo) {
  const std::string project = Quote((examples / "periscope.lmx").string());
  for (const std::string& args :
       {std::string("--ledger"), "--ledger " + project + " a.csv b.csv",
        "--ledger " + project + " --max-steps 0", "--ledger " + project + " --tsv"}) {
    const Result r = Run(args);
    EXPECT_EQ(r.status, 2) << args;
    EXPECT_NE(r.err.find("usage:"), std::string::npos) << args;
  }
  const Result missing = Run("--ledger " + Quote((dir / "none.lmx").string()));
  EXPECT_EQ(missing.status, 1);
  // The path runs through folders the test never makes, so opening the output has to fail, and the
  // error text must say something.
  const Result unwritable =
      Run("--ledger " + project + " " + Quote((dir / "no" / "such" / "t.csv").string()));
  EXPECT_EQ(unwritable.status, 1);
  EXPECT_FALSE(unwritable.err.empty());
}

}  // namespace
