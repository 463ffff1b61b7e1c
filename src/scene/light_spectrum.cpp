// The wavelengths of a light and the colours they are drawn in.
#include "scene/light_spectrum.h"

#include <algorithm>
#include <cmath>

#include "scene/material.h"

namespace scene {

namespace {

/// A Gaussian lobe with different widths below and above its peak.
double Lobe(double x, double mean, double below, double above) {
  const double t = (x - mean) / (x < mean ? below : above);
  return std::exp(-0.5 * t * t);
}

/// The sRGB transfer function of a linear channel.
double Encoded(double linear) {
  return linear <= 0.0031308 ? 12.92 * linear : 1.055 * std::pow(linear, 1 / 2.4) - 0.055;
}

}  // namespace

int32_t WavelengthCount(const LightSpectrum& s) {
  if (s.Mode != ColorMode::White) return 1;
  return std::clamp(s.Count, kMinWhiteCount, kMaxWhiteCount);
}

float WavelengthOf(const LightSpectrum& s, int32_t k) {
  switch (s.Mode) {
    case ColorMode::Rgb:
      return 0;
    case ColorMode::Wavelength:
      return s.Wavelength;
    case ColorMode::White: {
      const int32_t n = WavelengthCount(s);
      const double t = static_cast<double>(k) / (n - 1);
      return static_cast<float>(s.From + (static_cast<double>(s.To) - s.From) * t);
    }
  }
  return 0;
}

bool SpectrumIsValid(const LightSpectrum& s) {
  auto visible = [](float nm) {
    return std::isfinite(nm) && nm >= kShortestWavelength && nm <= kLongestWavelength;
  };
  switch (s.Mode) {
    case ColorMode::Rgb:
      return true;
    case ColorMode::Wavelength:
      return visible(s.Wavelength);
    case ColorMode::White:
      return visible(s.From) && visible(s.To) && s.From < s.To && s.Count >= kMinWhiteCount &&
             s.Count <= kMaxWhiteCount;
  }
  return false;
}

platform::TColor WavelengthColor(double nm) {
  // The CIE 1931 2-degree standard observer by the multi-lobe fit of C. Wyman,
  // P.-P. Sloan and P. Shirley, "Simple Analytic Approximations to the CIE XYZ
  // Color Matching Functions", Journal of Computer Graphics Techniques 2(2),
  // 1-11 (2013), which follows the published table closely.
  const double x = 1.056 * Lobe(nm, 599.8, 37.9, 31.0) + 0.362 * Lobe(nm, 442.0, 16.0, 26.7) -
                   0.065 * Lobe(nm, 501.1, 20.4, 26.2);
  const double y = 0.821 * Lobe(nm, 568.8, 46.9, 40.5) + 0.286 * Lobe(nm, 530.9, 16.3, 31.1);
  const double z = 1.217 * Lobe(nm, 437.0, 11.8, 36.0) + 0.681 * Lobe(nm, 459.0, 26.0, 13.8);
  // XYZ to linear sRGB (IEC 61966-2-1, D65 white).
  const double linear[3] = {3.2406 * x - 1.5372 * y - 0.4986 * z,
                            -0.9689 * x + 1.8758 * y + 0.0415 * z,
                            0.0557 * x - 0.2040 * y + 1.0570 * z};
  double encoded[3];
  double brightest = 0;
  for (int i = 0; i < 3; ++i) {
    encoded[i] = Encoded(std::max(linear[i], 0.0));
    brightest = std::max(brightest, encoded[i]);
  }
  if (!(brightest > 0)) return 0;
  platform::TColor c = 0;
  for (int i = 0; i < 3; ++i) {
    const auto channel = static_cast<platform::TColor>(std::lround(255 * encoded[i] / brightest));
    c |= channel << (8 * i);
  }
  return c;
}

platform::TColor LampColor(const LightSpectrum& s, platform::TColor own) {
  switch (s.Mode) {
    case ColorMode::White:
      return platform::clWhite;
    case ColorMode::Wavelength:
      return WavelengthColor(s.Wavelength);
    case ColorMode::Rgb:
      break;
  }
  return own;
}

}  // namespace scene
