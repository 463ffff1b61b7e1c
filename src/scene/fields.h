// What one field of an instrument record is: its name, unit, where each file
// format keeps it, how its dialog shows and checks it, and where it lives in
// the record. A record shape lists its fields once (kind_fields.h); the file
// reader and writer, the dialogs and the tests walk that list.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "scene/records.h"

#include "scene/light_spectrum.h"
#include "scene/material.h"

namespace scene {

/// How a field's value is made up, which says how a file holds it.
enum class FieldValue : uint8_t {
  Number,       ///< one float
  Point,        ///< two floats: x, y
  Triangle,     ///< three points: six floats, x and y of each in turn
  Color,        ///< three whole numbers 0..255: red, green, blue
  Text,         ///< one line of text
  WholeNumber,  ///< a whole number, which the line format writes as a number
  Derived,      ///< worked out from other fields, never stored in a file
  PointList,    ///< a list of points [[x, y], ...], kept in the JSON format only
  /// What a medium is made of (scene::Material): kept by the JSON format only,
  /// and only when it is not a constant index
  Material,
  /// A source's colour mode (scene::LightSpectrum): kept by the JSON format
  /// only, under "wavelength" or "white", and only when it is not RGB
  Spectrum,
};

/// Whether a field of `value` is kept by the JSON format alone.
constexpr bool JsonOnlyValue(FieldValue value) {
  return value == FieldValue::Material || value == FieldValue::Spectrum;
}

enum class Unit : uint8_t {
  None,           ///< a ratio, a colour or a text
  SurfacePixels,  ///< surface pixels, x right, y down
  Radians,        ///< counter-clockwise as seen on the screen
  FontPoints,
};

/// How a dialog shows a field's boxes.
enum class BoxShows : uint8_t {
  Nothing,      ///< no box (a colour, the remark's font, a derived end point)
  Coordinates,  ///< experiment coordinates through the scene's origin and scale
  Value,        ///< the stored number as it is
  Degrees,      ///< radians shown in degrees
  /// the direction of the first two points, in degrees; a direction typed
  /// there turns the second point about the first, keeping their distance
  Direction,
  HalfRadius,       ///< read-only: half the radius, where the focal point is drawn
  LensFocalLength,  ///< read-only: a thick lens's focal length by the thick-lens formula
  /// a list of points in one box, "x y" pairs of experiment coordinates
  /// parted by semicolons (or line breaks)
  CoordinateList,
  Text,  ///< the text itself
};

/// What the Ok of a dialog asks of a field's boxes, after each is a number
/// ("Sorry,It is not a number"); a failed range says "Sorry,It is invalid number".
enum class FieldRange : uint8_t {
  Any,
  AtLeastOne,
  Positive,
  SourceRays,  ///< a whole number of rays a point source may send, 2 to 360
  /// a list of points: an open path of 2 to 64 points in any course (a list
  /// of any other range is a simple closed outline of 3 to 64)
  OpenPath,
  Share,         ///< a share of a ray's power, 0 to 1
  DetectorBins,  ///< a whole number of bins a detector counts in, 1 to 1000
};

/// One field of the record type Rec. A field is stored in the line format at
/// `fileLine`, counted from the record's first line (its values on that line
/// and the next ones), and in the JSON format under `key`; a field without a
/// key is in neither.
template <class Rec>
struct Field {
  std::string_view name;  ///< in whole words, as a message names it
  std::string_view key;   ///< the JSON format's key
  FieldValue value = FieldValue::Number;
  Unit unit = Unit::None;
  int fileLine = -1;
  std::array<float Rec::*, 6> numbers{};            ///< Number, Point, Triangle: x, y in turn
  std::array<int32_t Rec::*, 3> wholes{};           ///< Color: red, green, blue; WholeNumber
  std::string Rec::*text = nullptr;                 ///< Text
  std::vector<VertexPoint> Rec::*points = nullptr;  ///< PointList
  scene::Material Rec::*material = nullptr;         ///< Material
  scene::LightSpectrum Rec::*spectrum = nullptr;    ///< Spectrum
  BoxShows shows = BoxShows::Nothing;
  std::array<int, 6> boxes{};  ///< the dialog's Edit numbers, one per stored number
  bool readOnly = false;       ///< shown in read-only boxes, never read back
  FieldRange range = FieldRange::Any;

  /// This field as its dialog shows it in the boxes `b...`.
  template <class... Box>
  constexpr Field InBoxes(BoxShows how, Box... b) const {
    Field f = *this;
    f.shows = how;
    f.boxes = {b...};
    return f;
  }
  constexpr Field ReadOnly() const {
    Field f = *this;
    f.readOnly = true;
    return f;
  }
  constexpr Field InRange(FieldRange r) const {
    Field f = *this;
    f.range = r;
    return f;
  }

  /// How many numbers (or whole numbers, or texts) the field stores: its lines
  /// in the line format.
  constexpr int Width() const {
    switch (value) {
      case FieldValue::Point:
        return 2;
      case FieldValue::Triangle:
        return 6;
      case FieldValue::Color:
        return 3;
      case FieldValue::Derived:
      case FieldValue::Material:
      case FieldValue::Spectrum:
        return 0;
      default:
        return 1;
    }
  }
};

/// A stored field of `value` at `fileLine` of the line format, under `key`.
template <class Rec>
constexpr Field<Rec> StoredField(std::string_view name, std::string_view key, FieldValue value,
                                 Unit unit, int fileLine) {
  Field<Rec> f;
  f.name = name;
  f.key = key;
  f.value = value;
  f.unit = unit;
  f.fileLine = fileLine;
  return f;
}

template <class Rec>
constexpr Field<Rec> NumberField(std::string_view name, std::string_view key, Unit unit,
                                 float Rec::*m, int fileLine) {
  Field<Rec> f = StoredField<Rec>(name, key, FieldValue::Number, unit, fileLine);
  f.numbers = {m};
  return f;
}

template <class Rec>
constexpr Field<Rec> PointField(std::string_view name, std::string_view key, float Rec::*x,
                                float Rec::*y, int fileLine) {
  Field<Rec> f = StoredField<Rec>(name, key, FieldValue::Point, Unit::SurfacePixels, fileLine);
  f.numbers = {x, y};
  return f;
}

template <class Rec>
constexpr Field<Rec> TextField(std::string_view name, std::string_view key, std::string Rec::*m,
                               int fileLine) {
  Field<Rec> f = StoredField<Rec>(name, key, FieldValue::Text, Unit::None, fileLine);
  f.text = m;
  return f;
}

template <class Rec>
constexpr Field<Rec> ColorField(int fileLine) {
  Field<Rec> f = StoredField<Rec>("colour", "color", FieldValue::Color, Unit::None, fileLine);
  f.wholes = {&Rec::Red, &Rec::Green, &Rec::Blue};
  return f;
}

/// A value worked out from the stored fields and shown read-only.
template <class Rec>
constexpr Field<Rec> DerivedField(std::string_view name, Unit unit) {
  Field<Rec> f = StoredField<Rec>(name, {}, FieldValue::Derived, unit, -1);
  f.readOnly = true;
  return f;
}

/// What a medium is made of, under "material" in the JSON format. Every medium
/// shape lists this one field, so each new medium joins with one line.
template <class Rec>
constexpr Field<Rec> MaterialField() {
  Field<Rec> f = StoredField<Rec>("material", "material", FieldValue::Material, Unit::None, -1);
  f.material = &Rec::Material;
  return f;
}

/// A source's colour mode, under "wavelength" or "white" in the JSON format.
template <class Rec>
constexpr Field<Rec> SpectrumField() {
  Field<Rec> f =
      StoredField<Rec>("colour mode", "wavelength", FieldValue::Spectrum, Unit::None, -1);
  f.spectrum = &Rec::Spectrum;
  return f;
}

/// The direction of the shape's first two points, worked out from them and
/// shown in `box`, where a typed direction turns the second point.
template <class Rec>
constexpr Field<Rec> DirectionField(int box) {
  Field<Rec> f = StoredField<Rec>("angle", {}, FieldValue::Derived, Unit::Radians, -1);
  return f.InBoxes(BoxShows::Direction, box);
}

}  // namespace scene
