// Unlock All: frees the instruments a teacher locked, so that they can be
// picked, moved, reshaped, deleted and edited again. Locking itself is the
// "Locked" check box of each instrument's dialog (Properties).
#pragma once

#include "platform/canvas.h"
#include "scene/workbench.h"

namespace editor {

/// The name of the step Unlock All records, as the Edit menu shows it.
inline constexpr char kStepUnlockAll[] = "Unlock All";

/// Frees every locked instrument; with any locked, ends a waiting run first
/// and repaints. Returns how many were freed (nothing happens with none).
int32_t UnlockAllInstruments(scene::Workbench& wb, platform::Canvas& canvas);

}  // namespace editor
