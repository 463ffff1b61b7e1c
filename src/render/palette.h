// The colours of a picture made for export or print. Screen keeps the
// surface's own colours on black; Paper puts the drawing on white: the scene
// (axes, instruments, remarks) in black, and the lines of a run in their own
// hues, darkened where they would be too pale to read on white. The mapping is
// a canvas in front of the real one, so the renderer and the run draw exactly
// as they do on the screen.
#pragma once

#include "platform/canvas.h"

namespace render {

enum class Palette { Screen, Paper };

/// What is being drawn: the scene that ReDraw paints, or what is drawn over it
/// (the rays of a run, marks on them).
enum class PictureLayer { Scene, Rays };

/// The lowest contrast against white (as the sRGB relative-luminance ratio
/// measures it) that a run's line keeps on paper; that of text on the web.
inline constexpr double kPaperContrast = 4.5;

/// Contrast ratio of two colours, 1 (equal) to 21 (black on white).
double ContrastRatio(platform::TColor a, platform::TColor b);

/// The colour on paper of a line a run draws in `c`: `c` itself when it has
/// kPaperContrast against white, otherwise its three channels scaled down by
/// one factor (the hue kept), the least that reaches it.
platform::TColor PaperRayColor(platform::TColor c);

/// The pen, brush and font colours a layer's drawing takes in a palette.
struct Inks {
  platform::TColor Pen, Brush, Font;
};
Inks MapInks(Palette palette, PictureLayer layer, const Inks& drawn);

/// A canvas that draws on `target` with the palette's colours: each call
/// copies its pen, brush and font to the target with the colours mapped for
/// the current layer, then forwards the call. Measures with the target.
class PaletteCanvas : public platform::Canvas {
 public:
  PaletteCanvas(platform::Canvas& target, Palette palette) : target_(target), palette_(palette) {}

  void SetLayer(PictureLayer layer) { layer_ = layer; }
  PictureLayer CurrentLayer() const { return layer_; }

  void LineTo(int x, int y) override;
  void Rectangle(int x1, int y1, int x2, int y2) override;
  void Ellipse(int x1, int y1, int x2, int y2) override;
  void Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) override;
  void TextOut(int x, int y, const std::string& text) override;
  int TextWidth(const std::string& text) override;
  int TextHeight(const std::string& text) override;
  int Width() const override { return target_.Width(); }
  int Height() const override { return target_.Height(); }

 private:
  /// Hands the target this canvas's pen, brush and font in mapped colours.
  void Apply();

  platform::Canvas& target_;
  Palette palette_;
  PictureLayer layer_ = PictureLayer::Scene;
};

}  // namespace render
