// The faces of a thick lens worked out from its record: where its two curved
// (or flat) faces lie, where the diameter cuts them, whether the shape can be
// built, its focal length by the thick-lens formula and its starting shapes.
// Everything is in surface pixels, in double.
#pragma once

#include <array>

#include "scene/records.h"

namespace scene {

/// One face of a thick lens cut at its diameter.
struct LensFace {
  bool Flat = true;
  double CenterX = 0, CenterY = 0;  ///< the centre of curvature (curved faces)
  double Radius = 0;                ///< |radius| (curved faces)
  double Facing = 0;     ///< radians on the screen, from the centre of curvature to the vertex
  double Least = 0;      ///< how far towards Facing the cut lies from the centre: sqrt(R^2 - h^2)
  ArcPoint Top, Bottom;  ///< the face's ends, a quarter turn counter-clockwise of the axis first
};

/// Both faces of a thick lens and its frame: the axis and across it (unit
/// vectors in surface pixels, y down), and half the diameter.
struct LensFaces {
  LensFace First, Second;
  double AxisX = 1, AxisY = 0, AcrossX = 0, AcrossY = -1;
  double HalfDiameter = 0;
};
LensFaces FacesOf(const TThickLensRec& r);

/// How far along the axis a face of `radius` lies from its vertex at
/// `height` across the axis (0 for a flat face).
double SagOf(double radius, double height);

/// Whether (x, y) lies strictly inside the lens.
bool LensHolds(const TThickLensRec& r, double x, double y);

/// The distance from (x, y) to the nearest point of the lens's outline.
double LensEdgeDistance(const TThickLensRec& r, double x, double y);

/// The radius of a circle about the centre that holds the whole lens.
double LensReach(const TThickLensRec& r);

/// The lens's area in square surface pixels.
double LensArea(const TThickLensRec& r);

/// Why a lens cannot be built, or Buildable.
enum class LensFault {
  Buildable,
  NotPositive,  ///< thickness or diameter not above 0
  TooWide,      ///< the diameter beyond a curved face's 2 |radius|
  FacesCross,   ///< the faces meet or cross inside the diameter
};
LensFault CheckLens(const TThickLensRec& r);

/// The focal length (surface pixels) by the thick-lens formula
/// 1/f = (n - 1) (1/R1 - 1/R2 + (n - 1) d / (n R1 R2)); infinite for a lens
/// of no power.
double LensFocalLength(const TThickLensRec& r);

/// The lens's handles in surface pixels: 1 its centre, which moves it; 2 on
/// the axis past face 2, which turns the axis towards the pointer; 3 across
/// the axis at the rim, which sets the diameter.
std::array<ArcPoint, 3> LensHandlesOf(const TThickLensRec& r);

/// The starting shapes the dialog offers.
enum class LensShape { Biconvex, Biconcave, PlanoConvex, Meniscus };

/// Gives the lens the radii and thickness of `shape` for its diameter: faces
/// of radius one diameter (the meniscus's second of two), the thinnest
/// place a tenth of the diameter. Centre, axis, diameter and index stay.
void SetLensShape(TThickLensRec& r, LensShape shape);

/// Sets a lens from the drag across it from (x1, y1) to (x2, y2): the centre
/// at the middle, the diameter its length, the axis a quarter turn clockwise
/// of the drag, in the biconvex starting shape.
void SetLensAcross(TThickLensRec& r, double x1, double y1, double x2, double y2);

}  // namespace scene
