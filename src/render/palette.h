// The colours of a picture made for export or print. Screen keeps the
// surface's own colours on black; Paper puts the drawing on white: the scene
// (axes, instruments, remarks) in black, the rays of a run in their own hues
// darkened until they read like print (white and pale grey rays in black), and
// the guide lines (normals, partial reflections, backward extensions, the axes
// of lenses and mirrors) in a light grey, in their own dash patterns, so that a
// handout tells a ray from its construction at a glance. The mapping is a
// canvas in front of the real one, so the renderer and the run draw exactly as
// they do on the screen.
#pragma once

#include "platform/canvas.h"

namespace render {

enum class Palette { Screen, Paper };

/// What is being drawn: the scene that ReDraw paints, the run drawn over it
/// (rays and their guide lines), or marks over both (image markers, readouts),
/// whose every line is read as a ray's.
enum class PictureLayer { Scene, Rays, Marks };

/// The lowest contrast against white (as the sRGB relative-luminance ratio
/// measures it) that a ray keeps on paper; that of small text in print.
inline constexpr double kPaperContrast = 7;
/// The highest contrast against white of a guide line on paper.
inline constexpr double kPaperGuideContrast = 3;
/// The guide lines' ink on paper: a light grey (contrast 2.6 against white).
inline constexpr platform::TColor kPaperGuideColor = platform::RGB(160, 160, 160);

/// Contrast ratio of two colours, 1 (equal) to 21 (black on white).
double ContrastRatio(platform::TColor a, platform::TColor b);

/// The colour on paper of a ray drawn in `c`: black for a white, grey or
/// nearly grey colour (whose darkened self would look like a guide line);
/// otherwise `c` itself when it has kPaperContrast against white, or its three
/// channels scaled down by one factor (the hue kept), the least that reaches it.
platform::TColor PaperRayColor(platform::TColor c);

/// Whether a line the run draws with this pen is a guide (a normal, a partial
/// reflection, a backward extension, a lens's construction line) rather than
/// the ray itself: the run draws those in the guide greys or dotted.
bool IsRunGuide(const platform::TPen& pen);

/// The pen, brush and font colours a layer's drawing takes in a palette.
struct Inks {
  platform::TColor Pen, Brush, Font;
};
/// `style` is the pen's: on paper a dash-dot line of the scene (the axis of a
/// lens or mirror) and a guide of the run take kPaperGuideColor.
Inks MapInks(Palette palette, PictureLayer layer, const Inks& drawn,
             platform::PenStyle style = platform::PenStyle::psSolid);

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
