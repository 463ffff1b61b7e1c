// How a face divides a ray's power between the reflected and the transmitted
// ray: Fresnel's power coefficients for light polarised across (s) or in (p)
// the plane of incidence, and their mean for unpolarised light.
#pragma once

#include "scene/records.h"

namespace optics {

/// The shares of the arriving power a face reflects and transmits.
struct FresnelShares {
  double Reflected = 0;
  double Transmitted = 0;
};

/// The shares at a face between indices n1 (arriving side) and n2 for a ray
/// arriving at `incidence` radians from the normal (0..pi/2). Past the
/// critical angle all is reflected. Both shares come from their own
/// formulas, so that they add up to 1 only where the physics does.
FresnelShares FresnelPower(double n1, double n2, double incidence, scene::Polarization light);

}  // namespace optics
