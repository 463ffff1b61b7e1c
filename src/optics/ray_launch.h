// Flattening the scene into the run's working tables: one segment per optical
// surface and one ray per light, in experiment coordinates.
#pragma once

#include "scene/workbench.h"

namespace optics {

/// Experiment coordinates of a surface point, each rounded to float.
float ExperimentX(const scene::Scene& s, float x);
float ExperimentY(const scene::Scene& s, float y);

/// Rebuilds wb.sim.Segments from the kinds of scene::kSurfaceOrder in that
/// order (the tie-break order of the stepping), each record by its shape: one
/// entry for a segment or a lens, four faces for a quadrate, three for a
/// triangle, the chord of a spherical mirror. Angle comes from the unconverted surface points;
/// slope and intercept are set only when HasSlope(Angle). Prepares the
/// step's search table (PrepareHitSearch) from them.
void BuildSegments(scene::Workbench& wb);

/// Rebuilds wb.sim.Rays, one per light in index order (a white light's one
/// per wavelength in turn, shortest first), starting at the light's
/// second point and heading away from its first. Notes whether media meet
/// (MediaMeet); where they do, Inside holds every medium that holds the start
/// (MediaHoldingStart), elsewhere the one Medium names. Medium is 2 when the start lies
/// strictly inside a quadrate, 3 when inside a triangle (the triangle scan is
/// made whatever the quadrate scan found), otherwise -1.
/// After the lights' rays, each point source's SourceRayCount rays in list
/// order (each once per wavelength of white light), from its centre at
/// SourceRayAngle, in the media that hold the centre, as far as the table
/// holds them (scene::kMaxRays). A ray of a wavelength is drawn in that
/// wavelength's colour (scene::WavelengthColor).
void LaunchRays(scene::Workbench& wb);

/// The medium a light's ray starts in: of each medium kind in code order, the
/// first record that holds the light's second point (strictly inside a
/// quadrate; a triangle by its pixel test), a later kind's overriding; Kind tlSelect (and Index -1)
/// when it starts in air.
struct StartMedium {
  int32_t Kind = scene::tlSelect;
  int32_t Index = -1;
};
StartMedium MediumAtStart(const scene::Scene& s, const scene::TLightRec& light);

}  // namespace optics
