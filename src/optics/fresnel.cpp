// Fresnel's equations for the power of the reflected and transmitted waves.
#include "optics/fresnel.h"

#include <algorithm>
#include <cmath>

namespace optics {

FresnelShares FresnelPower(double n1, double n2, double incidence, scene::Polarization light) {
  const double cosI = std::cos(incidence);
  const double sinT = n1 / n2 * std::sin(incidence);
  if (!(sinT < 1.0)) return {1.0, 0.0};
  const double cosT = std::sqrt(1.0 - sinT * sinT);
  const double a = n1 * cosI, b = n2 * cosT;  // s: the impedances across the face
  const double c = n1 * cosT, d = n2 * cosI;  // p
  const double flux = 4.0 * a * b;
  const FresnelShares s{((a - b) / (a + b)) * ((a - b) / (a + b)), flux / ((a + b) * (a + b))};
  const FresnelShares p{((c - d) / (c + d)) * ((c - d) / (c + d)), flux / ((c + d) * (c + d))};
  switch (light) {
    case scene::Polarization::S:
      return s;
    case scene::Polarization::P:
      return p;
    case scene::Polarization::Unpolarised:
      break;
  }
  return {(s.Reflected + p.Reflected) / 2, (s.Transmitted + p.Transmitted) / 2};
}

}  // namespace optics
