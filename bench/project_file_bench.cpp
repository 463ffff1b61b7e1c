// Writing and reading the full project file, beside a bare baseline over the
// same lines: splitting the bytes and converting each number with strtod or
// strtol, and formatting each value with snprintf("%.15g") into one buffer.
// Both sides work in memory; the disk is left out, since the atomic write's
// flush would swamp either side.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "full_scene.h"
#include "paired_timing.h"
#include "project/project_file.h"

namespace bench {
namespace {

enum class LineType { Text, Integer, Decimal };

/// One line of the written file as the baseline sees it.
struct Value {
  LineType type;
  double number;
  std::string_view text;
};

bool IsInteger(std::string_view line) {
  if (line.empty()) return false;
  size_t i = line[0] == '-' ? 1 : 0;
  if (i == line.size()) return false;
  for (; i < line.size(); ++i) {
    if (line[i] < '0' || line[i] > '9') return false;
  }
  return true;
}

bool IsDecimal(std::string_view line) {
  if (line.empty()) return false;
  char* end = nullptr;
  const std::string copy(line);
  std::strtod(copy.c_str(), &end);
  return end == copy.c_str() + copy.size();
}

std::vector<std::string_view> Split(std::string_view bytes) {
  std::vector<std::string_view> lines;
  size_t start = 0;
  for (size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] != '\r' && bytes[i] != '\n') continue;
    lines.push_back(bytes.substr(start, i - start));
    if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
    start = i + 1;
  }
  if (start < bytes.size()) lines.push_back(bytes.substr(start));
  return lines;
}

/// The full scene's file and what each of its lines holds, found once.
struct ProjectFixture {
  scene::Scene scene = FullScene();
  std::string bytes = project::WriteProject(scene, '.').Bytes;
  std::vector<LineType> types;
  std::vector<Value> values;

  ProjectFixture() {
    for (std::string_view line : Split(bytes)) {
      const LineType t = IsInteger(line)   ? LineType::Integer
                         : IsDecimal(line) ? LineType::Decimal
                                           : LineType::Text;
      types.push_back(t);
      values.push_back(
          {t, t == LineType::Text ? 0 : std::strtod(std::string(line).c_str(), nullptr), line});
    }
  }
};

const ProjectFixture& Fixture() {
  static const ProjectFixture fixture;
  return fixture;
}

void BM_WriteProject(benchmark::State& state) {
  const ProjectFixture& f = Fixture();
  std::string buffer;
  RunPaired(
      state, 1.5,
      [&] {
        std::string out = project::WriteProject(f.scene, '.').Bytes;
        benchmark::DoNotOptimize(out.data());
      },
      [&] {
        // One buffer, as large as a file of this scene needs, filled in place.
        buffer.assign(f.bytes.size() + 64 * f.values.size(), '\0');
        char* p = buffer.data();
        char* const end = p + buffer.size();
        for (const Value& v : f.values) {
          if (v.type == LineType::Text) {
            p = std::copy(v.text.begin(), v.text.end(), p);
          } else {
            p += std::snprintf(p, static_cast<size_t>(end - p), "%.15g", v.number);
          }
          *p++ = '\r';
          *p++ = '\n';
        }
        buffer.resize(static_cast<size_t>(p - buffer.data()));
        benchmark::DoNotOptimize(buffer.data());
      });
}
BENCHMARK(BM_WriteProject)->UseManualTime();

void BM_ReadProject(benchmark::State& state) {
  const ProjectFixture& f = Fixture();
  auto target = std::make_unique<scene::Scene>();
  bool ok = true;
  RunPaired(
      state, 1.5,
      [&] {
        scene::ClearQj(*target);
        ok = project::ReadProject(f.bytes, *target).Ok && ok;
      },
      [&] {
        // The bytes end in a line end, which stops strtod and strtol.
        const std::vector<std::string_view> lines = Split(f.bytes);
        double sum = 0;
        for (size_t i = 0; i < lines.size() && i < f.types.size(); ++i) {
          const char* text = lines[i].data();
          switch (f.types[i]) {
            case LineType::Integer:
              sum += static_cast<double>(std::strtol(text, nullptr, 10));
              break;
            case LineType::Decimal:
              sum += std::strtod(text, nullptr);
              break;
            case LineType::Text:
              sum += static_cast<double>(lines[i].size());
              break;
          }
        }
        benchmark::DoNotOptimize(sum);
      });
  if (!ok) state.SkipWithError("the full scene's file did not read back");
}
BENCHMARK(BM_ReadProject)->UseManualTime();

}  // namespace
}  // namespace bench
