// Run, Stop, Pause and Slow, and the protection of a run that waits in slow
// mode while other commands run.
#pragma once

#include "platform/canvas.h"
#include "platform/shell.h"
#include "scene/workbench.h"

namespace optics {

/// Every command that changes the scene, the tables or the file calls this
/// first: a run waiting in slow mode unwinds before it reads anything again.
void EndRunForChange(scene::Workbench& wb);

}  // namespace optics
