// placeholder until run control lands
#include "optics/run_control.h"

namespace optics {

void EndRunForChange(scene::Workbench& wb) {
  if (wb.run.Running) {
    wb.scene.RunState = -1;
    wb.run.EndRequested = true;
  }
}

}  // namespace optics
