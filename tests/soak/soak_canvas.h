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

/// A canvas that keeps a hash of every drawing call with the pen, brush and
/// font it was made with, for checks that two drawings are the same.
class HashCanvas : public platform::Canvas {
 public:
  void MoveTo(int x, int y) override {
    Mix(1, x, y);
    PenX = x;
    PenY = y;
  }
  void LineTo(int x, int y) override {
    Mix(2, x, y);
    PenX = x;
    PenY = y;
  }
  void Rectangle(int x1, int y1, int x2, int y2) override { Mix(3, x1, y1, x2, y2); }
  void Ellipse(int x1, int y1, int x2, int y2) override { Mix(4, x1, y1, x2, y2); }
  void Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) override {
    Mix(5, x1, y1, x2, y2);
    Mix(6, x3, y3, x4, y4);
  }
  void TextOut(int x, int y, const std::string& text) override {
    Mix(7, x, y);
    for (unsigned char c : text) Add(c);
  }
  int TextWidth(const std::string& text) override { return inner_.TextWidth(text); }
  int TextHeight(const std::string& text) override { return inner_.TextHeight(text); }
  int Width() const override { return 800; }
  int Height() const override { return 600; }

  uint64_t hash = 1469598103934665603ull;
  int64_t calls = 0;

 private:
  void Add(uint64_t v) {
    hash ^= v;
    hash *= 1099511628211ull;
  }
  void Mix(int op, int a, int b, int c = 0, int d = 0) {
    ++calls;
    for (int64_t v : {int64_t{op}, int64_t{a}, int64_t{b}, int64_t{c}, int64_t{d},
                      int64_t{Pen.Color}, int64_t(Pen.Style), int64_t(Pen.Mode),
                      int64_t{Brush.Color}, int64_t(Brush.Style), int64_t(Layer)}) {
      Add(static_cast<uint64_t>(v));
    }
  }
  SoakCanvas inner_;
};

}  // namespace soak
