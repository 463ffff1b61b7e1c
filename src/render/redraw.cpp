// ReDraw: wipe, axes with labelled ticks, every list in its fixed order, the
// selected record's handles, and the canvas state later drawing relies on.
#include "render/redraw.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "optics/kind_dispatch.h"
#include "platform/convert.h"
#include "render/draw_instruments.h"
#include "render/grid.h"
#include "render/selection_marks.h"

namespace render {

namespace {

constexpr int64_t kTickSpacing = 50;
constexpr int kTickLength = 3;
constexpr int kLabelOffset = 3;
// Ticks further than this off the surface cannot show any part of their label
// (at most 20 digits of the 8-point axis font), so they are skipped; a far-off
// origin would otherwise cost millions of invisible labels.
constexpr int64_t kInvisibleMargin = 1000;

const char* const kAxisFontName = "Ms Scans Seris";
constexpr int kAxisFontSize = 8;

int Px(int64_t v) {
  return static_cast<int>(
      std::clamp<int64_t>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

/// The first tick position origin + n * step (n >= 0, step = +-50) that is not
/// more than the margin beyond `bound` on the far side from where the walk goes.
int64_t FirstVisibleTick(int64_t origin, int64_t step, int64_t bound) {
  if (step > 0 && origin < bound) {
    return origin + (bound - origin + step - 1) / step * step;
  }
  if (step < 0 && origin > bound) {
    return origin - (origin - bound - step - 1) / -step * -step;
  }
  return origin;
}

/// One tick with its label, on the x axis or on the y axis.
void Tick(platform::Canvas& c, const scene::Scene& s, int64_t at, bool onXAxis) {
  const int64_t ox = s.OriginX;
  const int64_t oy = s.OriginY;
  const int64_t scale = s.Scale;
  if (onXAxis) {
    c.MoveTo(Px(at), Px(oy - kTickLength));
    c.LineTo(Px(at), Px(oy));
    c.TextOut(Px(at), Px(oy + kLabelOffset), platform::IntToStr((at - ox) * scale));
  } else {
    c.MoveTo(Px(ox - kTickLength), Px(at));
    c.LineTo(Px(ox), Px(at));
    c.TextOut(Px(ox + kLabelOffset), Px(at), platform::IntToStr((oy - at) * scale));
  }
}

/// Ticks every 50 pixels from the origin up to the surface's far edge, then
/// from the origin down to 0; the origin's own tick is drawn by both walks.
void Ticks(platform::Canvas& c, const scene::Scene& s, int64_t origin, int64_t size, bool onXAxis) {
  for (int64_t p = FirstVisibleTick(origin, kTickSpacing, -kInvisibleMargin); p < size;
       p += kTickSpacing) {
    Tick(c, s, p, onXAxis);
  }
  for (int64_t p = FirstVisibleTick(origin, -kTickSpacing, size); p > 0; p -= kTickSpacing) {
    Tick(c, s, p, onXAxis);
  }
}

/// Calls draw(record) for the list's records in index order.
template <class List, class Draw>
void EachRecord(const List& list, Draw draw) {
  const int32_t n = std::min(list.Count, scene::kMaxPerKind);
  for (int32_t i = 0; i < n; ++i) draw(list.Items[i]);
}

}  // namespace

void ReDraw(const scene::Scene& s, platform::Canvas& c) {
  const int width = c.Width();
  const int height = c.Height();

  c.Pen.Mode = platform::PenMode::pmCopy;
  c.Brush.Style = platform::BrushStyle::bsSolid;
  c.Brush.Color = platform::clBlack;
  c.Rectangle(-1, -1, width + 1, height + 1);
  if (s.ShowGrid) DrawGrid(s, c);

  c.Layer = platform::DrawingLayer::Axes;
  c.Pen.Color = platform::clWhite;
  c.MoveTo(s.OriginX, 0);
  c.LineTo(s.OriginX, height - 1);
  c.MoveTo(0, s.OriginY);
  c.LineTo(width - 1, s.OriginY);

  // The labels keep the solid black brush: an opaque background.
  platform::TFont axisFont;
  axisFont.Name = kAxisFontName;
  axisFont.Size = kAxisFontSize;
  axisFont.Color = platform::clWhite;
  c.Font = axisFont;
  Ticks(c, s, s.OriginX, width, true);
  Ticks(c, s, s.OriginY, height, false);

  c.Layer = platform::DrawingLayer::Figures;
  c.Brush.Style = platform::BrushStyle::bsClear;
  c.Pen.Color = platform::clRed;
  optics::ForEachKindOf<scene::kPaintOrder>(
      s, [&](const auto& list, const scene::KindFacts& facts) {
        EachRecord(list, [&](const auto& r) { DrawInstrument(c, r, facts); });
      });

  // Handles in blue, filled with the brush colour, which is still black.
  c.Layer = platform::DrawingLayer::Handles;
  c.Pen.Color = platform::clBlue;
  c.Brush.Style = platform::BrushStyle::bsSolid;
  if (s.SelKind > 0) {
    scene::VisitList(s, s.SelKind, [&](const auto& list) {
      // Only a record that exists has handles.
      if (list.Current >= 0 && list.Current < std::min(list.Count, scene::kMaxPerKind)) {
        DrawHandles(c, list.Items[list.Current]);
      }
    });
  }
  DrawSelectionSetHandles(s, c);

  c.Layer = platform::DrawingLayer::Figures;
  c.Pen.Color = platform::clRed;
  c.Brush.Style = platform::BrushStyle::bsClear;
}

}  // namespace render
