// The run inspector's stepping, marking and picking.
#include "editor/ray_inspector.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <type_traits>

#include "editor/selection.h"
#include "project/project_file.h"
#include "project/project_json.h"
#include "render/detector_totals.h"
#include "render/hit_readout.h"
#include "render/image_markers.h"
#include "render/redraw.h"
#include "render/run_drawing.h"

namespace editor {

namespace {

/// The scene as far as the trace depends on it: the line format's bytes (its
/// fields hold every value a run reads from the kinds it lists), then those of
/// the kinds only format 2 holds. A scene the file cannot hold gets none, so
/// that no trace is taken for it.
std::optional<std::string> Fingerprint(const scene::Scene& s) {
  project::WriteResult written = project::WriteProject(s, '.');
  // More of a kind than the line format holds: the JSON document holds them.
  if (!written.Ok) written = project::WriteProjectJson(s, scene::LightGroups{});
  if (!written.Ok) return std::nullopt;
  auto rest = std::make_unique<scene::Scene>();
  scene::ForEachKind(s, [&](const auto& list, const scene::KindFacts& k) {
    if (k.savedIn != scene::SavedIn::JsonOnly) return;
    scene::VisitList(*rest, k.code, [&](auto& mine) {
      if constexpr (std::is_same_v<std::decay_t<decltype(mine)>, std::decay_t<decltype(list)>>) {
        mine = list;
      }
    });
  });
  const project::WriteResult more = project::WriteProjectJson(*rest, {});
  if (!more.Ok) return std::nullopt;
  return std::move(written.Bytes) + more.Bytes;
}

/// Distance in pixels from (px, py) to the segment (ax, ay)-(bx, by).
double DistanceToPiece(double px, double py, double ax, double ay, double bx, double by) {
  const double dx = bx - ax, dy = by - ay;
  const double length2 = dx * dx + dy * dy;
  double t = length2 > 0 ? ((px - ax) * dx + (py - ay) * dy) / length2 : 0;
  t = t < 0 ? 0 : (t > 1 ? 1 : t);
  return std::hypot(px - (ax + t * dx), py - (ay + t * dy));
}

bool IsImageRow(const optics::LedgerRow& row) {
  return row.Event == optics::LedgerEvent::RealImage ||
         row.Event == optics::LedgerEvent::VirtualImage;
}

}  // namespace

void RayInspector::Load(const scene::Workbench& wb, optics::RecordedRun run) {
  rows_ = std::move(run.Rows);
  trace_ = std::move(run.Trace);
  images_ = std::move(run.Images);
  loaded_ = true;
  tracedScene_ = Fingerprint(wb.scene);
  marked_.reset();
  limit_.reset();
}

void RayInspector::Clear() {
  rows_.clear();
  trace_ = optics::TracedRun{};
  images_.clear();
  loaded_ = false;
  tracedScene_.reset();
  marked_.reset();
  limit_.reset();
}

bool RayInspector::Showable(const scene::Workbench& wb) const {
  const scene::Scene& s = wb.scene;
  return loaded_ && !wb.run.Running && s.DragMode == scene::Dragging::None &&
         s.PlaceMode == scene::Placing::None() && tracedScene_ && Fingerprint(s) == tracedScene_;
}

bool RayInspector::Paint(const scene::Workbench& wb, platform::Canvas& canvas,
                         char decimalSeparator) const {
  render::ReDraw(wb.scene, canvas);
  const bool stepping = limit_ && *limit_ < rows_.size();
  if (stepping) {
    render::DrawTrace(canvas, trace_, rows_[*limit_].PieceMark);
  } else {
    render::DrawTrace(canvas, trace_);
  }
  // The markers were drawn after every ray: they show with the image rows.
  if (!stepping || IsImageRow(rows_[*limit_])) {
    const platform::TPen pen = canvas.Pen;
    const platform::TBrush brush = canvas.Brush;
    const platform::TFont font = canvas.Font;
    const int x = canvas.PenX, y = canvas.PenY;
    render::DrawImageMarkers(canvas, wb.scene, images_);
    if (wb.scene.Detectors.Count > 0) {
      render::DrawDetectorTotals(canvas, wb.scene, optics::ReadDetectors(wb.scene, trace_),
                                 decimalSeparator);
    }
    canvas.Pen = pen;
    canvas.Brush = brush;
    canvas.Font = font;
    canvas.PenX = x;
    canvas.PenY = y;
  }
  if (marked_ && *marked_ < rows_.size()) {
    render::DrawHitReadout(wb.scene, canvas, rows_[*marked_], decimalSeparator);
  }
  return true;
}

bool RayInspector::Mark(const scene::Workbench& wb, platform::Canvas& canvas,
                        std::optional<size_t> row, char decimalSeparator) {
  if (!Showable(wb)) return false;
  if (row && *row >= rows_.size()) row.reset();
  marked_ = row;
  if (limit_ && row) limit_ = row;
  return Paint(wb, canvas, decimalSeparator);
}

bool RayInspector::Step(const scene::Workbench& wb, platform::Canvas& canvas, char decimalSeparator,
                        size_t row) {
  marked_ = row;
  limit_ = row;
  return Paint(wb, canvas, decimalSeparator);
}

std::optional<size_t> RayInspector::StepBack(const scene::Workbench& wb, platform::Canvas& canvas,
                                             char decimalSeparator) {
  if (rows_.empty() || !Showable(wb)) return std::nullopt;
  const std::optional<size_t> from = marked_ ? marked_ : limit_;
  const size_t row = !from ? rows_.size() - 1 : (*from > 0 ? *from - 1 : 0);
  Step(wb, canvas, decimalSeparator, row);
  return row;
}

std::optional<size_t> RayInspector::StepForward(const scene::Workbench& wb,
                                                platform::Canvas& canvas, char decimalSeparator) {
  if (rows_.empty() || !Showable(wb)) return std::nullopt;
  const std::optional<size_t> from = marked_ ? marked_ : limit_;
  const size_t row = !from ? 0 : std::min(*from + 1, rows_.size() - 1);
  Step(wb, canvas, decimalSeparator, row);
  return row;
}

bool RayInspector::ShowAll(const scene::Workbench& wb, platform::Canvas& canvas,
                           char decimalSeparator) {
  if (!Showable(wb)) return false;
  limit_.reset();
  return Paint(wb, canvas, decimalSeparator);
}

std::optional<size_t> RayInspector::RowAt(const scene::Workbench& wb, int x, int y) const {
  const scene::Scene& s = wb.scene;
  if (s.Tool != scene::tlSelect || !Showable(wb) || HandleAt(s, x, y)) return std::nullopt;
  const size_t count = limit_ && *limit_ < rows_.size() ? *limit_ + 1 : rows_.size();
  std::optional<size_t> best;
  double bestDistance = std::numeric_limits<double>::infinity();
  for (size_t i = 0; i < count; ++i) {
    const optics::LedgerRow& r = rows_[i];
    if (r.Final && r.Event != optics::LedgerEvent::Left) continue;
    const double d =
        DistanceToPiece(x, y, scene::ToSurfaceX(s, r.FromX), scene::ToSurfaceY(s, r.FromY),
                        scene::ToSurfaceX(s, r.ToX), scene::ToSurfaceY(s, r.ToY));
    if (d <= kRayPickPixels && d < bestDistance) {
      bestDistance = d;
      best = i;
    }
  }
  return best;
}

}  // namespace editor
