// What colour of light a source sends: an RGB colour (the record's own, the
// only mode the line format holds), one wavelength, or white light as a
// spectrum of evenly spaced wavelengths, each traced as a ray of its own. The
// colour a wavelength is drawn in comes from the CIE 1931 colour matching
// functions.
#pragma once

#include <cstdint>

#include "platform/pen.h"

namespace scene {

enum class ColorMode : uint8_t {
  Rgb,         ///< the record's colour; its IndexMultiple scales every index
  Wavelength,  ///< one wavelength (nm)
  White,       ///< Count wavelengths from From to To (nm), both included
};

/// The colour mode of a light or point source, kept beside its RGB colour.
struct LightSpectrum {
  ColorMode Mode = ColorMode::Rgb;
  float Wavelength = 0;  ///< nm, with ColorMode::Wavelength
  int32_t Count = 7;     ///< with ColorMode::White
  float From = 400, To = 700;

  bool operator==(const LightSpectrum&) const = default;
};

/// The most wavelengths one white light is traced at, and the fewest.
inline constexpr int32_t kMinWhiteCount = 2;
inline constexpr int32_t kMaxWhiteCount = 64;

/// How many rays the colour mode sends for each ray of its source: Count for
/// white light (held to 2..64, as a hand-edited file may hold anything), 1
/// otherwise.
int32_t WavelengthCount(const LightSpectrum& s);

/// The wavelength (nm) of ray k of WavelengthCount: the light's own, white
/// light's k-th from From to To evenly; 0 for an RGB light.
float WavelengthOf(const LightSpectrum& s, int32_t k);

/// Whether the mode's wavelengths are finite and within the visible range
/// (380 to 780 nm), white light's From below To and Count 2 to 64.
bool SpectrumIsValid(const LightSpectrum& s);

/// The colour a ray of `nanometres` is drawn in, at its hue's full
/// brightness: the CIE 1931 2-degree colour matching functions give X, Y, Z,
/// which become linear sRGB (negative channels, outside the sRGB gamut, cut to
/// zero), are gamma-encoded and then scaled so that the brightest channel is
/// 255.
platform::TColor WavelengthColor(double nanometres);

/// The colour a source itself is drawn in: white for white light, its
/// wavelength's colour for one wavelength, `own` (the record's RGB colour)
/// for an RGB light.
platform::TColor LampColor(const LightSpectrum& s, platform::TColor own);

}  // namespace scene
