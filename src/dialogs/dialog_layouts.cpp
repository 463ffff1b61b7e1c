// The instrument dialogs' layouts; see dialog_layouts.h.
#include "dialogs/dialog_layouts.h"

namespace dialogs {

namespace {

// The two points: X1 and Y1 in the left column, X2 and Y2 in the right one.
std::vector<EditPlace> TwoPoints() {
  return {{1, "X1:", 8, 12, 32, 8, kEditWidth},
          {2, "Y1:", 8, 40, 32, 36, kEditWidth},
          {3, "X2:", 100, 12, 124, 8, kEditWidth},
          {4, "Y2:", 100, 40, 124, 36, kEditWidth}};
}

std::vector<EditPlace> With(std::vector<EditPlace> edits, std::vector<EditPlace> more) {
  edits.insert(edits.end(), more.begin(), more.end());
  return edits;
}

}  // namespace

FormLayout LayoutOf(InstrumentDialog which) {
  switch (which) {
    case InstrumentDialog::Light:
      return {
          "GxForm",
          379,
          186,
          false,
          With(TwoPoints(), {{5, "angle:", 8, 72, 56, 68, kEditWidth},
                             {6, "multiple of refractive index:", 8, 104, 200, 100, kEditWidth}}),
          true};
    case InstrumentDialog::Block:
      return {"FxblForm",
              315,
              182,
              false,
              With(TwoPoints(), {{6, "refractive index:", 8, 72, 112, 68, kEditWidth}}),
              true,
              EditPlace{0, "material:", 8, 100, 112, 96, kPresetWidth}};
    case InstrumentDialog::Prism:
      return {"SjblForm",
              311,
              182,
              false,
              With(TwoPoints(), {{5, "X3:", 8, 68, 32, 64, kEditWidth},
                                 {7, "Y3:", 8, 96, 32, 92, kEditWidth},
                                 {6, "refractive index:", 100, 68, 124, 92, kEditWidth}}),
              true,
              EditPlace{0, "material:", 8, 124, 72, 120, kPresetWidth}};
    case InstrumentDialog::Mirror:
      return {
          "JzForm", 311, 182, false, With(TwoPoints(), {{5, "Angle:", 8, 72, 56, 68, kEditWidth}}),
          true};
    case InstrumentDialog::Lens:
      return {"TjForm",
              313,
              183,
              false,
              With(TwoPoints(), {{5, "angle:", 8, 72, 56, 68, kEditWidth},
                                 {6, "focal length:", 8, 104, 96, 100, kEditWidth}}),
              true};
    case InstrumentDialog::IdealMirror:
      return {"LxjForm",
              313,
              183,
              false,
              With(TwoPoints(), {{5, "angle:", 8, 72, 56, 68, kEditWidth},
                                 {6, "focal length:", 8, 104, 96, 100, kEditWidth}}),
              true};
    case InstrumentDialog::Line:
      // A resizable window of 321 x 208 with a thin frame and caption.
      return {
          "XdForm", 313, 181, true, With(TwoPoints(), {{5, "Angle:", 8, 72, 56, 68, kEditWidth}}),
          true};
    case InstrumentDialog::SphereMirror:
      return {"QmjForm",
              313,
              184,
              false,
              {{1, "X1:", 8, 12, 32, 8, kEditWidth},
               {2, "Y1:", 8, 40, 32, 36, kEditWidth},
               {3, "r:", 100, 12, 116, 8, kEditWidth},
               {4, "from", 8, 92, 40, 88, 50},
               {5, "to", 96, 92, 116, 88, 50},
               {6, "focal length:", 8, 124, 96, 120, kEditWidth, false}},
              false};
    case InstrumentDialog::CircleGlass:
      // Surface pixels, as the spherical mirror's centre and radius.
      return {"CircleGlassForm",
              313,
              182,
              false,
              {{1, "X1:", 8, 12, 32, 8, kEditWidth},
               {2, "Y1:", 8, 40, 32, 36, kEditWidth},
               {3, "r:", 100, 12, 116, 8, kEditWidth},
               {6, "refractive index:", 8, 72, 112, 68, kEditWidth}},
              true,
              EditPlace{0, "material:", 8, 100, 112, 96, kPresetWidth}};
    case InstrumentDialog::SemicircleGlass:
      return {"SemicircleGlassForm",
              313,
              182,
              false,
              {{1, "X1:", 8, 12, 32, 8, kEditWidth},
               {2, "Y1:", 8, 40, 32, 36, kEditWidth},
               {3, "r:", 100, 12, 116, 8, kEditWidth},
               {4, "facing:", 100, 40, 148, 36, kEditWidth},
               {6, "refractive index:", 8, 72, 112, 68, kEditWidth}},
              true,
              EditPlace{0, "material:", 8, 100, 112, 96, kPresetWidth}};
    case InstrumentDialog::ThickLens:
      // Surface pixels; the radii are signed, positive with the centre of
      // curvature towards the axis's direction.
      return {"ThickLensForm",
              391,
              262,
              false,
              {{1, "X1:", 8, 12, 32, 8, kEditWidth},
               {2, "Y1:", 8, 40, 32, 36, kEditWidth},
               {3, "axis:", 8, 72, 44, 68, kEditWidth},
               {4, "R1:", 188, 12, 216, 8, kEditWidth},
               {5, "R2:", 188, 40, 216, 36, kEditWidth},
               {7, "thickness:", 188, 72, 264, 68, kEditWidth},
               {8, "diameter:", 188, 104, 264, 100, kEditWidth},
               {6, "refractive index:", 8, 104, 112, 100, kEditWidth},
               {9, "focal length:", 8, 136, 96, 132, kEditWidth, false}},
              true,
              EditPlace{0, "material:", 8, 164, 112, 160, kPresetWidth}};
    case InstrumentDialog::Beam:
      return {"BeamForm", 290, 134, false, {{1, "number of rays:", 8, 12, 124, 8, 40}}, true};
    case InstrumentDialog::Fan:
      return {"FanForm",
              290,
              134,
              false,
              {{1, "number of rays:", 8, 12, 124, 8, 40}, {2, "full angle:", 8, 40, 124, 36, 40}},
              true};
    case InstrumentDialog::PointSource:
      return {"PointSourceForm",
              379,
              202,
              false,
              {{1, "X:", 8, 12, 32, 8, kEditWidth},
               {2, "Y:", 8, 40, 32, 36, kEditWidth},
               {4, "from", 8, 72, 40, 68, 50},
               {5, "to", 96, 72, 116, 68, 50},
               {3, "number of rays:", 8, 104, 112, 100, 40},
               {6, "multiple of refractive index:", 8, 136, 200, 132, kEditWidth}},
              true};
    case InstrumentDialog::Aperture:
      return {"ApertureForm",
              313,
              214,
              false,
              With(TwoPoints(), {{5, "gap X:", 8, 72, 56, 68, kEditWidth},
                                 {6, "gap Y:", 8, 100, 56, 96, kEditWidth},
                                 {7, "gap width:", 8, 132, 80, 128, kEditWidth}}),
              true};
    case InstrumentDialog::Protractor:
      // Surface pixels and degrees, as the circle's centre and radius.
      return {"ProtractorForm",
              313,
              182,
              false,
              {{1, "X1:", 8, 12, 32, 8, kEditWidth},
               {2, "Y1:", 8, 40, 32, 36, kEditWidth},
               {3, "r:", 100, 12, 116, 8, kEditWidth},
               {4, "zero at:", 100, 40, 156, 36, kEditWidth}},
              true};
    case InstrumentDialog::ParabolicMirror:
      // Surface pixels, as the spherical mirror's; the axis in degrees.
      return {"ParabolicMirrorForm",
              333,
              156,
              false,
              {{1, "X1:", 8, 12, 32, 8, kEditWidth},
               {2, "Y1:", 8, 40, 32, 36, kEditWidth},
               {3, "focal length:", 108, 12, 196, 8, kEditWidth},
               {4, "axis:", 108, 40, 196, 36, kEditWidth},
               {5, "aperture:", 8, 72, 96, 68, kEditWidth}},
              true};
    case InstrumentDialog::BeamSplitter:
      return {"BeamSplitterForm",
              313,
              183,
              false,
              With(TwoPoints(), {{5, "angle:", 8, 72, 56, 68, kEditWidth},
                                 {6, "reflectance (0 to 1):", 8, 104, 144, 100, kEditWidth}}),
              true};
    case InstrumentDialog::PolygonGlass:
      // One wide box of "x y" pairs parted by semicolons.
      return {"PolygonGlassForm",
              460,
              182,
              false,
              {{1, "vertices (x y; x y; ...):", 8, 12, 8, 32, kVertexBoxWidth},
               {6, "refractive index:", 8, 72, 112, 68, kEditWidth}},
              true,
              EditPlace{0, "material:", 8, 100, 112, 96, kPresetWidth}};
    case InstrumentDialog::Prediction:
      // The path's points in one wide box, as the polygon's vertices.
      return {"PredictionForm",
              460,
              150,
              false,
              {{1, "points (x y; x y; ...):", 8, 12, 8, 32, kVertexBoxWidth}},
              true};
    case InstrumentDialog::Detector:
      return {"DetectorForm",
              313,
              183,
              false,
              With(TwoPoints(), {{5, "angle:", 8, 72, 56, 68, kEditWidth},
                                 {6, "bins:", 8, 104, 56, 100, kEditWidth}}),
              true};
  }
  return {};
}

}  // namespace dialogs
