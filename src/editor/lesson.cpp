// Hide Rays and Reveal; see lesson.h.
#include "editor/lesson.h"

#include "editor/undo_commands.h"
#include "optics/run_control.h"
#include "render/redraw.h"

namespace editor {

namespace {

bool ChangeRaysHidden(scene::Workbench& wb, platform::Canvas& canvas, bool hidden,
                      const char* step) {
  if (wb.scene.HideRays == hidden) return false;
  optics::EndRunForChange(wb);
  wb.scene.HideRays = hidden;
  // The measuring tool's Shift would snap to where the hidden rays met
  // something.
  wb.editing.Hits.Points.clear();
  RecordStep(wb, step);
  render::ReDraw(wb.scene, canvas);
  return true;
}

}  // namespace

bool SetRaysHidden(scene::Workbench& wb, platform::Canvas& canvas, bool hidden) {
  return ChangeRaysHidden(wb, canvas, hidden, kStepHideRays);
}

bool Reveal(scene::Workbench& wb, platform::Canvas& canvas) {
  return ChangeRaysHidden(wb, canvas, false, kStepReveal);
}

}  // namespace editor
