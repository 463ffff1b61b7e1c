// The editor's read-outs in the status bar: the pointer in experiment units
// (panels 0 and 1) and the direction of a segment in degrees (panel 2).
#pragma once

#include "platform/shell.h"
#include "scene/scene.h"
#include "scene/workbench.h"

namespace editor {

/// Panel 0 = "X:" and (x - OriginX) * Scale, panel 1 = "Y:" and
/// (OriginY - y) * Scale, whole numbers of experiment units.
void ShowPointer(const scene::Scene& s, platform::Shell& shell, int x, int y);

/// Panel 2 = the direction angle in degrees with two decimals in the user's
/// decimal separator, as the ray table shows its angles: the float angle
/// widened and multiplied by 180 / pi, so a segment drawn straight up reads
/// "90.00".
void ShowAngle(platform::Shell& shell, float angle);

/// Panel 2 after a command: the direction of the selected segment (a light,
/// lens, plane mirror or line) as it stands now; empty with several
/// instruments selected, as a move of several shows it; as it was when no
/// segment is selected.
void ShowSelectedDirection(scene::Workbench& wb, platform::Shell& shell);

}  // namespace editor
