// Colours and pen styles: what a drawing is made with, shared by the canvas
// and by the data a run's picture is made of.
#pragma once

#include <cstdint>

namespace platform {

/// A colour in the Windows RGB layout: red in the low byte, then green, then blue.
using TColor = int32_t;

constexpr TColor RGB(int red, int green, int blue) {
  return (red & 0xFF) | ((green & 0xFF) << 8) | ((blue & 0xFF) << 16);
}

inline constexpr TColor clBlack = RGB(0, 0, 0);
inline constexpr TColor clWhite = RGB(255, 255, 255);
inline constexpr TColor clRed = RGB(255, 0, 0);
inline constexpr TColor clBlue = RGB(0, 0, 255);

enum class PenStyle { psSolid, psDashDot, psDot };

}  // namespace platform
