// The instrument kinds: their codes and the facts every layer reads about
// them (names, captions, what they do to a ray, the orders in which they are
// painted, searched and turned into surfaces). A layer's code handles the
// record shapes (two points, a rectangle, a triangle, an arc, a text) and
// takes what tells two kinds of one shape apart from this table.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace scene {

/// One code names an instrument kind and its tool, the selection and the
/// clipboard; the tools that are not kinds count from kFirstToolCode.
/// The project file stores the codes and keeps its sections in their order.
enum TKind : int32_t {
  tlSelect = 0,
  tlLight = 1,
  tlQuadrate = 2,
  tlTriangle = 3,
  tlReserved4 = 4,
  tlReserved5 = 5,
  tlConvergingLens = 6,
  tlDivergingLens = 7,
  tlConvexMirror = 8,
  tlConcaveMirror = 9,
  tlPlaneMirror = 10,
  tlLine = 11,
  tlRemark = 12,
};

inline constexpr int32_t kKindCount = 13;

/// How many instruments of one kind (lights included) a scene holds: as many
/// as the JSON experiment keeps. The line format keeps fewer, and a scene that
/// holds more of a kind is saved as JSON.
inline constexpr int32_t kMaxPerKind = 1000;

/// The tools that are not kinds (the parallel beam and the fan, which place
/// lights, and the measuring tool, which places nothing) have codes from here
/// on, far above the kind codes, so that a new kind takes the next code after
/// the last kind without meeting a tool. No file stores a tool code.
inline constexpr int32_t kFirstToolCode = 100;

/// What an instrument does to a ray that meets it.
enum class Optics : uint8_t {
  None,    ///< drawn only: rays pass through (lines, remarks)
  Source,  ///< sends a ray (lights)
  Medium,  ///< refracts or totally reflects at its faces
  Lens,    ///< an ideal thin lens
  Mirror,  ///< reflects from its front
};

struct KindFacts {
  int32_t code = tlSelect;
  std::string_view step;     ///< in the names of undo steps: "Place " + step
  std::string_view hint;     ///< its tool button's hint
  std::string_view caption;  ///< its dialog's caption
  std::string_view noun;     ///< what messages call one of them: "converging lens 2"
  std::string_view ledger;   ///< in the ray ledger; empty for kinds no ray meets
  Optics optics = Optics::None;
  /// A converging lens, or a concave mirror; false for every other kind.
  bool converging = false;
  /// The project file's count line of this kind may hold a decimal number,
  /// which is read and cut to a whole one; the other counts are whole numbers.
  bool decimalCount = false;
};

/// One row per kind with a list, in code order (the order of the file's
/// sections). The reserved codes 4 and 5 have no row.
inline constexpr std::array kKinds{
    KindFacts{tlLight, "Light", "light", "light", "light", "", Optics::Source},
    KindFacts{tlQuadrate, "Block", "quadrate medium", "quadrate medium", "quadrate medium",
              "quadrate", Optics::Medium},
    KindFacts{tlTriangle, "Prism", "triangle medium(prism)", "triangle medium(prism)",
              "triangle medium", "prism", Optics::Medium},
    KindFacts{tlConvergingLens, "Converging Lens", "ideal converging lens", "ideal converging lens",
              "converging lens", "converging lens", Optics::Lens, true},
    KindFacts{tlDivergingLens, "Diverging Lens", "ideal diverging lens", "ideal diverging lens",
              "diverging lens", "diverging lens", Optics::Lens},
    KindFacts{tlConvexMirror, "Convex Mirror", "convex mirror", "convex mirror", "convex mirror",
              "convex mirror", Optics::Mirror},
    KindFacts{tlConcaveMirror, "Concave Mirror", "concave mirror", "concave mirror",
              "concave mirror", "concave mirror", Optics::Mirror, true},
    KindFacts{tlPlaneMirror, "Plane Mirror", "plane mirror", "mirror", "plane mirror",
              "plane mirror", Optics::Mirror},
    KindFacts{tlLine, "Line", "Line", "Line", "line", "", Optics::None, false, true},
    KindFacts{tlRemark, "Remark", "Remark", "remark", "remark", "", Optics::None, false, true},
};

/// The facts of `code`, or nothing for the selection, the reserved codes and
/// the tools that are not kinds.
constexpr const KindFacts* FactsOf(int32_t code) {
  for (const KindFacts& k : kKinds) {
    if (k.code == code) return &k;
  }
  return nullptr;
}

/// Whether `code` is an instrument kind, one with a row in kKinds. Compile-time
/// checks ask this rather than compare FactsOf with nullptr, which GCC does not
/// evaluate as a constant under the undefined-behaviour sanitizer.
constexpr bool IsKind(int32_t code) {
  for (const KindFacts& k : kKinds) {
    if (k.code == code) return true;
  }
  return false;
}

/// The order in which the picture paints the kinds: a later kind paints over
/// an earlier one where they cross.
inline constexpr std::array kPaintOrder{
    tlLight,         tlLine,         tlRemark,   tlConvergingLens, tlDivergingLens,
    tlConcaveMirror, tlConvexMirror, tlQuadrate, tlPlaneMirror,    tlTriangle,
};

/// The order in which a click looks for the instrument under the pointer (and
/// a band or Ctrl+A collects them): the first kind found wins.
inline constexpr std::array kPickOrder{
    tlLight,          tlLine,          tlRemark,       tlQuadrate,      tlTriangle,
    tlConvergingLens, tlDivergingLens, tlConvexMirror, tlConcaveMirror, tlPlaneMirror,
};

/// The kinds a ray meets, in the order their surfaces enter the run's table
/// (of two hits at the same distance the earlier surface wins).
inline constexpr std::array kSurfaceOrder{
    tlPlaneMirror,   tlQuadrate,     tlTriangle,      tlConvergingLens,
    tlDivergingLens, tlConvexMirror, tlConcaveMirror,
};

}  // namespace scene
