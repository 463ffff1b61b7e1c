// How each instrument kind is drawn, and where its selection handles sit.
// Every routine draws in the record's own colour with the canvas's current pen
// mode and brush; float coordinates become pixels by truncation toward zero
// after the arithmetic.
#pragma once

#include "platform/canvas.h"
#include "scene/kinds.h"
#include "scene/records.h"

namespace render {

/// The line and an arrowhead at the second point, pointing along the light.
void DrawLight(platform::Canvas& c, const scene::TLightRec& r);

/// A plain segment.
void DrawLine(platform::Canvas& c, const scene::TLineRec& r);

/// The text in the remark's colour, size and face at (X1, Y1); the font's
/// styles are left as they are (the renderer keeps them regular).
void DrawRemark(platform::Canvas& c, const scene::TRemarkRec& r);

/// A double arrow (converging) or forks (diverging) at both ends, the focal
/// circles and the dash-dot optical axis between the double focal points.
void DrawLens(platform::Canvas& c, const scene::TLensRec& r, bool converging);

/// The arc, its hatching (outside the circle for a concave mirror, inside for
/// a convex one), the focal circle, the centre dot and the dash-dot axis.
void DrawSphereMirror(platform::Canvas& c, const scene::TSphereMirrorRec& r, bool concave);

/// The outline of the box between the two corners.
void DrawQuadrate(platform::Canvas& c, const scene::TQuadrateRec& r);

/// The segment with ten hatch strokes from the first end on.
void DrawPlaneMirror(platform::Canvas& c, const scene::TPlaneMirrorRec& r);

/// The segment crossed by eleven slanted strokes, end to end, to both sides:
/// a two-point kind that absorbs rays from either side.
void DrawAbsorber(platform::Canvas& c, const scene::TPlaneMirrorRec& r);

/// A beam splitter: a thin plate, its segment and a line beside it joined at
/// both ends, with no marks on either side, since both reflect.
void DrawBeamSplitter(platform::Canvas& c, const scene::TBeamSplitterRec& r);

/// An ideal mirror: the plane mirror's segment and hatching, the focal circle
/// at its signed focal length along the normal (in front of the reflecting
/// face when it converges, behind when it diverges) and the dash-dot axis from
/// the centre to twice that distance.
void DrawIdealMirror(platform::Canvas& c, const scene::TLensRec& r);

/// An aperture: a screen's segment and hatching on each side of its gap, with
/// a short mark across each of the gap's edges.
void DrawAperture(platform::Canvas& c, const scene::TApertureRec& r);
/// A detector: its segment with a ruler's ticks across it at tenths of its
/// length, longer at both ends.
void DrawDetector(platform::Canvas& c, const scene::TDetectorRec& r);

/// A protractor: the half circle of its scale and its diameter, a tick every
/// degree from 0 to 180 reaching in from the rim, and the degrees written
/// every ten.
void DrawProtractor(platform::Canvas& c, const scene::TProtractorRec& r);

/// A point source: a small ring round its centre with spokes along its first
/// and last rays (eight spokes round a full circle).
void DrawPointSource(platform::Canvas& c, const scene::TPointSourceRec& r);

/// The closed outline through the three vertices.
void DrawTriangle(platform::Canvas& c, const scene::TTriangleRec& r);
/// The closed outline through a polygon's vertices in its colour.
void DrawPolygonGlass(platform::Canvas& c, const scene::TPolygonGlassRec& r);
/// The rim of a circle of glass in its colour.
void DrawCircleGlass(platform::Canvas& c, const scene::TCircleGlassRec& r);
/// The curved half and the flat face of a semicircle of glass in its colour.
void DrawSemicircleGlass(platform::Canvas& c, const scene::TSemicircleGlassRec& r);
/// The two faces of a thick lens and its rims in its colour.
void DrawThickLens(platform::Canvas& c, const scene::TThickLensRec& r);

/// A parabolic mirror's curve as kParabolaPieces straight pieces, shifted by
/// (dx, dy) surface pixels, each point truncated once.
inline constexpr int kParabolaPieces = 32;
void DrawParabolaCurve(platform::Canvas& c, const scene::TParabolicMirrorRec& r, double dx = 0,
                       double dy = 0);
/// The curve in its colour, its back hatched, its axis to the focus and the
/// focus marked by a small circle.
void DrawParabolicMirror(platform::Canvas& c, const scene::TParabolicMirrorRec& r);

/// A selection handle centred on (x, y): a square from (x - 5, y - 5) to
/// (x + 5, y + 5) in the canvas's pen and brush.
void DrawHandle(platform::Canvas& c, float x, float y);

/// The handles of one record: both ends of segments, the four corners of
/// quadrates and remarks, the three vertices of triangles, the arc's end
/// points of spherical mirrors.
void DrawHandles(platform::Canvas& c, const scene::TLightRec& r);
void DrawHandles(platform::Canvas& c, const scene::TQuadrateRec& r);
void DrawHandles(platform::Canvas& c, const scene::TTriangleRec& r);
void DrawHandles(platform::Canvas& c, const scene::TCircleGlassRec& r);
void DrawHandles(platform::Canvas& c, const scene::TPolygonGlassRec& r);
void DrawHandles(platform::Canvas& c, const scene::TSemicircleGlassRec& r);
void DrawHandles(platform::Canvas& c, const scene::TLensRec& r);
void DrawHandles(platform::Canvas& c, const scene::TSphereMirrorRec& r);
void DrawHandles(platform::Canvas& c, const scene::TPointSourceRec& r);
void DrawHandles(platform::Canvas& c, const scene::TApertureRec& r);
void DrawHandles(platform::Canvas& c, const scene::TDetectorRec& r);
void DrawHandles(platform::Canvas& c, const scene::TProtractorRec& r);
void DrawHandles(platform::Canvas& c, const scene::TPredictionRec& r);
void DrawHandles(platform::Canvas& c, const scene::TThickLensRec& r);
void DrawHandles(platform::Canvas& c, const scene::TParabolicMirrorRec& r);
void DrawHandles(platform::Canvas& c, const scene::TPlaneMirrorRec& r);
void DrawHandles(platform::Canvas& c, const scene::TBeamSplitterRec& r);
void DrawHandles(platform::Canvas& c, const scene::TRemarkRec& r);

/// One record drawn as its kind is drawn: the record's shape chooses the
/// drawing, and the kind's facts tell the two kinds of one shape apart (a
/// converging lens from a diverging one, a concave mirror from a convex one,
/// a plane mirror from a line and from an absorber).
void DrawInstrument(platform::Canvas& c, const scene::TLightRec& r, const scene::KindFacts& facts);
void DrawInstrument(platform::Canvas& c, const scene::TQuadrateRec& r,
                    const scene::KindFacts& facts);
void DrawInstrument(platform::Canvas& c, const scene::TSemicircleGlassRec& r,
                    const scene::KindFacts& facts);
void DrawInstrument(platform::Canvas& c, const scene::TCircleGlassRec& r,
                    const scene::KindFacts& facts);
void DrawInstrument(platform::Canvas& c, const scene::TPolygonGlassRec& r,
                    const scene::KindFacts& facts);
void DrawInstrument(platform::Canvas& c, const scene::TTriangleRec& r,
                    const scene::KindFacts& facts);
void DrawInstrument(platform::Canvas& c, const scene::TLensRec& r, const scene::KindFacts& facts);
void DrawInstrument(platform::Canvas& c, const scene::TThickLensRec& r,
                    const scene::KindFacts& facts);
void DrawInstrument(platform::Canvas& c, const scene::TParabolicMirrorRec& r,
                    const scene::KindFacts& facts);
void DrawInstrument(platform::Canvas& c, const scene::TPointSourceRec& r,
                    const scene::KindFacts& facts);
void DrawInstrument(platform::Canvas& c, const scene::TDetectorRec& r,
                    const scene::KindFacts& facts);
void DrawInstrument(platform::Canvas& c, const scene::TApertureRec& r,
                    const scene::KindFacts& facts);
/// A prediction: its path dotted in its colour, the pen left solid.
void DrawInstrument(platform::Canvas& c, const scene::TPredictionRec& r,
                    const scene::KindFacts& facts);
void DrawInstrument(platform::Canvas& c, const scene::TProtractorRec& r,
                    const scene::KindFacts& facts);
void DrawInstrument(platform::Canvas& c, const scene::TSphereMirrorRec& r,
                    const scene::KindFacts& facts);
void DrawInstrument(platform::Canvas& c, const scene::TPlaneMirrorRec& r,
                    const scene::KindFacts& facts);
void DrawInstrument(platform::Canvas& c, const scene::TBeamSplitterRec& r,
                    const scene::KindFacts& facts);
void DrawInstrument(platform::Canvas& c, const scene::TRemarkRec& r, const scene::KindFacts& facts);

}  // namespace render
