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
  tlScreen = 13,
  tlIdealMirror = 14,
  tlAperture = 15,
  tlCircleGlass = 16,
  tlSemicircleGlass = 17,
  tlPointSource = 18,
  tlProtractor = 19,
  tlPolygonGlass = 20,
  tlThickLens = 21,
  tlParabolicMirror = 22,
  tlPrediction = 23,
  tlBeamSplitter = 24,
  tlDetector = 25,
};

inline constexpr int32_t kKindCount = 26;

/// How many instruments of one kind (lights included) a scene holds: as many
/// as the JSON experiment keeps. The line format keeps fewer, and a scene that
/// holds more of a kind is saved as JSON.
inline constexpr int32_t kMaxPerKind = 1000;

/// The tools that are not kinds (the parallel beam and the fan, which place
/// lights, and the measuring tool, which places nothing) have codes from here
/// on, far above the kind codes, so that a new kind takes the next code after
/// the last kind without meeting a tool. No file stores a tool code.
inline constexpr int32_t kFirstToolCode = 200;

/// What an instrument does to a ray that meets it.
enum class Optics : uint8_t {
  None,      ///< drawn only: rays pass through (lines, remarks)
  Source,    ///< sends a ray (lights)
  Medium,    ///< refracts or totally reflects at its faces
  Lens,      ///< an ideal thin lens
  Mirror,    ///< reflects from its front
  Absorber,  ///< ends every ray that meets it, from either side
  /// reflects its share of every ray, from either side, and lets the rest
  /// through unturned, in every run
  Splitter,
  /// counts the rays that cross it, from either side, and lets them go on
  /// unturned: a hit of its own in the run, but no face
  Detector,
};

/// Whether rays meet instruments that do `optics`: they have surfaces in the
/// run's table, and ledger rows name them.
constexpr bool MeetsRays(Optics optics) {
  return optics == Optics::Medium || optics == Optics::Lens || optics == Optics::Mirror ||
         optics == Optics::Absorber || optics == Optics::Splitter || optics == Optics::Detector;
}

/// Which project file formats hold a kind. The line format lists a fixed set
/// of kinds, one count line each; a kind it does not list is saved only in the
/// JSON document, so an older reader refuses the file rather than misreading it.
enum class SavedIn : uint8_t {
  Unset,  ///< no row may keep this: the build fails
  BothFormats,
  JsonOnly,
};

/// How a tool places an instrument of its kind: by one drag from a press to
/// its release, or point by point, a click for each, the figure growing from
/// the last point to the pointer. A closed figure is finished by a click on its
/// first point or a double click; an open one by a double click.
enum class Placement : uint8_t {
  Drag,
  ClosedClicks,  ///< a closed outline of at least three points
  OpenClicks,    ///< a path of at least two points, not closed
};

struct KindFacts {
  int32_t code = tlSelect;
  std::string_view name;     ///< the JSON format's "kind", and the ledger's for kinds rays meet
  std::string_view step;     ///< in the names of undo steps: "Place " + step
  std::string_view hint;     ///< its tool button's hint
  std::string_view caption;  ///< its dialog's caption
  std::string_view noun;     ///< what messages call one of them: "converging lens 2"
  Optics optics = Optics::None;
  SavedIn savedIn = SavedIn::Unset;
  /// A converging lens, or a concave mirror; false for every other kind.
  bool converging = false;
  /// The project file's count line of this kind may hold a decimal number,
  /// which is read and cut to a whole one; the other counts are whole numbers.
  bool decimalCount = false;
  Placement placement = Placement::Drag;
  /// The most points a placement by clicks takes: the click that places the
  /// last of them finishes it. 0 for a kind placed by a drag.
  int32_t mostClicks = 0;
};

/// Whether the kind's tool places its instruments click by click.
constexpr bool PlacedByClicks(const KindFacts& k) {
  return k.placement != Placement::Drag;
}

/// One row per kind with a list, in code order (the order of the file's
/// sections). The reserved codes 4 and 5 have no row.
inline constexpr std::array kKinds{
    KindFacts{.code = tlLight,
              .name = "light",
              .step = "Light",
              .hint = "light",
              .caption = "light",
              .noun = "light",
              .optics = Optics::Source,
              .savedIn = SavedIn::BothFormats},
    KindFacts{.code = tlQuadrate,
              .name = "quadrate",
              .step = "Block",
              .hint = "quadrate medium",
              .caption = "quadrate medium",
              .noun = "quadrate medium",
              .optics = Optics::Medium,
              .savedIn = SavedIn::BothFormats},
    KindFacts{.code = tlTriangle,
              .name = "prism",
              .step = "Prism",
              .hint = "triangle medium(prism)",
              .caption = "triangle medium(prism)",
              .noun = "triangle medium",
              .optics = Optics::Medium,
              .savedIn = SavedIn::BothFormats},
    KindFacts{.code = tlConvergingLens,
              .name = "converging lens",
              .step = "Converging Lens",
              .hint = "ideal converging lens",
              .caption = "ideal converging lens",
              .noun = "converging lens",
              .optics = Optics::Lens,
              .savedIn = SavedIn::BothFormats,
              .converging = true},
    KindFacts{.code = tlDivergingLens,
              .name = "diverging lens",
              .step = "Diverging Lens",
              .hint = "ideal diverging lens",
              .caption = "ideal diverging lens",
              .noun = "diverging lens",
              .optics = Optics::Lens,
              .savedIn = SavedIn::BothFormats},
    KindFacts{.code = tlConvexMirror,
              .name = "convex mirror",
              .step = "Convex Mirror",
              .hint = "convex mirror",
              .caption = "convex mirror",
              .noun = "convex mirror",
              .optics = Optics::Mirror,
              .savedIn = SavedIn::BothFormats},
    KindFacts{.code = tlConcaveMirror,
              .name = "concave mirror",
              .step = "Concave Mirror",
              .hint = "concave mirror",
              .caption = "concave mirror",
              .noun = "concave mirror",
              .optics = Optics::Mirror,
              .savedIn = SavedIn::BothFormats,
              .converging = true},
    KindFacts{.code = tlPlaneMirror,
              .name = "plane mirror",
              .step = "Plane Mirror",
              .hint = "plane mirror",
              .caption = "mirror",
              .noun = "plane mirror",
              .optics = Optics::Mirror,
              .savedIn = SavedIn::BothFormats},
    KindFacts{.code = tlLine,
              .name = "line",
              .step = "Line",
              .hint = "Line",
              .caption = "Line",
              .noun = "line",
              .optics = Optics::None,
              .savedIn = SavedIn::BothFormats,
              .decimalCount = true},
    KindFacts{.code = tlRemark,
              .name = "remark",
              .step = "Remark",
              .hint = "Remark",
              .caption = "remark",
              .noun = "remark",
              .optics = Optics::None,
              .savedIn = SavedIn::BothFormats,
              .decimalCount = true},
    KindFacts{.code = tlScreen,
              .name = "screen",
              .step = "Screen",
              .hint = "screen",
              .caption = "screen",
              .noun = "screen",
              .optics = Optics::Absorber,
              .savedIn = SavedIn::JsonOnly},
    // A flat mirror that reflects as a perfect curved one of its focal length:
    // the lens's fields, with the focal length signed (negative diverging).
    KindFacts{.code = tlIdealMirror,
              .name = "ideal mirror",
              .step = "Ideal Mirror",
              .hint = "ideal mirror",
              .caption = "ideal mirror",
              .noun = "ideal mirror",
              .optics = Optics::Mirror,
              .savedIn = SavedIn::JsonOnly},
    // A screen with a gap: either side absorbs but for the rays through it.
    KindFacts{.code = tlAperture,
              .name = "aperture",
              .step = "Aperture",
              .hint = "aperture",
              .caption = "aperture",
              .noun = "aperture",
              .optics = Optics::Absorber,
              .savedIn = SavedIn::JsonOnly},
    KindFacts{.code = tlCircleGlass,
              .name = "circle glass",
              .step = "Circle Glass",
              .hint = "circle glass",
              .caption = "circle glass",
              .noun = "circle glass",
              .optics = Optics::Medium,
              .savedIn = SavedIn::JsonOnly},
    KindFacts{.code = tlSemicircleGlass,
              .name = "semicircle glass",
              .step = "Semicircle Glass",
              .hint = "semicircle glass",
              .caption = "semicircle glass",
              .noun = "semicircle glass",
              .optics = Optics::Medium,
              .savedIn = SavedIn::JsonOnly},
    KindFacts{.code = tlPointSource,
              .name = "point source",
              .step = "Point Source",
              .hint = "point source",
              .caption = "point source",
              .noun = "point source",
              .optics = Optics::Source,
              .savedIn = SavedIn::JsonOnly},
    // A drawn scale for reading angles; rays pass it.
    KindFacts{.code = tlProtractor,
              .name = "protractor",
              .step = "Protractor",
              .hint = "protractor",
              .caption = "protractor",
              .noun = "protractor",
              .optics = Optics::None,
              .savedIn = SavedIn::JsonOnly},
    // Placed by clicks, one for each vertex, and closed at the first one.
    KindFacts{.code = tlPolygonGlass,
              .name = "polygon glass",
              .step = "Polygon Glass",
              .hint = "polygon glass",
              .caption = "polygon glass",
              .noun = "polygon glass",
              .optics = Optics::Medium,
              .savedIn = SavedIn::JsonOnly,
              .placement = Placement::ClosedClicks,
              .mostClicks = 64},
    KindFacts{.code = tlThickLens,
              .name = "thick lens",
              .step = "Thick Lens",
              .hint = "thick lens",
              .caption = "thick lens",
              .noun = "thick lens",
              .optics = Optics::Medium,
              .savedIn = SavedIn::JsonOnly},
    // Reflects on the focus's side as a concave mirror does; its outer side
    // absorbs, as a spherical mirror's back does.
    KindFacts{.code = tlParabolicMirror,
              .name = "parabolic mirror",
              .step = "Parabolic Mirror",
              .hint = "parabolic mirror",
              .caption = "parabolic mirror",
              .noun = "parabolic mirror",
              .optics = Optics::Mirror,
              .savedIn = SavedIn::JsonOnly,
              .converging = true},
    // A student's expected path, a click for each corner and a double click
    // to end it; drawn only, and compared with the real ray after a run.
    KindFacts{.code = tlPrediction,
              .name = "prediction",
              .step = "Prediction",
              .hint = "prediction",
              .caption = "prediction",
              .noun = "prediction",
              .optics = Optics::None,
              .savedIn = SavedIn::JsonOnly,
              .placement = Placement::OpenClicks,
              .mostClicks = 64},
    // Half-silvered glass: both sides reflect its reflectance and pass the rest.
    KindFacts{.code = tlBeamSplitter,
              .name = "beam splitter",
              .step = "Beam Splitter",
              .hint = "beam splitter",
              .caption = "beam splitter",
              .noun = "beam splitter",
              .optics = Optics::Splitter,
              .savedIn = SavedIn::JsonOnly},
    // Counts the power of the rays crossing it, bin by bin along its length.
    KindFacts{.code = tlDetector,
              .name = "detector",
              .step = "Detector",
              .hint = "detector",
              .caption = "detector",
              .noun = "detector",
              .optics = Optics::Detector,
              .savedIn = SavedIn::JsonOnly},
};

/// Whether every row is complete: a code of its own in code order below
/// kKindCount, every name and text given and the formats that hold it said.
/// A row that forgets a fact fails the build here instead of taking a default.
constexpr bool EveryRowIsComplete() {
  int32_t previous = tlSelect;
  for (const KindFacts& k : kKinds) {
    if (k.code <= previous || k.code >= kKindCount) return false;
    previous = k.code;
    if (k.name.empty() || k.step.empty() || k.hint.empty() || k.caption.empty() || k.noun.empty()) {
      return false;
    }
    if (k.savedIn == SavedIn::Unset) return false;
  }
  return true;
}
static_assert(EveryRowIsComplete(), "every kind says each of its facts");

/// The ray ledger's name of a kind: its name where rays meet it, else empty.
constexpr std::string_view LedgerNameOf(const KindFacts& k) {
  return MeetsRays(k.optics) ? k.name : std::string_view();
}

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

/// What `code`'s instruments do to a ray, looked up in a table made from
/// kKinds at compile time (the stepping asks at every hit); None for a code of
/// no kind.
inline constexpr std::array<Optics, kKindCount> kOpticsByCode = [] {
  std::array<Optics, kKindCount> byCode{};
  byCode.fill(Optics::None);
  for (const KindFacts& k : kKinds) byCode[k.code] = k.optics;
  return byCode;
}();
constexpr Optics OpticsOfKind(int32_t code) {
  return code >= 0 && code < kKindCount ? kOpticsByCode[code] : Optics::None;
}

/// The order in which the picture paints the kinds: a later kind paints over
/// an earlier one where they cross.
inline constexpr std::array kPaintOrder{
    tlLight,         tlLine,         tlRemark,      tlConvergingLens,  tlDivergingLens,
    tlConcaveMirror, tlConvexMirror, tlQuadrate,    tlPlaneMirror,     tlTriangle,
    tlScreen,        tlIdealMirror,  tlPointSource, tlCircleGlass,     tlSemicircleGlass,
    tlAperture,      tlProtractor,   tlThickLens,   tlParabolicMirror, tlPolygonGlass,
    tlPrediction,    tlBeamSplitter, tlDetector,
};

/// The order in which a click looks for the instrument under the pointer (and
/// a band or Ctrl+A collects them): the first kind found wins.
inline constexpr std::array kPickOrder{
    tlLight,          tlLine,          tlRemark,       tlQuadrate,        tlTriangle,
    tlConvergingLens, tlDivergingLens, tlConvexMirror, tlConcaveMirror,   tlPlaneMirror,
    tlScreen,         tlIdealMirror,   tlPointSource,  tlCircleGlass,     tlSemicircleGlass,
    tlAperture,       tlProtractor,    tlThickLens,    tlParabolicMirror, tlPolygonGlass,
    tlPrediction,     tlBeamSplitter,  tlDetector,
};

/// The kinds a ray meets, in the order their surfaces enter the run's table
/// (of two hits at the same distance the earlier surface wins).
inline constexpr std::array kSurfaceOrder{
    tlPlaneMirror,     tlQuadrate,      tlTriangle,  tlConvergingLens,  tlDivergingLens,
    tlConvexMirror,    tlConcaveMirror, tlScreen,    tlIdealMirror,     tlCircleGlass,
    tlSemicircleGlass, tlAperture,      tlThickLens, tlParabolicMirror, tlPolygonGlass,
    tlBeamSplitter,    tlDetector,
};

}  // namespace scene
