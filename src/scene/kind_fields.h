// The fields of each record shape, declared once: what they are called, their
// units, where the line format and the JSON format keep them, and how the
// shape's dialog shows and checks them. The kinds of one shape (the two lenses,
// the two spherical mirrors, the plane mirror and the line) share its fields;
// kinds.h tells them apart. The file reader and writer, the Properties command,
// the dialogs' checks and the tests read these tables.
#pragma once

#include <array>
#include <type_traits>

#include "scene/fields.h"
#include "scene/records.h"

namespace scene {

// Each shape's FieldsOf lists its record's fields in the order the JSON format
// writes them.

// ---- Lights

constexpr auto FieldsOf(std::type_identity<TLightRec>) {
  using R = TLightRec;
  return std::array{
      PointField<R>("start", "start", &R::X1, &R::Y1, 0).InBoxes(BoxShows::Coordinates, 1, 2),
      PointField<R>("end", "end", &R::X2, &R::Y2, 2).InBoxes(BoxShows::Coordinates, 3, 4),
      DirectionField<R>(5),
      NumberField<R>("multiple of refractive index", "indexMultiple", Unit::None, &R::IndexMultiple,
                     4)
          .InBoxes(BoxShows::Value, 6)
          .InRange(FieldRange::AtLeastOne),
      SpectrumField<R>(),
      ColorField<R>(5),
  };
}

// ---- Media: the quadrate and the prism

constexpr auto FieldsOf(std::type_identity<TQuadrateRec>) {
  using R = TQuadrateRec;
  return std::array{
      PointField<R>("first corner", "corner1", &R::X1, &R::Y1, 0)
          .InBoxes(BoxShows::Coordinates, 1, 2),
      PointField<R>("second corner", "corner2", &R::X2, &R::Y2, 2)
          .InBoxes(BoxShows::Coordinates, 3, 4),
      NumberField<R>("refractive index", "index", Unit::None, &R::RefractiveIndex, 4)
          .InBoxes(BoxShows::Value, 6)
          .InRange(FieldRange::AtLeastOne),
      MaterialField<R>(),
      ColorField<R>(5),
  };
}

constexpr auto FieldsOf(std::type_identity<TTriangleRec>) {
  using R = TTriangleRec;
  Field<R> vertices =
      StoredField<R>("vertices", "vertices", FieldValue::Triangle, Unit::SurfacePixels, 0);
  vertices.numbers = {&R::X1, &R::Y1, &R::X2, &R::Y2, &R::X3, &R::Y3};
  return std::array{
      // The third vertex sits in boxes 5 and 7: box 6 beside it is the index.
      vertices.InBoxes(BoxShows::Coordinates, 1, 2, 3, 4, 5, 7),
      NumberField<R>("refractive index", "index", Unit::None, &R::RefractiveIndex, 6)
          .InBoxes(BoxShows::Value, 6)
          .InRange(FieldRange::AtLeastOne),
      MaterialField<R>(),
      ColorField<R>(7),
  };
}

// ---- Round glass: the circle. It is saved in the JSON format only; its line
// numbers order its fields in the record all the same.

constexpr auto FieldsOf(std::type_identity<TCircleGlassRec>) {
  using R = TCircleGlassRec;
  return std::array{
      PointField<R>("centre", "center", &R::CenterX, &R::CenterY, 0).InBoxes(BoxShows::Value, 1, 2),
      NumberField<R>("radius", "radius", Unit::SurfacePixels, &R::Radius, 2)
          .InBoxes(BoxShows::Value, 3)
          .InRange(FieldRange::Positive),
      NumberField<R>("refractive index", "index", Unit::None, &R::RefractiveIndex, 3)
          .InBoxes(BoxShows::Value, 6)
          .InRange(FieldRange::AtLeastOne),
      MaterialField<R>(),
      ColorField<R>(4),
  };
}

constexpr auto FieldsOf(std::type_identity<TSemicircleGlassRec>) {
  using R = TSemicircleGlassRec;
  return std::array{
      PointField<R>("centre", "center", &R::CenterX, &R::CenterY, 0).InBoxes(BoxShows::Value, 1, 2),
      NumberField<R>("radius", "radius", Unit::SurfacePixels, &R::Radius, 2)
          .InBoxes(BoxShows::Value, 3)
          .InRange(FieldRange::Positive),
      NumberField<R>("facing", "facing", Unit::Radians, &R::Facing, 3)
          .InBoxes(BoxShows::Degrees, 4),
      NumberField<R>("refractive index", "index", Unit::None, &R::RefractiveIndex, 4)
          .InBoxes(BoxShows::Value, 6)
          .InRange(FieldRange::AtLeastOne),
      MaterialField<R>(),
      ColorField<R>(5),
  };
}

// ---- Lenses: converging and diverging; the ideal mirror, whose focal length
// has a sign, has their fields (its dialog refuses only a zero).

constexpr auto FieldsOf(std::type_identity<TLensRec>) {
  using R = TLensRec;
  return std::array{
      PointField<R>("first end", "end1", &R::X1, &R::Y1, 0).InBoxes(BoxShows::Coordinates, 1, 2),
      PointField<R>("second end", "end2", &R::X2, &R::Y2, 2).InBoxes(BoxShows::Coordinates, 3, 4),
      DirectionField<R>(5),
      NumberField<R>("focal length", "focalLength", Unit::SurfacePixels, &R::FocalLength, 4)
          .InBoxes(BoxShows::Value, 6)
          .InRange(FieldRange::Positive),
      ColorField<R>(5),
  };
}

// ---- Spherical mirrors: convex and concave. Their boxes are surface pixels
// and degrees; the arc's end points are worked out from the centre, radius and
// angles (UpdateMirrorEnds) but stored as they are in both formats.

constexpr auto FieldsOf(std::type_identity<TSphereMirrorRec>) {
  using R = TSphereMirrorRec;
  return std::array{
      PointField<R>("centre", "center", &R::CenterX, &R::CenterY, 0).InBoxes(BoxShows::Value, 1, 2),
      NumberField<R>("radius", "radius", Unit::SurfacePixels, &R::Radius, 8)
          .InBoxes(BoxShows::Value, 3)
          .InRange(FieldRange::Positive),
      NumberField<R>("start angle", "startAngle", Unit::Radians, &R::StartAngle, 6)
          .InBoxes(BoxShows::Degrees, 4),
      NumberField<R>("end angle", "endAngle", Unit::Radians, &R::EndAngle, 7)
          .InBoxes(BoxShows::Degrees, 5),
      PointField<R>("start", "start", &R::StartX, &R::StartY, 2),
      PointField<R>("end", "end", &R::EndX, &R::EndY, 4),
      DerivedField<R>("focal length", Unit::SurfacePixels).InBoxes(BoxShows::HalfRadius, 6),
      ColorField<R>(9),
  };
}

// ---- Segments: the plane mirror and the line

constexpr auto FieldsOf(std::type_identity<TPlaneMirrorRec>) {
  using R = TPlaneMirrorRec;
  return std::array{
      PointField<R>("first end", "end1", &R::X1, &R::Y1, 0).InBoxes(BoxShows::Coordinates, 1, 2),
      PointField<R>("second end", "end2", &R::X2, &R::Y2, 2).InBoxes(BoxShows::Coordinates, 3, 4),
      DirectionField<R>(5),
      ColorField<R>(4),
  };
}

// ---- Remarks. The far corner follows from the text's measured extent.

constexpr auto FieldsOf(std::type_identity<TRemarkRec>) {
  using R = TRemarkRec;
  Field<R> fontSize =
      StoredField<R>("font size", "fontSize", FieldValue::WholeNumber, Unit::FontPoints, 5);
  fontSize.wholes = {&R::FontSize};
  return std::array{
      PointField<R>("first corner", "corner1", &R::X1, &R::Y1, 0)
          .InBoxes(BoxShows::Coordinates, 1, 2),
      PointField<R>("second corner", "corner2", &R::X2, &R::Y2, 2)
          .InBoxes(BoxShows::Coordinates, 3, 4)
          .ReadOnly(),
      TextField<R>("text", "text", &R::Text, 4).InBoxes(BoxShows::Text, 5),
      fontSize,
      TextField<R>("font name", "fontName", &R::FontName, 6),
      ColorField<R>(7),
  };
}

// ---- Point sources. The line format holds none; the lines only order the
// fields.

constexpr auto FieldsOf(std::type_identity<TPointSourceRec>) {
  using R = TPointSourceRec;
  return std::array{
      PointField<R>("centre", "center", &R::CenterX, &R::CenterY, 0)
          .InBoxes(BoxShows::Coordinates, 1, 2),
      NumberField<R>("number of rays", "rays", Unit::None, &R::Rays, 2)
          .InBoxes(BoxShows::Value, 3)
          .InRange(FieldRange::SourceRays),
      NumberField<R>("from angle", "fromAngle", Unit::Radians, &R::FromAngle, 3)
          .InBoxes(BoxShows::Degrees, 4),
      NumberField<R>("to angle", "toAngle", Unit::Radians, &R::ToAngle, 4)
          .InBoxes(BoxShows::Degrees, 5),
      NumberField<R>("multiple of refractive index", "indexMultiple", Unit::None, &R::IndexMultiple,
                     5)
          .InBoxes(BoxShows::Value, 6)
          .InRange(FieldRange::AtLeastOne),
      SpectrumField<R>(),
      ColorField<R>(6),
  };
}

// ---- Apertures: a screen's two ends, the gap's centre on the segment between
// them and its width. The line format holds none; the lines only order the
// fields.

constexpr auto FieldsOf(std::type_identity<TApertureRec>) {
  using R = TApertureRec;
  return std::array{
      PointField<R>("first end", "end1", &R::X1, &R::Y1, 0).InBoxes(BoxShows::Coordinates, 1, 2),
      PointField<R>("second end", "end2", &R::X2, &R::Y2, 2).InBoxes(BoxShows::Coordinates, 3, 4),
      PointField<R>("gap centre", "gapCenter", &R::GapX, &R::GapY, 4)
          .InBoxes(BoxShows::Coordinates, 5, 6),
      NumberField<R>("gap width", "gapWidth", Unit::SurfacePixels, &R::GapWidth, 6)
          .InBoxes(BoxShows::Value, 7)
          .InRange(FieldRange::Positive),
      ColorField<R>(7),
  };
}

// ---- Protractors: surface pixels and degrees, as the circle's centre and
// radius and the semicircle's facing.

constexpr auto FieldsOf(std::type_identity<TProtractorRec>) {
  using R = TProtractorRec;
  return std::array{
      PointField<R>("centre", "center", &R::CenterX, &R::CenterY, 0).InBoxes(BoxShows::Value, 1, 2),
      NumberField<R>("radius", "radius", Unit::SurfacePixels, &R::Radius, 2)
          .InBoxes(BoxShows::Value, 3)
          .InRange(FieldRange::Positive),
      NumberField<R>("zero direction", "angle", Unit::Radians, &R::Angle, 3)
          .InBoxes(BoxShows::Degrees, 4),
      ColorField<R>(4),
  };
}

// ---- The thick lens: surface pixels throughout; its focal length is worked
// out from the others and shown read-only.

constexpr auto FieldsOf(std::type_identity<TThickLensRec>) {
  using R = TThickLensRec;
  return std::array{
      PointField<R>("centre", "center", &R::CenterX, &R::CenterY, 0).InBoxes(BoxShows::Value, 1, 2),
      NumberField<R>("axis angle", "axisAngle", Unit::Radians, &R::AxisAngle, 2)
          .InBoxes(BoxShows::Degrees, 3),
      NumberField<R>("first radius", "radius1", Unit::SurfacePixels, &R::Radius1, 3)
          .InBoxes(BoxShows::Value, 4),
      NumberField<R>("second radius", "radius2", Unit::SurfacePixels, &R::Radius2, 4)
          .InBoxes(BoxShows::Value, 5),
      NumberField<R>("thickness", "thickness", Unit::SurfacePixels, &R::Thickness, 5)
          .InBoxes(BoxShows::Value, 7)
          .InRange(FieldRange::Positive),
      NumberField<R>("diameter", "diameter", Unit::SurfacePixels, &R::Diameter, 6)
          .InBoxes(BoxShows::Value, 8)
          .InRange(FieldRange::Positive),
      NumberField<R>("refractive index", "index", Unit::None, &R::RefractiveIndex, 7)
          .InBoxes(BoxShows::Value, 6)
          .InRange(FieldRange::AtLeastOne),
      MaterialField<R>(),
      ColorField<R>(8),
      DerivedField<R>("focal length", Unit::SurfacePixels).InBoxes(BoxShows::LensFocalLength, 9),
  };
}

// ---- Parabolic mirrors. The line format holds none; the lines only order
// the fields.

constexpr auto FieldsOf(std::type_identity<TParabolicMirrorRec>) {
  using R = TParabolicMirrorRec;
  return std::array{
      PointField<R>("vertex", "vertex", &R::VertexX, &R::VertexY, 0).InBoxes(BoxShows::Value, 1, 2),
      NumberField<R>("axis angle", "axisAngle", Unit::Radians, &R::AxisAngle, 2)
          .InBoxes(BoxShows::Degrees, 4),
      NumberField<R>("focal length", "focalLength", Unit::SurfacePixels, &R::FocalLength, 3)
          .InBoxes(BoxShows::Value, 3)
          .InRange(FieldRange::Positive),
      NumberField<R>("aperture", "aperture", Unit::SurfacePixels, &R::Aperture, 4)
          .InBoxes(BoxShows::Value, 5)
          .InRange(FieldRange::Positive),
      ColorField<R>(5),
  };
}

// ---- Polygons of glass. The line format holds none; a list of vertices
// takes one of its lines all the same, to order the fields.

constexpr auto FieldsOf(std::type_identity<TPolygonGlassRec>) {
  using R = TPolygonGlassRec;
  Field<R> vertices =
      StoredField<R>("vertices", "vertices", FieldValue::PointList, Unit::SurfacePixels, 0);
  vertices.points = &R::Vertices;
  return std::array{
      vertices.InBoxes(BoxShows::CoordinateList, 1),
      NumberField<R>("refractive index", "index", Unit::None, &R::RefractiveIndex, 1)
          .InBoxes(BoxShows::Value, 6)
          .InRange(FieldRange::AtLeastOne),
      MaterialField<R>(),
      ColorField<R>(2),
  };
}

// ---- Predictions: a path of points and a colour, in the JSON format only.

constexpr auto FieldsOf(std::type_identity<TPredictionRec>) {
  using R = TPredictionRec;
  Field<R> points =
      StoredField<R>("points", "points", FieldValue::PointList, Unit::SurfacePixels, 0);
  points.points = &R::Vertices;
  return std::array{
      points.InBoxes(BoxShows::CoordinateList, 1).InRange(FieldRange::OpenPath),
      ColorField<R>(1),
  };
}

// ---- Beam splitters: a segment's ends and the share it reflects. The line
// format holds none; the lines only order the fields.

constexpr auto FieldsOf(std::type_identity<TBeamSplitterRec>) {
  using R = TBeamSplitterRec;
  return std::array{
      PointField<R>("first end", "end1", &R::X1, &R::Y1, 0).InBoxes(BoxShows::Coordinates, 1, 2),
      PointField<R>("second end", "end2", &R::X2, &R::Y2, 2).InBoxes(BoxShows::Coordinates, 3, 4),
      DirectionField<R>(5),
      NumberField<R>("reflectance", "reflectance", Unit::None, &R::Reflectance, 4)
          .InBoxes(BoxShows::Value, 6)
          .InRange(FieldRange::Share),
      ColorField<R>(5),
  };
}

// ---- Detectors: a segment's two ends and the number of bins along it. The
// line format holds none; the lines only order the fields.

constexpr auto FieldsOf(std::type_identity<TDetectorRec>) {
  using R = TDetectorRec;
  return std::array{
      PointField<R>("first end", "end1", &R::X1, &R::Y1, 0).InBoxes(BoxShows::Coordinates, 1, 2),
      PointField<R>("second end", "end2", &R::X2, &R::Y2, 2).InBoxes(BoxShows::Coordinates, 3, 4),
      DirectionField<R>(5),
      NumberField<R>("bins", "bins", Unit::None, &R::Bins, 4)
          .InBoxes(BoxShows::Value, 6)
          .InRange(FieldRange::DetectorBins),
      ColorField<R>(5),
  };
}

/// The fields of the record type Rec.
template <class Rec>
inline constexpr auto kFieldsOf = FieldsOf(std::type_identity<Rec>{});

/// The number of lines a record of type Rec takes in the line format.
template <class Rec>
constexpr int FileLinesOf() {
  int lines = 0;
  for (const auto& f : kFieldsOf<Rec>) lines += f.fileLine >= 0 ? f.Width() : 0;
  return lines;
}

/// Whether the stored fields of Rec fill its lines in the line format with no
/// gap and no overlap, and each stored field, and nothing else, has a JSON key
/// (the fields only the JSON format keeps have a key and no line).
template <class Rec>
constexpr bool FileLinesTile() {
  std::array<int, 16> uses{};
  const int lines = FileLinesOf<Rec>();
  if (lines > static_cast<int>(uses.size())) return false;
  for (const auto& f : kFieldsOf<Rec>) {
    if (f.fileLine >= 0 && f.key.empty()) return false;
    if (f.fileLine < 0 && !f.key.empty() && !JsonOnlyValue(f.value)) return false;
    if (f.value == FieldValue::Derived && f.fileLine >= 0) return false;
    for (int i = 0; f.fileLine >= 0 && i < f.Width(); ++i) {
      if (f.fileLine + i >= lines) return false;
      ++uses[f.fileLine + i];
    }
  }
  for (int i = 0; i < lines; ++i) {
    if (uses[i] != 1) return false;
  }
  return true;
}

static_assert(FileLinesTile<TLightRec>() && FileLinesTile<TQuadrateRec>() &&
                  FileLinesTile<TTriangleRec>() && FileLinesTile<TLensRec>() &&
                  FileLinesTile<TSphereMirrorRec>() && FileLinesTile<TPlaneMirrorRec>() &&
                  FileLinesTile<TRemarkRec>() && FileLinesTile<TCircleGlassRec>() &&
                  FileLinesTile<TSemicircleGlassRec>() && FileLinesTile<TPointSourceRec>() &&
                  FileLinesTile<TApertureRec>() && FileLinesTile<TProtractorRec>() &&
                  FileLinesTile<TThickLensRec>() && FileLinesTile<TParabolicMirrorRec>() &&
                  FileLinesTile<TPolygonGlassRec>() && FileLinesTile<TPredictionRec>() &&
                  FileLinesTile<TBeamSplitterRec>() && FileLinesTile<TDetectorRec>(),
              "each shape's stored fields take its file lines once each");

/// Whether every key of Rec is a string literal's whole text, so that its data
/// ends in a NUL and can be handed on as a C string.
template <class Rec>
constexpr bool KeysAreLiterals() {
  for (const auto& f : kFieldsOf<Rec>) {
    if (!f.key.empty() && f.key.data()[f.key.size()] != '\0') return false;
  }
  return true;
}

static_assert(KeysAreLiterals<TLightRec>() && KeysAreLiterals<TQuadrateRec>() &&
                  KeysAreLiterals<TTriangleRec>() && KeysAreLiterals<TLensRec>() &&
                  KeysAreLiterals<TSphereMirrorRec>() && KeysAreLiterals<TPlaneMirrorRec>() &&
                  KeysAreLiterals<TRemarkRec>() && KeysAreLiterals<TCircleGlassRec>() &&
                  KeysAreLiterals<TSemicircleGlassRec>() && KeysAreLiterals<TPointSourceRec>() &&
                  KeysAreLiterals<TApertureRec>() && KeysAreLiterals<TProtractorRec>() &&
                  KeysAreLiterals<TThickLensRec>() && KeysAreLiterals<TParabolicMirrorRec>() &&
                  KeysAreLiterals<TPolygonGlassRec>() && KeysAreLiterals<TPredictionRec>() &&
                  KeysAreLiterals<TBeamSplitterRec>() && KeysAreLiterals<TDetectorRec>(),
              "each key ends in a NUL");

/// The line format's order of the stored fields of Rec: indices into kFieldsOf<Rec>.
template <class Rec>
constexpr auto FileOrderOf() {
  constexpr auto& fields = kFieldsOf<Rec>;
  constexpr size_t kStored = [] {
    size_t n = 0;
    for (const auto& f : kFieldsOf<Rec>) n += f.fileLine >= 0 ? 1 : 0;
    return n;
  }();
  std::array<size_t, kStored> order{};
  size_t at = 0;
  for (int line = 0; line < FileLinesOf<Rec>(); ++line) {
    for (size_t i = 0; i < fields.size(); ++i) {
      if (fields[i].fileLine == line) order[at++] = i;
    }
  }
  return order;
}

}  // namespace scene
