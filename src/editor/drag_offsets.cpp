// The offsets of moves and handle drags; see drag_offsets.h.
#include "editor/drag_offsets.h"

#include <cstdint>

namespace editor {

bool AtPress(const scene::EditorWords& w, int x, int y) {
  return x == w.AnchorX && y == w.AnchorY;
}

scene::PointD MoveOffset(const scene::Workbench& wb, scene::PointD reference, int x, int y) {
  const scene::EditorWords& w = wb.words;
  if (AtPress(w, x, y)) return {};
  if (wb.scene.SnapToGrid) {
    return {static_cast<double>(int64_t{x} - w.DragDX) - reference.x,
            static_cast<double>(int64_t{y} - w.DragDY) - reference.y};
  }
  return {static_cast<double>(int64_t{x} - w.AnchorX), static_cast<double>(int64_t{y} - w.AnchorY)};
}

scene::PointD HandleTarget(const scene::Workbench& wb, scene::PointD handle, int x, int y) {
  const scene::EditorWords& w = wb.words;
  if (AtPress(w, x, y)) return handle;
  if (wb.scene.SnapToGrid) {
    return {static_cast<double>(int64_t{x} - w.DragDX), static_cast<double>(int64_t{y} - w.DragDY)};
  }
  return {handle.x + static_cast<double>(int64_t{x} - w.AnchorX),
          handle.y + static_cast<double>(int64_t{y} - w.AnchorY)};
}

}  // namespace editor
