#include "editor/locking.h"

#include "optics/run_control.h"
#include "render/redraw.h"

namespace editor {

int32_t UnlockAllInstruments(scene::Workbench& wb, platform::Canvas& canvas) {
  if (!scene::AnyLocked(wb.scene)) return 0;
  optics::EndRunForChange(wb);
  const int32_t freed = scene::UnlockAll(wb.scene);
  render::ReDraw(wb.scene, canvas);
  return freed;
}

}  // namespace editor
