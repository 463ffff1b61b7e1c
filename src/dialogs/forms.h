// The dialogs' form models: what each modal dialog shows and what its caller
// reads back, as plain data. The Qt forms in src/app/ show a model and write the
// user's edits into it; the checks run on the model (form_checks.h).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/canvas.h"
#include "scene/kinds.h"
#include "scene/records.h"

namespace dialogs {

/// Which of the instrument dialogs a model belongs to, or one of the two
/// dialogs of the parallel beam and fan tools (number of rays, fan angle, colour).
enum class InstrumentDialog {
  Light,
  Block,
  Prism,
  Mirror,
  Lens,
  Line,
  SphereMirror,
  IdealMirror,
  CircleGlass,
  SemicircleGlass,
  Beam,
  Fan,
  PointSource,
  Aperture,
  Protractor,
  ThickLens,
  ParabolicMirror,
  PolygonGlass,
  Prediction,
  BeamSplitter,
  Detector,
};

/// The instrument dialog of a kind whose records are `Rec`: each record shape
/// has its dialog, and of the two kinds given by two bare points the one that
/// reflects has the mirror's, the other the line's. Remarks have a dialog of
/// their own (RemarkForm).
template <class Rec>
constexpr InstrumentDialog DialogOf(const scene::KindFacts& kind) {
  if constexpr (std::is_same_v<Rec, scene::TLightRec>) {
    return InstrumentDialog::Light;
  } else if constexpr (std::is_same_v<Rec, scene::TQuadrateRec>) {
    return InstrumentDialog::Block;
  } else if constexpr (std::is_same_v<Rec, scene::TTriangleRec>) {
    return InstrumentDialog::Prism;
  } else if constexpr (std::is_same_v<Rec, scene::TLensRec>) {
    // The ideal mirror has a lens's fields, but its focal length has a sign.
    return kind.optics == scene::Optics::Mirror ? InstrumentDialog::IdealMirror
                                                : InstrumentDialog::Lens;
  } else if constexpr (std::is_same_v<Rec, scene::TSphereMirrorRec>) {
    return InstrumentDialog::SphereMirror;
  } else if constexpr (std::is_same_v<Rec, scene::TCircleGlassRec>) {
    return InstrumentDialog::CircleGlass;
  } else if constexpr (std::is_same_v<Rec, scene::TSemicircleGlassRec>) {
    return InstrumentDialog::SemicircleGlass;
  } else if constexpr (std::is_same_v<Rec, scene::TPointSourceRec>) {
    return InstrumentDialog::PointSource;
  } else if constexpr (std::is_same_v<Rec, scene::TApertureRec>) {
    return InstrumentDialog::Aperture;
  } else if constexpr (std::is_same_v<Rec, scene::TProtractorRec>) {
    return InstrumentDialog::Protractor;
  } else if constexpr (std::is_same_v<Rec, scene::TThickLensRec>) {
    return InstrumentDialog::ThickLens;
  } else if constexpr (std::is_same_v<Rec, scene::TParabolicMirrorRec>) {
    return InstrumentDialog::ParabolicMirror;
  } else if constexpr (std::is_same_v<Rec, scene::TPolygonGlassRec>) {
    return InstrumentDialog::PolygonGlass;
  } else if constexpr (std::is_same_v<Rec, scene::TPredictionRec>) {
    return InstrumentDialog::Prediction;
  } else if constexpr (std::is_same_v<Rec, scene::TBeamSplitterRec>) {
    return InstrumentDialog::BeamSplitter;
  } else if constexpr (std::is_same_v<Rec, scene::TDetectorRec>) {
    return InstrumentDialog::Detector;
  } else {
    static_assert(std::is_same_v<Rec, scene::TPlaneMirrorRec>, "a record shape without a dialog");
    return kind.optics == scene::Optics::Mirror ? InstrumentDialog::Mirror : InstrumentDialog::Line;
  }
}

/// How a dialog's coordinate boxes become the surface pixels of a record, in
/// double precision before the one rounding to float: x = u / Scale + OriginX,
/// y = OriginY - v / Scale, and back u = (x - OriginX) Scale, v = (OriginY - y)
/// Scale. A Scale below 1 counts as 1, so that nothing divides by it.
struct CoordinateFrame {
  int32_t OriginX = 0, OriginY = 0;
  int32_t Scale = 1;

  int32_t Divisor() const { return Scale >= 1 ? Scale : 1; }
  double X(double u) const { return u / Divisor() + OriginX; }
  double Y(double v) const { return OriginY - v / Divisor(); }
  double U(float x) const { return (x - static_cast<double>(OriginX)) * Divisor(); }
  double V(float y) const { return (OriginY - static_cast<double>(y)) * Divisor(); }
};

/// The instrument dialogs share one shape: up to nine number boxes (seven
/// but for the thick lens's), the colour block and its three channel sliders.
/// A box is known by its number (the Qt form's Edit1..Edit9), which the record
/// shape's field table gives each field (scene/kind_fields.h).
inline constexpr int kBoxCount = 9;

struct InstrumentForm {
  InstrumentDialog Which = InstrumentDialog::Light;
  std::string Caption;
  std::array<std::string, kBoxCount + 1> Boxes{};  ///< the texts of boxes 1..9; Boxes[0] unused
  /// Where the coordinate boxes' values land: the caller sets the scene's
  /// origin and scale. The spherical mirror's boxes are surface pixels.
  CoordinateFrame Frame;
  platform::TColor Color = platform::clWhite;  ///< what the colour block shows
  std::array<int, 4> ColorChannels{};          ///< [1..3]: red, green, blue sliders, 0..255
  /// A medium dialog's material chooser (ComboBox2: its entry) and its
  /// coefficients box (Edit10); Ok leaves what they say in Material.
  int MaterialEntry = 0;
  std::string MaterialText;
  scene::Material Material;
  /// A source dialog's colour mode chooser (ComboBox3) and its wavelengths box
  /// (Edit11); Ok leaves what they say in Spectrum.
  int ColorModeEntry = 0;
  std::string ColorModeText;
  scene::LightSpectrum Spectrum;
  /// A source dialog's polarisation chooser (ComboBox4): its entry.
  int PolarizationEntry = 0;
  /// The "Locked" check box: shown while Properties edits an instrument (a
  /// placement's dialog and the beam and fan dialogs have none), ticked for
  /// an instrument to be locked.
  bool Lockable = false;
  bool Locked = false;
  bool Accepted = false;
};

/// The remark dialog.
struct RemarkForm {
  std::string Caption;
  /// Boxes 1..5: the first corner, the second (read-only) and the text.
  std::array<std::string, 6> Boxes{};
  platform::TFont SampleFont;   ///< the sample: the remark's font and colour
  platform::TFont ChooserFont;  ///< what the font chooser opens with
  bool Lockable = false;        ///< as the instrument dialogs' "Locked" check box
  bool Locked = false;
  bool Accepted = false;
};

/// The experiment dialog.
struct ExperimentForm {
  std::string Caption = "experiment";
  /// box 1 = X, box 2 = Y of the origin, box 3 = the partial reflections'
  /// threshold in percent of a light's ray
  std::array<std::string, 4> Boxes{};
  int SlowDelay = 0;  ///< the slow run's delay slider, 0..1000
  std::vector<std::string> IntroductionLines;
  bool Accepted = false;
};

/// The nine dialogs, created once and kept with their contents between showings,
/// and the two of the beam and fan tools. An instrument dialog starts with the
/// caption of the first kind (in code order) that it edits.
struct Forms {
  Forms();
  InstrumentForm& Of(InstrumentDialog which);
  const InstrumentForm& Of(InstrumentDialog which) const;

  InstrumentForm Light, Block, Prism, Mirror, Lens, Line, SphereMirror, IdealMirror, CircleGlass,
      SemicircleGlass;
  /// Box 1 = number of rays; the fan's box 2 = its full angle in degrees.
  InstrumentForm Beam, Fan;
  InstrumentForm PointSource;
  /// Boxes 1..4 the ends, 5 and 6 the gap's centre, 7 its width.
  InstrumentForm Aperture;
  InstrumentForm Protractor;
  /// Box 9 shows the focal length by the thick-lens formula, read-only.
  InstrumentForm ThickLens;
  /// Vertex, focal length, axis angle in degrees and aperture, in surface pixels.
  InstrumentForm ParabolicMirror;
  /// Box 1 = the vertices, one "x y" pair a line; box 6 = the index.
  InstrumentForm PolygonGlass;
  /// Box 1 = the path's points, "x y" pairs parted by semicolons.
  InstrumentForm Prediction;
  /// Boxes 1..4 the ends, 5 the angle, 6 the share reflected (0 to 1).
  InstrumentForm BeamSplitter;
  InstrumentForm Detector;
  RemarkForm Remark;
  ExperimentForm Experiment;
};

}  // namespace dialogs
