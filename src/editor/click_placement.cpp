// Placing an instrument point by point with clicks.
#include "editor/click_placement.h"

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "dialogs/form_checks.h"
#include "editor/record_shapes.h"
#include "geometry/plane_geometry.h"
#include "optics/run_control.h"
#include "render/redraw.h"

namespace editor {

namespace {

using scene::PointD;
using scene::Workbench;

constexpr float kPlacedRefractiveIndex = 1.3f;  ///< as every medium placed by the mouse
constexpr int32_t kWhite = 255;
/// A new prediction's orange, apart from the rays' usual white and red.
constexpr int32_t kPredictionRed = 255, kPredictionGreen = 160;

// The record of each kind placed by clicks, made from the clicked points:
// nothing when it takes them, else why it refuses them.

std::optional<std::string> ShapeFromClicks(scene::TPolygonGlassRec& r,
                                           const std::vector<PointD>& points) {
  for (const PointD& p : points) {
    r.Vertices.push_back({static_cast<float>(p.x), static_cast<float>(p.y)});
  }
  if (!geometry::PolygonIsSimple(r.Vertices)) return std::string(dialogs::kPolygonCrossesItself);
  r.RefractiveIndex = kPlacedRefractiveIndex;
  r.Red = r.Green = r.Blue = kWhite;
  return std::nullopt;
}

/// A prediction takes any path of its points, drawn in orange.
std::optional<std::string> ShapeFromClicks(scene::TPredictionRec& r,
                                           const std::vector<PointD>& points) {
  for (const PointD& p : points) {
    r.Vertices.push_back({static_cast<float>(p.x), static_cast<float>(p.y)});
  }
  r.Red = kPredictionRed;
  r.Green = kPredictionGreen;
  r.Blue = 0;
  return std::nullopt;
}

/// The facts of the PlaceMode's tool when it places by clicks.
const scene::KindFacts* ClickKindOf(const Workbench& wb) {
  if (!wb.scene.PlaceMode.IsDrawing()) return nullptr;
  const scene::KindFacts* facts = scene::FactsOf(wb.scene.PlaceMode.tool);
  return facts && scene::PlacedByClicks(*facts) ? facts : nullptr;
}

size_t FewestClicks(const scene::KindFacts& facts) {
  return facts.placement == scene::Placement::ClosedClicks ? 3 : 2;
}

int Px(double v) {
  return static_cast<int>(v);
}

void UseBandPen(platform::Canvas& canvas) {
  canvas.Pen.Mode = platform::PenMode::pmXor;
  canvas.Pen.Color = platform::clRed;
  canvas.Brush.Style = platform::BrushStyle::bsClear;
}

/// The scene afresh with the points so far joined in the XOR pen; the rubber
/// line starts from nothing drawn (Prev on the last point).
void ShowPath(Workbench& wb, platform::Canvas& canvas) {
  render::ReDraw(wb.scene, canvas);
  UseBandPen(canvas);
  const std::vector<PointD>& points = wb.editing.Clicks.Points;
  if (points.empty()) return;
  canvas.MoveTo(Px(points[0].x), Px(points[0].y));
  for (size_t i = 1; i < points.size(); ++i) canvas.LineTo(Px(points[i].x), Px(points[i].y));
  wb.words.PrevX = Px(points.back().x);
  wb.words.PrevY = Px(points.back().y);
}

/// The rubber line to (x, y): from the last point, and back to the first of a
/// closed figure.
void DrawRubber(const Workbench& wb, const scene::KindFacts& facts, platform::Canvas& canvas, int x,
                int y) {
  const std::vector<PointD>& points = wb.editing.Clicks.Points;
  if (points.empty()) return;
  const PointD& last = points.back();
  if (x == Px(last.x) && y == Px(last.y)) return;
  canvas.MoveTo(Px(last.x), Px(last.y));
  canvas.LineTo(x, y);
  if (facts.placement == scene::Placement::ClosedClicks && points.size() >= 2) {
    canvas.LineTo(Px(points[0].x), Px(points[0].y));
  }
}

void EndPlacement(Workbench& wb, platform::Canvas& canvas, platform::Shell& shell) {
  wb.editing.Clicks.Points.clear();
  wb.scene.PlaceMode = scene::Placing::None();
  wb.scene.Tool = scene::tlSelect;
  shell.PressArrowTool();
  render::ReDraw(wb.scene, canvas);
}

/// Places the figure of the clicked points as a new record of its kind,
/// selected, unless its shape refuses the points (the shape's message is
/// shown) or the list is full. Ends the placement either way.
void PlaceFigure(Workbench& wb, platform::Canvas& canvas, platform::Shell& shell) {
  const int32_t kind = wb.scene.PlaceMode.tool;
  const std::vector<PointD> points = wb.editing.Clicks.Points;
  scene::VisitKind(wb.scene, kind, [&](auto& list, const scene::KindFacts& facts) {
    using Rec = typename std::remove_reference_t<decltype(list)>::Record;
    if constexpr (requires(Rec & r) { ShapeFromClicks(r, points); }) {
      if (list.Full()) {
        shell.ShowMessage(kFullListMessage);
        return;
      }
      Rec made{};
      if (const std::optional<std::string> refusal = ShapeFromClicks(made, points)) {
        shell.ShowMessage(*refusal);
        return;
      }
      optics::EndRunForChange(wb);
      const int32_t n = list.Count;
      list.Items[n] = std::move(made);
      list.Count = n + 1;
      list.Current = n;
      wb.scene.SelKind = facts.code;
    }
  });
  wb.editing.Clicks.JustFinished = true;
  EndPlacement(wb, canvas, shell);
}

}  // namespace

bool ClickPlacementUnderWay(const Workbench& wb) {
  return !wb.editing.Clicks.Points.empty() && ClickKindOf(wb) &&
         wb.scene.PlaceMode.tool == wb.scene.Tool;
}

bool ClickPress(Workbench& wb, platform::Canvas& canvas, int, int) {
  wb.editing.Clicks.JustFinished = false;
  if (ClickPlacementUnderWay(wb)) return true;
  if (!wb.editing.Clicks.Points.empty()) {
    // Another tool was chosen, or a run ended the placement: its points go.
    wb.editing.Clicks.Points.clear();
    if (ClickKindOf(wb)) wb.scene.PlaceMode = scene::Placing::None();
    render::ReDraw(wb.scene, canvas);
  }
  return false;
}

bool ClickRelease(Workbench& wb, platform::Canvas& canvas, platform::Shell& shell, int x, int y) {
  const scene::KindFacts* facts = ClickKindOf(wb);
  if (!facts) return false;
  std::vector<PointD>& points = wb.editing.Clicks.Points;
  const PointD at{static_cast<double>(x), static_cast<double>(y)};
  if (facts->placement == scene::Placement::ClosedClicks && points.size() >= FewestClicks(*facts) &&
      std::abs(x - Px(points[0].x)) <= kCloseReach &&
      std::abs(y - Px(points[0].y)) <= kCloseReach) {
    PlaceFigure(wb, canvas, shell);
    return true;
  }
  if (points.empty() || !(points.back() == at)) points.push_back(at);
  if (facts->mostClicks > 0 && points.size() >= static_cast<size_t>(facts->mostClicks)) {
    PlaceFigure(wb, canvas, shell);
    return true;
  }
  ShowPath(wb, canvas);
  return true;
}

bool ClickRubberLine(Workbench& wb, platform::Canvas& canvas, int x, int y) {
  const scene::KindFacts* facts = ClickKindOf(wb);
  if (!facts) return false;
  if (x == wb.words.PrevX && y == wb.words.PrevY) return false;
  DrawRubber(wb, *facts, canvas, wb.words.PrevX, wb.words.PrevY);
  DrawRubber(wb, *facts, canvas, x, y);
  return true;
}

bool ClickDoubleClick(Workbench& wb, platform::Canvas& canvas, platform::Shell& shell) {
  if (wb.editing.Clicks.JustFinished) {
    // The click that began the double click finished the figure already.
    wb.editing.Clicks.JustFinished = false;
    wb.words.IgnoreNextMove = true;
    return true;
  }
  if (!ClickPlacementUnderWay(wb)) return false;
  const scene::KindFacts* facts = ClickKindOf(wb);
  wb.words.IgnoreNextMove = true;
  if (wb.editing.Clicks.Points.size() < FewestClicks(*facts)) {
    shell.ShowMessage(kTooFewClicksMessage);
    EndPlacement(wb, canvas, shell);
    return true;
  }
  PlaceFigure(wb, canvas, shell);
  wb.editing.Clicks.JustFinished = false;
  return true;
}

void DropClickPath(Workbench& wb) {
  wb.editing.Clicks = {};
}

}  // namespace editor
