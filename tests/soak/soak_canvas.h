// A canvas for long random walks: it draws nowhere and keeps nothing, so that
// hours of use cost no memory, and measures text the way the recording canvas
// of the tests does (each character Font.Size pixels wide, plus 1 when bold; a
// line 2 * Font.Size pixels high), so that remarks get a size.
#pragma once

#include <cstdint>
#include <string>

#include "platform/canvas.h"

namespace soak {

class SoakCanvas : public platform::Canvas {
 public:
  void LineTo(int x, int y) override {
    ++calls;
    PenX = x;
    PenY = y;
  }
  void Rectangle(int, int, int, int) override { ++calls; }
  void Ellipse(int, int, int, int) override { ++calls; }
  void Arc(int, int, int, int, int, int, int, int) override { ++calls; }
  void TextOut(int, int, const std::string&) override { ++calls; }
  int TextWidth(const std::string& text) override {
    const int64_t w = static_cast<int64_t>(text.size()) * (Font.Size + (Font.Bold ? 1 : 0));
    return static_cast<int>(w > INT32_MAX ? INT32_MAX : w < INT32_MIN ? INT32_MIN : w);
  }
  int TextHeight(const std::string&) override {
    const int64_t h = 2 * static_cast<int64_t>(Font.Size);
    return static_cast<int>(h > INT32_MAX ? INT32_MAX : h < INT32_MIN ? INT32_MIN : h);
  }
  int Width() const override { return 800; }
  int Height() const override { return 600; }

  int64_t calls = 0;  ///< drawing calls so far
};

}  // namespace soak
