// The wavelengths a light sends and the colours they are drawn in.
#include "scene/light_spectrum.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using scene::ColorMode;
using scene::LightSpectrum;

struct Channels {
  int red, green, blue;
};

Channels Split(platform::TColor c) {
  return {c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF};
}

TEST(WavelengthColor, EachWavelengthShowsItsHueAtFullBrightness) {
  const Channels blue = Split(scene::WavelengthColor(470));
  EXPECT_EQ(blue.blue, 255);
  EXPECT_LT(blue.red, 128);
  const Channels green = Split(scene::WavelengthColor(530));
  EXPECT_EQ(green.green, 255);
  EXPECT_LT(green.red, 200);
  EXPECT_LT(green.blue, 100);
  const Channels yellow = Split(scene::WavelengthColor(580));
  EXPECT_EQ(yellow.red, 255);
  EXPECT_GT(yellow.green, 165) << "red and green of one order: yellow";
  EXPECT_LT(yellow.blue, 30);
  const Channels red = Split(scene::WavelengthColor(650));
  EXPECT_EQ(red.red, 255);
  EXPECT_LT(red.green, 60);
  EXPECT_LT(red.blue, 30);
}

TEST(LightSpectrum, WhiteLightRunsEvenlyFromItsFirstWavelengthToItsLast) {
  LightSpectrum white;
  white.Mode = ColorMode::White;
  ASSERT_EQ(scene::WavelengthCount(white), 7);
  for (int k = 0; k < 7; ++k) EXPECT_EQ(scene::WavelengthOf(white, k), 400.0f + 50 * k);
  white.Count = 500;  // a hand-edited file
  EXPECT_EQ(scene::WavelengthCount(white), scene::kMaxWhiteCount);
  LightSpectrum one;
  one.Mode = ColorMode::Wavelength;
  one.Wavelength = 589.3f;
  EXPECT_EQ(scene::WavelengthCount(one), 1);
  EXPECT_EQ(scene::WavelengthOf(one, 0), 589.3f);
  EXPECT_EQ(scene::WavelengthOf(LightSpectrum{}, 0), 0) << "an RGB light has no wavelength";
}

TEST(LightSpectrum, OnlyVisibleWavelengthsAreValid) {
  struct Case {
    ColorMode mode;
    float wavelength, from, to;
    int32_t count;
    bool valid;
  };
  const Case cases[] = {
      {ColorMode::Rgb, 0, 400, 700, 7, true},       {ColorMode::Wavelength, 380, 0, 0, 7, true},
      {ColorMode::Wavelength, 780, 0, 0, 7, true},  {ColorMode::Wavelength, 379, 0, 0, 7, false},
      {ColorMode::Wavelength, NAN, 0, 0, 7, false}, {ColorMode::White, 0, 400, 700, 64, true},
      {ColorMode::White, 0, 400, 700, 65, false},   {ColorMode::White, 0, 400, 700, 1, false},
      {ColorMode::White, 0, 700, 400, 7, false},    {ColorMode::White, 0, 300, 700, 7, false},
  };
  for (const Case& c : cases) {
    LightSpectrum s;
    s.Mode = c.mode;
    s.Wavelength = c.wavelength;
    s.From = c.from;
    s.To = c.to;
    s.Count = c.count;
    EXPECT_EQ(scene::SpectrumIsValid(s), c.valid)
        << static_cast<int>(c.mode) << " " << c.wavelength << " " << c.from << "-" << c.to << " x"
        << c.count;
  }
}

}  // namespace
