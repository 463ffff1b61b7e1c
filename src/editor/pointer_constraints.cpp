// Grid snapping and 15-degree directions of the pointer; see pointer_constraints.h.
#include "editor/pointer_constraints.h"

#include <cmath>
#include <cstdint>
#include <utility>

#include "editor/drag_offsets.h"
#include "editor/light_groups.h"
#include "editor/record_shapes.h"
#include "geometry/plane_geometry.h"
#include "geometry/snapping.h"
#include "render/redraw.h"

namespace editor {

namespace {

using scene::PointD;
using scene::Workbench;

int NearestPixel(double v) {
  return geometry::ToPixel(std::round(v));
}

/// The selected segment's point: 1 = (X1, Y1), 2 = (X2, Y2).
std::optional<PointD> SelectedEnd(const scene::Scene& s, int32_t end) {
  std::optional<PointD> p;
  VisitSelected(s, [&](const auto&, const auto& rec) {
    using Rec = std::decay_t<decltype(rec)>;
    if constexpr (kIsSegment<Rec>) {
      p = end == 1 ? PointD{rec.X1, rec.Y1} : PointD{rec.X2, rec.Y2};
    }
  });
  return p;
}

}  // namespace

double RoundedDirection(double angle) {
  const double step = kAngleStepDegrees * geometry::kPi / 180;
  double a = std::round(angle / step) * step;
  a = std::fmod(a, geometry::kTwoPi);
  if (a < 0) a += geometry::kTwoPi;
  // A multiple of the step that rounding put a hair below 2 pi is 0.
  return std::fabs(a - geometry::kTwoPi) < 1e-12 ? 0 : a;
}

PointD TurnedToStep(PointD fixed, PointD moving) {
  const double dx = moving.x - fixed.x, dy = fixed.y - moving.y;  // y up
  const double length = std::hypot(dx, dy);
  if (!(length > 0)) return moving;
  const double a = RoundedDirection(std::atan2(dy, dx));
  return {fixed.x + length * std::cos(a), fixed.y - length * std::sin(a)};
}

std::optional<PointD> FixedEnd(Workbench& wb) {
  const scene::Scene& s = wb.scene;
  if (s.PlaceMode.IsDrawing()) {
    if (IsSegmentKind(s.PlaceMode.tool) || scene::IsLightGroupTool(s.PlaceMode.tool)) {
      return PointD{static_cast<double>(wb.words.AnchorX), static_cast<double>(wb.words.AnchorY)};
    }
    return std::nullopt;
  }
  if (s.PlaceMode == scene::Placing::None() && s.DragMode == scene::Dragging::Handle &&
      IsSegmentKind(s.SelKind)) {
    const int32_t handle = wb.words.HandleIndex;
    if (handle == 1 || handle == 2) return SelectedEnd(s, handle == 1 ? 2 : 1);
  }
  return std::nullopt;
}

Pointer ConstrainPointer(Workbench& wb, int x, int y, bool shift) {
  const scene::Scene& s = wb.scene;
  const bool placing = s.PlaceMode.IsDrawing();
  const bool moving =
      s.PlaceMode == scene::Placing::None() && s.DragMode == scene::Dragging::Moving;
  const bool reshaping =
      s.PlaceMode == scene::Placing::None() && s.DragMode == scene::Dragging::Handle;
  // A release where the press was changes nothing, whatever constrains the
  // pointer elsewhere.
  if ((moving || reshaping) && AtPress(wb.words, x, y)) return {x, y, std::nullopt};
  // A handle keeps its offset from the pointer: the point it would reach is
  // what Shift and the grid constrain, and the pointer is that point's pixel
  // plus the offset again.
  const int dx = reshaping ? wb.words.DragDX : 0, dy = reshaping ? wb.words.DragDY : 0;
  const int hx = geometry::ToPixel(static_cast<double>(int64_t{x} - dx));
  const int hy = geometry::ToPixel(static_cast<double>(int64_t{y} - dy));
  const auto pointerAt = [&](int px, int py) {
    return std::pair{geometry::ToPixel(static_cast<double>(int64_t{px} + dx)),
                     geometry::ToPixel(static_cast<double>(int64_t{py} + dy))};
  };
  if (shift) {
    if (const auto fixed = FixedEnd(wb)) {
      const PointD end = TurnedToStep(*fixed, {static_cast<double>(hx), static_cast<double>(hy)});
      const auto [px, py] = pointerAt(NearestPixel(end.x), NearestPixel(end.y));
      return {px, py, end};
    }
  }
  if (!s.SnapToGrid) return {x, y, std::nullopt};
  if (placing || reshaping) {
    const geometry::GridPoint g = geometry::SnapToGrid(s, hx, hy);
    const auto [px, py] = pointerAt(g.x, g.y);
    return {px, py, std::nullopt};
  }
  if (moving) {
    // The grabbed instrument's reference point lies at the pointer less the grab offset.
    const int64_t rx = int64_t{x} - wb.words.DragDX, ry = int64_t{y} - wb.words.DragDY;
    const geometry::GridPoint g = geometry::SnapToGrid(
        s, geometry::ToPixel(static_cast<double>(rx)), geometry::ToPixel(static_cast<double>(ry)));
    return {geometry::ToPixel(static_cast<double>(g.x) + wb.words.DragDX),
            geometry::ToPixel(static_cast<double>(g.y) + wb.words.DragDY), std::nullopt};
  }
  return {x, y, std::nullopt};
}

std::optional<ExactEnd> PendingExactEnd(Workbench& wb, const Pointer& p) {
  if (!p.exact) return std::nullopt;
  const scene::Scene& s = wb.scene;
  if (s.PlaceMode.IsDrawing() && IsSegmentKind(s.PlaceMode.tool)) {
    ExactEnd e;
    e.Kind = s.PlaceMode.tool;
    e.Handle = 2;
    e.Placing = true;
    scene::VisitList(s, e.Kind, [&](const auto& list) { e.CountBefore = list.Count; });
    e.Point = *p.exact;
    return e;
  }
  if (s.PlaceMode == scene::Placing::None() && s.DragMode == scene::Dragging::Handle &&
      IsSegmentKind(s.SelKind)) {
    // A beam's or fan's light reshapes its whole group, which keeps its own layout.
    if (SelectedGroup(wb)) return std::nullopt;
    return ExactEnd{s.SelKind, wb.words.HandleIndex, false, 0, *p.exact};
  }
  return std::nullopt;
}

void StoreExactEnd(Workbench& wb, platform::Canvas& canvas, const std::optional<ExactEnd>& e) {
  if (!e) return;
  scene::Scene& s = wb.scene;
  if (s.SelKind != e->Kind) return;
  bool stored = false;
  VisitSelected(s, [&](auto& list, auto& rec) {
    using Rec = std::decay_t<decltype(rec)>;
    if constexpr (kIsSegment<Rec>) {
      // A placement stores only when it made the record: the list grew by it.
      if (e->Placing && (list.Count != e->CountBefore + 1 || list.Current != list.Count - 1)) {
        return;
      }
      const float x = static_cast<float>(e->Point.x), y = static_cast<float>(e->Point.y);
      if (e->Handle == 1) {
        rec.X1 = x, rec.Y1 = y;
      } else {
        rec.X2 = x, rec.Y2 = y;
      }
      stored = true;
    }
  });
  if (stored) render::ReDraw(s, canvas);
}

}  // namespace editor
