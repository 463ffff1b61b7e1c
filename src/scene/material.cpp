// The dispersion formulas and the presets' published coefficients.
#include "scene/material.h"

#include <cmath>
#include <limits>

namespace scene {

namespace {

// Each preset's coefficients as published (wavelengths in micrometres):
// - water at 20 degrees C: four-term Sellmeier fit of M. Daimon and
//   A. Masumura, "Measurement of the refractive index of distilled water from
//   the near-infrared region to the ultraviolet region", Applied Optics 46,
//   3811-3820 (2007), which gives the index against vacuum;
// - fused silica: I. H. Malitson, "Interspecimen comparison of the refractive
//   index of fused silica", JOSA 55, 1205-1209 (1965), Ci the squares of his
//   0.0684043, 0.1162414 and 9.896161 um;
// - PMMA: one-term Sellmeier fit of N. Sultanova, S. Kasarova and
//   I. Nikolov, "Dispersion properties of optical polymers", Acta Physica
//   Polonica A 116, 585-587 (2009);
// - N-BK7 and N-SF11: the Sellmeier coefficients of the Schott optical glass
//   data sheets;
// - diamond: F. Peter, "Über Brechungsindizes und Absorptionskonstanten des
//   Diamanten zwischen 644 und 226 mu", Zeitschrift für Physik 15, 358-368
//   (1923), Ci the squares of 0.1750 and 0.1060 um.
constexpr MaterialPreset kPresets[] = {
    {"water",
     "water",
     MaterialLaw::Sellmeier,
     {5.684027565e-1, 1.726177391e-1, 2.086189578e-2, 1.130748688e-1},
     {5.101829712e-3, 1.821153936e-2, 2.620722293e-2, 1.069792721e1},
     true},
    {"fused silica",
     "fused silica",
     MaterialLaw::Sellmeier,
     {0.6961663, 0.4079426, 0.8974794, 0},
     {0.0684043 * 0.0684043, 0.1162414 * 0.1162414, 9.896161 * 9.896161, 0}},
    {"PMMA", "PMMA (acrylic)", MaterialLaw::Sellmeier, {1.1819, 0, 0, 0}, {0.011313, 0, 0, 0}},
    {"N-BK7",
     "crown glass N-BK7",
     MaterialLaw::Sellmeier,
     {1.03961212, 0.231792344, 1.01046945, 0},
     {0.00600069867, 0.0200179144, 103.560653, 0}},
    {"N-SF11",
     "flint glass N-SF11",
     MaterialLaw::Sellmeier,
     {1.73759695, 0.313747346, 1.89878101, 0},
     {0.013188707, 0.0623068142, 155.23629, 0}},
    {"diamond",
     "diamond",
     MaterialLaw::Sellmeier,
     {0.3306, 4.3356, 0, 0},
     {0.1750 * 0.1750, 0.1060 * 0.1060, 0, 0}},
};

constexpr double kNoIndex = std::numeric_limits<double>::quiet_NaN();

double Cauchy(double a, double b, double c, double um) {
  const double l2 = um * um;
  return a + b / l2 + c / (l2 * l2);
}

/// The index of standard dry air (15 degrees C, 101325 Pa) at `um`, by the fit of
/// E. R. Peck and K. Reeder, "Dispersion of air", JOSA 62, 958-962 (1972).
double AirIndex(double um) {
  const double s2 = 1 / (um * um);
  return 1 + 0.05792105 / (238.0185 - s2) + 0.00167917 / (57.362 - s2);
}

/// Sellmeier's sum over the terms with a non-zero Bi.
template <size_t N>
double Sellmeier(const std::array<double, N>& b, const std::array<double, N>& c, double um) {
  const double l2 = um * um;
  double n2 = 1;
  for (size_t i = 0; i < N; ++i) {
    if (b[i] != 0) n2 += b[i] * l2 / (l2 - c[i]);
  }
  return n2 >= 0 ? std::sqrt(n2) : kNoIndex;
}

}  // namespace

std::span<const MaterialPreset> MaterialPresets() {
  return kPresets;
}

const MaterialPreset* FindMaterialPreset(std::string_view name) {
  for (const MaterialPreset& p : kPresets) {
    if (p.name == name) return &p;
  }
  return nullptr;
}

double MaterialIndexAt(const Material& m, double nanometres) {
  const double um = nanometres / 1000;
  const auto& k = m.Coefficients;
  switch (m.Law) {
    case MaterialLaw::Constant:
      return kNoIndex;
    case MaterialLaw::Cauchy:
      return Cauchy(k[0], k[1], k[2], um);
    case MaterialLaw::Sellmeier:
      return Sellmeier(std::array<double, 3>{k[0], k[1], k[2]},
                       std::array<double, 3>{k[3], k[4], k[5]}, um);
    case MaterialLaw::Preset:
      if (const MaterialPreset* p = FindMaterialPreset(m.Preset)) {
        const double n = p->law == MaterialLaw::Cauchy ? Cauchy(p->b[0], p->b[1], p->b[2], um)
                                                       : Sellmeier(p->b, p->c, um);
        return p->againstVacuum ? n / AirIndex(um) : n;
      }
      return kNoIndex;
  }
  return kNoIndex;
}

double IndexD(const Material& m) {
  return MaterialIndexAt(m, kLineD);
}

double AbbeNumber(const Material& m) {
  return (IndexD(m) - 1) / (MaterialIndexAt(m, kLineF) - MaterialIndexAt(m, kLineC));
}

bool MaterialHoldsVisible(const Material& m) {
  if (m.Law == MaterialLaw::Constant) return false;
  const double shortest = kShortestWavelength / 1000, longest = kLongestWavelength / 1000;
  // A pole inside the range would pass between two sampled wavelengths.
  auto poleInside = [&](double c) { return c >= shortest * shortest && c <= longest * longest; };
  if (m.Law == MaterialLaw::Sellmeier) {
    for (int i = 0; i < 3; ++i) {
      if (m.Coefficients[i] != 0 && poleInside(m.Coefficients[3 + i])) return false;
    }
  }
  for (const float k : m.Coefficients) {
    if (!std::isfinite(k)) return false;
  }
  for (double nm = kShortestWavelength; nm <= kLongestWavelength; nm += 1) {
    const double n = MaterialIndexAt(m, nm);
    if (!(n >= 1) || !std::isfinite(n)) return false;
  }
  return true;
}

}  // namespace scene
