// The palettes of exported pictures and the canvas that applies them.
#include "render/palette.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "optics/ray_pieces.h"
#include "render/run_drawing.h"

namespace render {

namespace {

/// The linear light of each 8-bit sRGB channel value.
const std::array<double, 256>& LinearChannels() {
  static const std::array<double, 256> table = [] {
    std::array<double, 256> t{};
    for (int i = 0; i < 256; ++i) {
      const double c = i / 255.0;
      t[i] = c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    }
    return t;
  }();
  return table;
}

double Luminance(platform::TColor c) {
  const auto& lin = LinearChannels();
  return 0.2126 * lin[c & 0xFF] + 0.7152 * lin[(c >> 8) & 0xFF] + 0.0722 * lin[(c >> 16) & 0xFF];
}

/// Each channel times k / 255, truncated.
platform::TColor Scaled(platform::TColor c, int k) {
  return platform::RGB((c & 0xFF) * k / 255, ((c >> 8) & 0xFF) * k / 255,
                       ((c >> 16) & 0xFF) * k / 255);
}

bool ReadsOnWhite(platform::TColor c) {
  return ContrastRatio(c, platform::clWhite) >= kPaperContrast;
}

/// Chroma below a fifth of the brightest channel: white, a grey or a tint of
/// one, which darkened to print would be a grey like the guide lines.
bool NearlyGrey(platform::TColor c) {
  const int r = c & 0xFF, g = (c >> 8) & 0xFF, b = (c >> 16) & 0xFF;
  const int top = std::max({r, g, b});
  return 5 * (top - std::min({r, g, b})) < top;
}

}  // namespace

double ContrastRatio(platform::TColor a, platform::TColor b) {
  const double la = Luminance(a);
  const double lb = Luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

platform::TColor PaperRayColor(platform::TColor c) {
  c &= 0xFFFFFF;
  if (ReadsOnWhite(c)) return c;
  if (NearlyGrey(c)) return platform::clBlack;
  // The contrast falls as k grows; k = 0 (black) always reads. Find the
  // largest k that still reads.
  int lo = 0;
  int hi = 255;
  while (lo < hi) {
    const int mid = (lo + hi + 1) / 2;
    if (ReadsOnWhite(Scaled(c, mid))) {
      lo = mid;
    } else {
      hi = mid - 1;
    }
  }
  return Scaled(c, lo);
}

bool IsRunGuide(const platform::TPen& pen) {
  const platform::TColor c = pen.Color & 0xFFFFFF;
  return pen.Style != platform::PenStyle::psSolid || c == optics::kNormalColor ||
         c == optics::kPartialReflectionColor;
}

Inks MapInks(Palette palette, PictureLayer layer, const Inks& drawn, platform::PenStyle style) {
  if (palette == Palette::Screen) return drawn;
  // On the screen a black brush is the background (the wipe, the labels'
  // boxes); on paper the background is white.
  const bool background = (drawn.Brush & 0xFFFFFF) == platform::clBlack;
  // A dotted line of the scene is a prediction, drawn in its colour as a ray
  // is, so that it is told from the ray beside it.
  if (layer == PictureLayer::Scene && style == platform::PenStyle::psDot) {
    return {PaperRayColor(drawn.Pen), background ? platform::clWhite : platform::clBlack,
            platform::clBlack};
  }
  if (layer == PictureLayer::Scene) {
    const bool axis = style == platform::PenStyle::psDashDot;
    return {axis ? kPaperGuideColor : platform::clBlack,
            background ? platform::clWhite : platform::clBlack, platform::clBlack};
  }
  const bool guide = layer == PictureLayer::Rays && IsRunGuide({drawn.Pen, style});
  return {guide ? kPaperGuideColor : PaperRayColor(drawn.Pen),
          background ? platform::clWhite : PaperRayColor(drawn.Brush), PaperRayColor(drawn.Font)};
}

void PaletteCanvas::Apply() {
  const Inks inks = MapInks(palette_, layer_, {Pen.Color, Brush.Color, Font.Color}, Pen.Style);
  target_.Pen = Pen;
  target_.Pen.Color = inks.Pen;
  // Light adds up on black only: on white the sum would fade to nothing, so
  // paper draws each wavelength in its own darkened hue over what is there.
  if (palette_ == Palette::Paper && Pen.Mode == platform::PenMode::pmAdd) {
    target_.Pen.Mode = platform::PenMode::pmCopy;
  }
  if (palette_ == Palette::Paper && Pen.Share < 1 && layer_ != PictureLayer::Scene) {
    // A faint part of a ray prints as its paper colour mixed towards white.
    const Inks full =
        MapInks(palette_, layer_, {Pen.FullColor, Brush.Color, Font.Color}, Pen.Style);
    const double k = std::clamp(Pen.Share, kFaintestShare, 1.0);
    const auto channel = [&](int shift) {
      const int c = (full.Pen >> shift) & 0xFF;
      return static_cast<int>(255 - (255 - c) * k);
    };
    target_.Pen.Color = platform::RGB(channel(0), channel(8), channel(16));
  }
  target_.Brush = Brush;
  target_.Brush.Color = inks.Brush;
  target_.Font = Font;
  target_.Font.Color = inks.Font;
  target_.Layer = Layer;
  target_.MoveTo(PenX, PenY);
}

void PaletteCanvas::LineTo(int x, int y) {
  Apply();
  target_.LineTo(x, y);
  PenX = x;
  PenY = y;
}

void PaletteCanvas::Rectangle(int x1, int y1, int x2, int y2) {
  Apply();
  target_.Rectangle(x1, y1, x2, y2);
}

void PaletteCanvas::Ellipse(int x1, int y1, int x2, int y2) {
  Apply();
  target_.Ellipse(x1, y1, x2, y2);
}

void PaletteCanvas::Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) {
  Apply();
  target_.Arc(x1, y1, x2, y2, x3, y3, x4, y4);
}

void PaletteCanvas::TextOut(int x, int y, const std::string& text) {
  Apply();
  target_.TextOut(x, y, text);
}

int PaletteCanvas::TextWidth(const std::string& text) {
  Apply();
  return target_.TextWidth(text);
}

int PaletteCanvas::TextHeight(const std::string& text) {
  Apply();
  return target_.TextHeight(text);
}

}  // namespace render
