// The run inspector: the last trace's ledger and the run it was made of,
// which row's readout is on the surface, and how far the trace is drawn while
// the user steps through it. Showing always repaints the scene and draws the
// run's pieces again up to the chosen hit, so the readouts vanish with the next
// repaint of any change, and a trace is only shown on the scene it was made of.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "optics/ray_ledger.h"
#include "platform/canvas.h"
#include "scene/workbench.h"

namespace editor {

/// Pixels from a drawn ray piece within which a press picks it.
inline constexpr double kRayPickPixels = 3;

class RayInspector {
 public:
  /// Takes the trace that was just made of wb's scene; nothing is marked and
  /// the whole trace counts as shown.
  void Load(const scene::Workbench& wb, optics::RecordedRun run);
  void Clear();

  const std::vector<optics::LedgerRow>& Rows() const { return rows_; }
  /// The run the rows were made of.
  const optics::TracedRun& Trace() const { return trace_; }
  /// The row whose readout is on the surface.
  std::optional<size_t> Marked() const { return marked_; }
  /// While stepping, the last row drawn; nothing when the whole trace is shown.
  std::optional<size_t> Limit() const { return limit_; }

  /// Whether the surface may show the trace now: one is loaded, no run is on,
  /// no drag, rubber band or origin click is under way, and the scene is the
  /// one that was traced.
  bool Showable(const scene::Workbench& wb) const;

  /// Marks `row` (nothing: no marks) and repaints; while stepping the trace is
  /// drawn up to that row. False, with nothing drawn, when !Showable.
  bool Mark(const scene::Workbench& wb, platform::Canvas& canvas, std::optional<size_t> row,
            char decimalSeparator);

  /// Stepping: the row before (after) the marked one, or the last (first) row
  /// when none is marked, becomes the marked one and the last drawn. Returns
  /// it; nothing when !Showable or there are no rows.
  std::optional<size_t> StepBack(const scene::Workbench& wb, platform::Canvas& canvas,
                                 char decimalSeparator);
  std::optional<size_t> StepForward(const scene::Workbench& wb, platform::Canvas& canvas,
                                    char decimalSeparator);

  /// Ends stepping: the whole trace drawn again, the marks kept.
  bool ShowAll(const scene::Workbench& wb, platform::Canvas& canvas, char decimalSeparator);

  /// The row whose drawn piece passes within kRayPickPixels of surface pixel
  /// (x, y), the nearest when several do: a hit row for the piece that ends at
  /// the hit, a "left" row for the free flight. Only rows drawn now count, and
  /// only with the arrow tool, when Showable and no selection handle lies
  /// under the pointer.
  std::optional<size_t> RowAt(const scene::Workbench& wb, int x, int y) const;

 private:
  bool Paint(const scene::Workbench& wb, platform::Canvas& canvas, char decimalSeparator) const;
  bool Step(const scene::Workbench& wb, platform::Canvas& canvas, char decimalSeparator,
            size_t row);

  std::vector<optics::LedgerRow> rows_;
  optics::TracedRun trace_;
  std::vector<optics::RayImage> images_;
  bool loaded_ = false;
  std::optional<std::string> tracedScene_;  ///< the scene as its file holds it, when traced
  std::optional<size_t> marked_;
  std::optional<size_t> limit_;
};

}  // namespace editor
