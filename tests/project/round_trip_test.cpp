// The writer never writes what the reader refuses: random valid scenes, with
// numbers from every corner of the 32-bit range and texts of any bytes but
// line breaks, are written, read back and written again.
#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <cstdint>
#include <limits>
#include <random>
#include <string>

#include "project/project_file.h"
#include "scene/kind_fields.h"
#include "scene/scene.h"

namespace {

class RandomScene {
 public:
  explicit RandomScene(uint32_t seed) : random_(seed) {}

  scene::Scene Make() {
    scene::Scene s;
    s.OriginX = Int();
    s.OriginY = Int();
    s.Scale = Pick(1, std::numeric_limits<int32_t>::max());
    scene::ForEachKind(s, [&](auto& list, const scene::KindFacts&) { Fill(list); });
    // The writer turns every line break of the introduction into CR LF.
    for (int line = Pick(0, 4); line > 0; --line) s.Intro += Text() + (line > 1 ? "\r\n" : "");
    return s;
  }

 private:
  int32_t Pick(int32_t low, int32_t high) {
    return std::uniform_int_distribution<int32_t>(low, high)(random_);
  }
  int32_t Int() { return Pick(0, 1) ? Pick(0, 255) : Pick(INT32_MIN, INT32_MAX); }
  float Float() {
    static constexpr float kCorners[] = {0.0f,    -0.0f,       FLT_MAX,      -FLT_MAX,
                                         FLT_MIN, -FLT_MIN,    FLT_TRUE_MIN, -FLT_TRUE_MIN,
                                         1e-5f,   9.99999e-6f, 1e15f,        1e16f};
    switch (Pick(0, 3)) {
      case 0:
        return static_cast<float>(Pick(-1000, 1000));
      case 1:
        return std::uniform_real_distribution<float>(-1e4f, 1e4f)(random_);
      case 2:
        return kCorners[Pick(0, std::size(kCorners) - 1)];
      default: {
        // Any finite float: every exponent but the one of infinity and NaN.
        uint32_t bits = static_cast<uint32_t>(Pick(INT32_MIN, INT32_MAX));
        if ((bits & 0x7F800000u) == 0x7F800000u) bits &= ~0x40000000u;
        return std::bit_cast<float>(bits);
      }
    }
  }
  /// Up to 60 bytes of anything but a line break: NULs, escapes, bytes
  /// that are not UTF-8, blanks at either end.
  std::string Text() {
    std::string t(static_cast<size_t>(Pick(0, 60)), ' ');
    for (char& c : t) {
      do c = static_cast<char>(Pick(0, 255));
      while (c == '\r' || c == '\n');
    }
    return t;
  }

  /// Every field the record's field table lists gets a random value of its sort.
  template <class Rec>
  void Set(Rec& r) {
    for (const auto& f : scene::kFieldsOf<Rec>) {
      for (auto number : f.numbers) {
        if (number) r.*number = Float();
      }
      for (auto whole : f.wholes) {
        if (whole) r.*whole = Int();
      }
      if (f.text) r.*f.text = Text();
    }
  }

  template <class List>
  void Fill(List& list) {
    list.Count = Pick(0, 3) == 0 ? project::kLinesMaxPerKind : Pick(0, 4);
    for (int32_t i = 0; i < list.Count; ++i) Set(list.Items[i]);
  }

  std::mt19937 random_;
};

TEST(RoundTrip, RandomValidScenesReadBackExactlyAsWritten) {
  RandomScene make(20240611);
  for (int n = 0; n < 300; ++n) {
    const scene::Scene s = make.Make();
    for (const char separator : {'.', ','}) {
      SCOPED_TRACE("scene " + std::to_string(n) + ", separator " + separator);
      const project::WriteResult first = project::WriteProject(s, separator);
      ASSERT_TRUE(first.Ok) << first.Message;
      scene::Scene back;
      const project::ReadResult read = project::ReadProject(first.Bytes, back);
      ASSERT_TRUE(read.Ok) << read.Message;
      // Fifteen digits tell every two floats apart, so equal bytes mean every
      // stored number, count and text came back as it was.
      EXPECT_EQ(project::WriteProject(back, separator).Bytes, first.Bytes);
      EXPECT_EQ(back.Intro, s.Intro);
      EXPECT_EQ(back.Remarks.Count, s.Remarks.Count);
    }
  }
}

// Catches: a value that had overflowed to infinity was written as "INF",
// which the reader refuses, so the saved experiment could not be opened.
TEST(RoundTrip, WriterRefusesNumbersThatAreNotFinite) {
  constexpr float kInf = std::numeric_limits<float>::infinity();
  struct Case {
    int32_t kind;
    float value;
    const char* message;
  };
  const Case cases[] = {
      {scene::tlLight, kInf, "light 2 holds a number that cannot be saved (INF)"},
      {scene::tlQuadrate, -kInf, "quadrate medium 2 holds a number that cannot be saved (-INF)"},
      {scene::tlTriangle, std::numeric_limits<float>::quiet_NaN(),
       "triangle medium 2 holds a number that cannot be saved (NAN)"},
      {scene::tlConvergingLens, kInf,
       "converging lens 2 holds a number that cannot be saved (INF)"},
      {scene::tlDivergingLens, kInf, "diverging lens 2 holds a number that cannot be saved (INF)"},
      {scene::tlConvexMirror, kInf, "convex mirror 2 holds a number that cannot be saved (INF)"},
      {scene::tlConcaveMirror, kInf, "concave mirror 2 holds a number that cannot be saved (INF)"},
      {scene::tlPlaneMirror, kInf, "plane mirror 2 holds a number that cannot be saved (INF)"},
      {scene::tlLine, kInf, "line 2 holds a number that cannot be saved (INF)"},
      {scene::tlRemark, kInf, "remark 2 holds a number that cannot be saved (INF)"},
  };
  for (const Case& c : cases) {
    scene::Scene s;
    s.Scale = 1;
    scene::VisitList(s, c.kind, [&](auto& list) {
      list.Count = 3;
      auto& r = list.Items[1];
      if constexpr (requires { r.EndY; }) {
        r.EndY = c.value;
      } else if constexpr (requires { r.Y2; }) {
        r.Y2 = c.value;
      } else if constexpr (requires { r.VertexY; }) {
        r.VertexY = c.value;
      } else if constexpr (requires { r.Vertices; }) {
        r.Vertices = {{0, 0}, {10, 0}, {0, c.value}};
      } else {
        r.CenterY = c.value;
      }
    });
    const project::WriteResult w = project::WriteProject(s, '.');
    EXPECT_FALSE(w.Ok) << c.message;
    EXPECT_EQ(w.Message, c.message);
    EXPECT_TRUE(w.Bytes.empty());
  }
}

}  // namespace
