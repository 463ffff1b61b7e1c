// The readout of one ledger row on the drawing surface: a ring round the hit
// point, the normal there, the angles of incidence and exit as arcs with
// their values ("θ1 = 30.00°", "θ2 = 19.47°"), and at a medium's face the
// indices on its two sides ("n1 = 1.3300, n2 = 1.5000"). Drawn through the canvas like
// everything else, so a window, a test or an export draws the same marks.
#pragma once

#include "optics/ray_ledger.h"
#include "platform/canvas.h"
#include "scene/scene.h"

namespace render {

inline constexpr platform::TColor kReadoutMarkColor = platform::RGB(255, 255, 255);
inline constexpr platform::TColor kIncidenceColor = platform::RGB(255, 255, 0);
inline constexpr platform::TColor kExitColor = platform::RGB(0, 255, 255);

/// The label of an angle: "θ1 = 30.00°" for number 1 and 30 degrees, with the
/// decimal separator given.
std::string AngleLabel(int number, double degrees, char decimalSeparator);

/// The label of the indices at a face: "n1 = 1.3300, n2 = 1.5000" for 1.33
/// before and 1.5 after, four decimals as the ray table shows them.
std::string IndexLabel(float nBefore, float nAfter, char decimalSeparator);

/// The label of a ray's wavelength: "λ = 486.1 nm", one decimal as the ray
/// table shows it.
std::string WavelengthLabel(float nanometres, char decimalSeparator);

/// Draws the readout of `row` (surface pixels from the scene's origin and
/// scale). A hit row gets the ring, the normal, the incidence arc and label,
/// and unless the ray was absorbed a stub of the leaving ray with the exit arc
/// and label; a refraction or total reflection also the label of the indices
/// on the face's two sides, stacked on the incidence label; a last row only
/// the ring. A ray of a wavelength also gets the wavelength's label, stacked
/// last (beside the ring of a last row). Pen, brush and font are left as they
/// were.
void DrawHitReadout(const scene::Scene& s, platform::Canvas& canvas, const optics::LedgerRow& row,
                    char decimalSeparator);

/// The surface pixel of an experiment point, truncated toward zero.
void SurfacePixel(const scene::Scene& s, float u, float v, int& x, int& y);

}  // namespace render
