// The record types of the instruments. Coordinates are 32-bit
// floats in surface pixels (x right, y down); angles are radians,
// counter-clockwise as seen on the screen; colours are 0..255 per channel.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/pen.h"
#include "scene/kinds.h"
#include "scene/light_spectrum.h"
#include "scene/material.h"

namespace scene {

/// The polarisation of a light's rays, which decides how much of them a
/// face reflects with partial reflections on: unpolarised light reflects the
/// mean of the two shares.
enum class Polarization : int32_t {
  Unpolarised,
  S,  ///< the electric field across the plane of incidence
  P,  ///< the electric field in the plane of incidence
};

/// What the record of every kind holds, whatever its shape: Text, which only
/// remarks use (the others carry it along through copy, paste and delete), and
/// the lock. A locked instrument is part of the bench a teacher set up: the
/// editor neither picks, moves, reshapes, deletes nor edits it until Unlock
/// All frees it. Only format 2 holds the lock.
struct TCommonRec {
  std::string Text;
  bool Locked = false;

  // A record is written as a list of its values, its text first ({"", x1,
  // y1, ...}); these let the text stand for the whole common part there.
  TCommonRec() = default;
  TCommonRec(std::string text) : Text(std::move(text)) {}
  TCommonRec(const char* text) : Text(text) {}

  bool operator==(const TCommonRec&) const = default;
};

struct TLightRec : TCommonRec {
  float X1 = 0, Y1 = 0;  ///< where the light starts
  float X2 = 0, Y2 = 0;  ///< the ray starts here, heading away from (X1, Y1)
  float IndexMultiple = 0;
  int32_t Red = 0, Green = 0, Blue = 0;
  scene::LightSpectrum Spectrum;  ///< RGB, one wavelength or white light
  /// Saved by the JSON format only, and only when it is not unpolarised.
  Polarization Polarized = Polarization::Unpolarised;

  bool operator==(const TLightRec&) const = default;
};

struct TQuadrateRec : TCommonRec {
  float X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;  ///< two opposite corners
  float RefractiveIndex = 0;
  int32_t Red = 0, Green = 0, Blue = 0;
  /// What the medium is made of; Constant leaves RefractiveIndex at every wavelength.
  scene::Material Material;

  bool operator==(const TQuadrateRec&) const = default;
};

struct TTriangleRec : TCommonRec {
  float X1 = 0, Y1 = 0, X2 = 0, Y2 = 0, X3 = 0, Y3 = 0;
  float RefractiveIndex = 0;
  int32_t Red = 0, Green = 0, Blue = 0;
  /// What the medium is made of; Constant leaves RefractiveIndex at every wavelength.
  scene::Material Material;

  bool operator==(const TTriangleRec&) const = default;
};

/// An ideal thin lens; the list it sits in says converging or diverging.
struct TLensRec : TCommonRec {
  float X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
  float FocalLength = 0;  ///< pixels, a positive magnitude for both kinds
  int32_t Red = 0, Green = 0, Blue = 0;

  bool operator==(const TLensRec&) const = default;
};

/// An arc running counter-clockwise from StartAngle to EndAngle. StartX..EndY
/// are derived from the centre, radius and angles (UpdateMirrorEnds).
struct TSphereMirrorRec : TCommonRec {
  float CenterX = 0, CenterY = 0;
  float Radius = 0;
  float StartAngle = 0, EndAngle = 0;
  float StartX = 0, StartY = 0;
  float EndX = 0, EndY = 0;
  float FocalLength = 0;  ///< not saved; the dialog's read-only box shows Radius / 2
  int32_t Red = 0, Green = 0, Blue = 0;

  bool operator==(const TSphereMirrorRec&) const = default;
};

struct TPlaneMirrorRec : TCommonRec {
  float X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
  int32_t Red = 0, Green = 0, Blue = 0;

  bool operator==(const TPlaneMirrorRec&) const = default;
};

/// A drawn segment without optical effect; the same fields as a plane mirror.
using TLineRec = TPlaneMirrorRec;

struct TRemarkRec : TCommonRec {
  float X1 = 0, Y1 = 0;  ///< top-left corner of the text
  float X2 = 0, Y2 = 0;  ///< bottom-right: X1, Y1 plus the text's measured extent
  int32_t Red = 0, Green = 0, Blue = 0;
  int32_t FontSize = 0;  ///< points
  std::string FontName;

  bool operator==(const TRemarkRec&) const = default;
};

/// A round glass: the disc of Radius about the centre.
struct TCircleGlassRec : TCommonRec {
  float CenterX = 0, CenterY = 0;
  float Radius = 0;
  float RefractiveIndex = 0;
  int32_t Red = 0, Green = 0, Blue = 0;
  /// What the medium is made of; Constant leaves RefractiveIndex at every wavelength.
  scene::Material Material;

  bool operator==(const TCircleGlassRec&) const = default;
};

/// The point of a spherical mirror's circle at `angle` (radians), in double
/// precision before it is stored: (cos(angle) Radius + CenterX,
/// CenterY - sin(angle) Radius).
struct ArcPoint {
  double x, y;
};

/// A half disc of glass: the half of the disc of Radius about the centre that
/// lies towards Facing (radians, counter-clockwise on the screen), closed by
/// the flat face across the diameter.
struct TSemicircleGlassRec : TCommonRec {
  float CenterX = 0, CenterY = 0;
  float Radius = 0;
  float Facing = 0;
  float RefractiveIndex = 0;
  int32_t Red = 0, Green = 0, Blue = 0;
  /// What the medium is made of; Constant leaves RefractiveIndex at every wavelength.
  scene::Material Material;

  bool operator==(const TSemicircleGlassRec&) const = default;
};

/// The ends of a semicircle's flat face: First lies a quarter turn clockwise
/// of Facing, Second a quarter turn counter-clockwise, so that the curved half
/// lies to the right of the way from First to Second.
struct DiameterEnds {
  ArcPoint First, Second;
};
DiameterEnds DiameterOf(const TSemicircleGlassRec& r);

/// Sets a semicircle from its flat face drawn from (x1, y1) to (x2, y2): the
/// centre at the middle, the radius half the length, the curved half to the
/// right of the drawing direction.
void SetDiameter(TSemicircleGlassRec& r, double x1, double y1, double x2, double y2);
/// A lamp at one point sending Rays rays, spread evenly counter-clockwise
/// from FromAngle to ToAngle (both included), or round the full circle when
/// the two are a whole turn apart (FromAngle first, no ray twice).
struct TPointSourceRec : TCommonRec {
  float CenterX = 0, CenterY = 0;
  float Rays = 0;  ///< a whole number, 2 to 360
  float FromAngle = 0, ToAngle = 0;
  float IndexMultiple = 0;
  int32_t Red = 0, Green = 0, Blue = 0;
  scene::LightSpectrum Spectrum;  ///< RGB, one wavelength or white light
  /// Every ray's; saved only when it is not unpolarised.
  Polarization Polarized = Polarization::Unpolarised;

  bool operator==(const TPointSourceRec&) const = default;
};

/// A lens of glass with two real faces about Center, its optical axis along
/// AxisAngle (radians, counter-clockwise on the screen). Face 1 has its vertex
/// Thickness / 2 towards -axis of the centre, face 2 as far towards +axis;
/// a face's radius is positive when its centre of curvature lies towards
/// +axis of its vertex, 0 when the face is flat. Both faces are cut at
/// Diameter across the axis and joined by the rim where they do not meet.
struct TThickLensRec : TCommonRec {
  float CenterX = 0, CenterY = 0;
  float AxisAngle = 0;
  float Radius1 = 0, Radius2 = 0;
  float Thickness = 0;
  float Diameter = 0;
  float RefractiveIndex = 0;
  int32_t Red = 0, Green = 0, Blue = 0;
  /// What the glass is made of; Constant leaves RefractiveIndex at every wavelength.
  scene::Material Material;

  bool operator==(const TThickLensRec&) const = default;
};

/// A corner of a polygon of glass, surface pixels.
struct VertexPoint {
  float X = 0, Y = 0;
  bool operator==(const VertexPoint&) const = default;
};

/// A glass of any straight-sided outline: the simple polygon through its
/// vertices in turn, closed from the last back to the first, either way round.
struct TPolygonGlassRec : TCommonRec {
  std::vector<VertexPoint> Vertices;
  float RefractiveIndex = 0;
  scene::Material Material;
  int32_t Red = 0, Green = 0, Blue = 0;

  bool operator==(const TPolygonGlassRec&) const = default;
};

/// A student's prediction of a ray's path: the open polyline through its
/// points in turn (surface pixels), drawn dashed in its colour. Rays pass it.
struct TPredictionRec : TCommonRec {
  std::vector<VertexPoint> Vertices;
  int32_t Red = 0, Green = 0, Blue = 0;

  bool operator==(const TPredictionRec&) const = default;
};

/// The fewest points of a prediction's path; it has at most as many as a
/// polygon of glass has vertices.
inline constexpr int32_t kMinPathPoints = 2;

/// The fewest and the most vertices of a polygon of glass.
inline constexpr int32_t kMinPolygonVertices = 3;
inline constexpr int32_t kMaxPolygonVertices = 64;

/// The fewest and the most rays one point source sends.
inline constexpr int32_t kMinSourceRays = 2;
inline constexpr int32_t kMaxSourceRays = 360;

/// The number of rays a point source sends: Rays cut to a whole number and
/// held to 2..360 (a hand-edited file may hold anything).
int32_t SourceRayCount(const TPointSourceRec& p);

/// The direction (radians, counter-clockwise on the screen) of ray k of the
/// point source's SourceRayCount rays.
double SourceRayAngle(const TPointSourceRec& p, int32_t k);

/// A stop across the segment from (X1, Y1) to (X2, Y2) that absorbs every
/// ray meeting it but those through its gap: GapWidth pixels wide about
/// (GapX, GapY), a point on the segment.
struct TApertureRec : TCommonRec {
  float X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
  float GapX = 0, GapY = 0;
  float GapWidth = 0;
  int32_t Red = 0, Green = 0, Blue = 0;

  bool operator==(const TApertureRec&) const = default;
};

/// Where an aperture's gap lies along its segment, as fractions of the way
/// from the first end (0) to the second (1): its centre's foot on the segment
/// and its two edges, each held to the segment. A segment of no length has
/// its gap at 0.
struct GapSpan {
  double Center = 0, Start = 0, End = 0;
};
GapSpan GapSpanOf(const TApertureRec& a);

/// The point of an aperture's segment at fraction t of the way from its first
/// end to its second.
ArcPoint AlongAperture(const TApertureRec& a, double t);

/// A scale for reading angles off the surface: the half circle of Radius about
/// the centre, counter-clockwise from its zero direction Angle (radians,
/// counter-clockwise on the screen) to Angle + 180 degrees. Rays pass it.
struct TProtractorRec : TCommonRec {
  float CenterX = 0, CenterY = 0;
  float Radius = 0;
  float Angle = 0;
  int32_t Red = 0, Green = 0, Blue = 0;

  bool operator==(const TProtractorRec&) const = default;
};

/// The end of a protractor's zero direction on its rim, which turns and sizes it.
ArcPoint ZeroEndOf(const TProtractorRec& p);

/// A mirror bent to a parabola: the curve of points V + u a + w p with
/// u = w^2 / (4 FocalLength), a the unit vector along AxisAngle (radians,
/// counter-clockwise on the screen, from the vertex towards the focus), p a
/// quarter turn counter-clockwise of it, and |w| at most half the Aperture
/// (the width across the axis). Lengths are surface pixels. It reflects on
/// its inner side, the focus's; its outer side absorbs.
struct TParabolicMirrorRec : TCommonRec {
  float VertexX = 0, VertexY = 0;
  float AxisAngle = 0;
  float FocalLength = 0;
  float Aperture = 0;
  int32_t Red = 0, Green = 0, Blue = 0;

  bool operator==(const TParabolicMirrorRec&) const = default;
};

/// The point of a parabolic mirror at w across its axis (surface pixels;
/// positive a quarter turn counter-clockwise of the axis), in double.
ArcPoint ParabolaPoint(const TParabolicMirrorRec& r, double w);

/// The focus, FocalLength from the vertex along the axis.
ArcPoint FocusOf(const TParabolicMirrorRec& r);

/// The rim's ends: First at w = -Aperture / 2, Second at w = +Aperture / 2.
struct RimEnds {
  ArcPoint First, Second;
};
RimEnds RimOf(const TParabolicMirrorRec& r);

/// Sets a parabolic mirror's axis and focal length from its vertex to the
/// focus at (fx, fy); a focus on the vertex leaves the mirror as it was.
void SetFocus(TParabolicMirrorRec& r, double fx, double fy);

/// Half-silvered glass across the segment from (X1, Y1) to (X2, Y2): each
/// side reflects Reflectance (0 to 1) of a ray's power, as a plane mirror
/// would, and lets the rest through unturned.
struct TBeamSplitterRec : TCommonRec {
  float X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
  float Reflectance = 0;
  int32_t Red = 0, Green = 0, Blue = 0;

  bool operator==(const TBeamSplitterRec&) const = default;
};

/// The share of a ray a beam splitter reflects, in double: the shortest
/// decimal that reads back as the stored float (so a typed 0.3 reflects 0.3,
/// not the float's 0.300000011920929), held to 0..1, where a hand-edited
/// file's value outside it, or no number, reflects nothing or everything.
double ReflectedShare(const TBeamSplitterRec& r);
/// A strip that measures the light crossing it from either side and lets it
/// go on unturned: the segment from (X1, Y1) to (X2, Y2), cut into Bins bins
/// of equal length counted from the first end.
struct TDetectorRec : TCommonRec {
  float X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
  float Bins = 0;  ///< a whole number, kMinDetectorBins to kMaxDetectorBins
  int32_t Red = 0, Green = 0, Blue = 0;

  bool operator==(const TDetectorRec&) const = default;
};

/// The fewest, the most and a new detector's number of bins.
inline constexpr int32_t kMinDetectorBins = 1;
inline constexpr int32_t kMaxDetectorBins = 1000;
inline constexpr int32_t kDefaultDetectorBins = 50;

/// The number of bins a detector counts in: Bins cut to a whole number and
/// held to kMinDetectorBins..kMaxDetectorBins (a hand-edited file may hold
/// anything).
int32_t DetectorBinCount(const TDetectorRec& d);

/// The drawing colour of a record: Red + 256 Green + 65536 Blue. Channels
/// outside 0..255 (a hand-edited file) wrap around in 32 bits instead of
/// overflowing.
template <class Rec>
platform::TColor ColorOf(const Rec& r) {
  return static_cast<platform::TColor>(static_cast<uint32_t>(r.Red) +
                                       256u * static_cast<uint32_t>(r.Green) +
                                       65536u * static_cast<uint32_t>(r.Blue));
}

/// Splits a colour into the record's channels (bits 0..7, 8..15, 16..23).
template <class Rec>
void SetColor(Rec& r, platform::TColor c) {
  r.Red = c & 0xFF;
  r.Green = (c >> 8) & 0xFF;
  r.Blue = (c >> 16) & 0xFF;
}

ArcPoint MirrorPoint(const TSphereMirrorRec& m, float angle);

/// Recomputes a spherical mirror's arc end points from its stored centre,
/// radius and angles (each sum computed in double, stored as float).
void UpdateMirrorEnds(TSphereMirrorRec& m);

}  // namespace scene
