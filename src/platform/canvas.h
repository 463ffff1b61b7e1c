// The drawing surface as the core sees it: a raster canvas with a pen, a brush
// and a font, in the style of a classic GDI canvas. The Qt implementation lives
// in src/app/qt_canvas.h; tests use it directly or a recording canvas.
#pragma once

#include <cstdint>
#include <string>

#include "platform/pen.h"

namespace platform {

/// pmAdd adds the pen's colour to each pixel channel by channel, held at 255:
/// light on the black surface, so that red, green and blue lines crossing
/// make white.
enum class PenMode { pmCopy, pmXor, pmAdd };
enum class BrushStyle { bsSolid, bsClear };

struct TPen {
  TColor Color = clBlack;
  PenStyle Style = PenStyle::psSolid;
  PenMode Mode = PenMode::pmCopy;
  /// A ray's share of its source's power, below 1 only for a part a face
  /// split off: Color is then FullColor faded as on the black surface, and a
  /// canvas of another background may fade FullColor its own way.
  double Share = 1;
  TColor FullColor = clBlack;
};

/// What the figures drawn next belong to. The raster ignores it; a view that
/// weighs lines by their part in the picture (the window's thick lines for
/// projectors) reads it. Whoever changes it sets it back to Figures.
enum class DrawingLayer { Figures, Axes, Handles };

struct TBrush {
  TColor Color = clWhite;
  BrushStyle Style = BrushStyle::bsSolid;
};

/// A font as the program stores it: face name, size in points, colour and the
/// styles a font dialog can pick (they affect measuring, not what is saved).
struct TFont {
  std::string Name = "MS Sans Serif";
  int Size = 8;
  TColor Color = clBlack;
  bool Bold = false;
  bool Italic = false;
  bool Underline = false;
  bool StrikeOut = false;

  bool operator==(const TFont&) const = default;
};

/// The canvas keeps its pen, brush, font and pen position as plain state that
/// callers set directly (canvas.Pen.Color = ...); the drawing operations read it.
/// Coordinates are whole surface pixels.
class Canvas {
 public:
  virtual ~Canvas() = default;

  TPen Pen;
  TBrush Brush;
  TFont Font;
  DrawingLayer Layer = DrawingLayer::Figures;

  /// Moves the pen position without drawing.
  virtual void MoveTo(int x, int y) {
    PenX = x;
    PenY = y;
  }
  /// Draws from the pen position to (x, y) with the pen; (x, y) itself is not
  /// painted. The pen position becomes (x, y).
  virtual void LineTo(int x, int y) = 0;
  /// Outline with the pen, filled with the brush unless the brush is clear. The
  /// right and bottom edges lie one pixel inside (x2, y2).
  virtual void Rectangle(int x1, int y1, int x2, int y2) = 0;
  /// Ellipse inscribed in the box given like Rectangle's.
  virtual void Ellipse(int x1, int y1, int x2, int y2) = 0;
  /// Arc of the ellipse inscribed in the box (x1, y1)-(x2, y2), drawn
  /// counter-clockwise (as seen on the screen) from the ray towards (x3, y3) to
  /// the ray towards (x4, y4). Equal start and end rays draw the whole ellipse.
  virtual void Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) = 0;
  /// Text with its top-left corner at (x, y) in Font, on an opaque background
  /// of the brush colour unless the brush is clear.
  virtual void TextOut(int x, int y, const std::string& text) = 0;
  /// Width and height in pixels of one line of text in Font.
  virtual int TextWidth(const std::string& text) = 0;
  virtual int TextHeight(const std::string& text) = 0;

  virtual int Width() const = 0;
  virtual int Height() const = 0;

  int PenX = 0;
  int PenY = 0;
};

}  // namespace platform
