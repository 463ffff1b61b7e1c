// What a medium is made of: a constant refractive index (the record's own) or
// a material whose index depends on the wavelength, by a named preset or by
// Cauchy's or Sellmeier's formula. Every medium record carries one Material
// beside its RefractiveIndex; a ray of a given wavelength sees the material's
// index there, a ray of an RGB light its index at the yellow helium d line.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace scene {

/// How a material's index follows the wavelength.
enum class MaterialLaw : uint8_t {
  Constant,   ///< the record's RefractiveIndex at every wavelength
  Preset,     ///< a named material of kMaterialPresets
  Cauchy,     ///< n = A + B / l^2 + C / l^4, l in micrometres (B in um^2, C in um^4)
  Sellmeier,  ///< n^2 = 1 + sum Bi l^2 / (l^2 - Ci), l in micrometres (Ci in um^2)
};

/// The material of one medium record. Coefficients holds Cauchy's A, B, C
/// (the rest zero) or Sellmeier's B1, B2, B3, C1, C2, C3; Preset the name of
/// a preset.
struct Material {
  MaterialLaw Law = MaterialLaw::Constant;
  std::string Preset;
  std::array<float, 6> Coefficients{};

  bool operator==(const Material&) const = default;
};

/// The wavelengths (nm) of the Fraunhofer lines the index and the Abbe
/// number are given at: helium d, hydrogen F and C.
inline constexpr double kLineD = 587.5618;
inline constexpr double kLineF = 486.1327;
inline constexpr double kLineC = 656.2725;

/// The visible range (nm) a light's wavelength may take, and over which a
/// material's index must be a real number of at least 1.
inline constexpr double kShortestWavelength = 380;
inline constexpr double kLongestWavelength = 780;

/// A preset's formula: up to four Sellmeier terms (Bi, Ci in um^2), or
/// Cauchy's three coefficients.
struct MaterialPreset {
  std::string_view name;     ///< the file's and the dialog's name
  std::string_view caption;  ///< the chooser's text
  MaterialLaw law;           ///< Cauchy or Sellmeier
  std::array<double, 4> b;   ///< Sellmeier Bi, or Cauchy A, B, C
  std::array<double, 4> c;   ///< Sellmeier Ci
  /// The formula gives the index against vacuum; the program's surroundings
  /// are air of index 1, so the index is taken relative to air's.
  bool againstVacuum = false;
};

/// The presets, in the chooser's order.
std::span<const MaterialPreset> MaterialPresets();

/// The preset called `name`, or nullptr.
const MaterialPreset* FindMaterialPreset(std::string_view name);

/// A material's index at `nanometres`, computed in double; NaN for a Constant
/// material (the record's index stands), an unknown preset or a wavelength at
/// which the formula gives no real index.
double MaterialIndexAt(const Material& m, double nanometres);

/// The index at the d line (n_d) and the Abbe number V_d = (n_d - 1) / (n_F - n_C).
double IndexD(const Material& m);
double AbbeNumber(const Material& m);

/// Whether a material not Constant gives a real index of at least 1 at every
/// whole nanometre of the visible range (and Sellmeier's poles lie outside
/// it), so every ray of a run can be refracted by it.
bool MaterialHoldsVisible(const Material& m);

}  // namespace scene
