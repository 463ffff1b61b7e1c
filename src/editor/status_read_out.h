// The editor's read-outs in the status bar: the pointer in experiment units
// (panels 0 and 1) and the direction of a segment in degrees (panel 2).
#pragma once

#include "platform/shell.h"
#include "scene/scene.h"

namespace editor {

/// Panel 0 = "X:" and (x - OriginX) * Scale, panel 1 = "Y:" and
/// (OriginY - y) * Scale, whole numbers of experiment units.
void ShowPointer(const scene::Scene& s, platform::Shell& shell, int x, int y);

/// Panel 2 = the direction angle in degrees, as the float angle widened and
/// multiplied by 180 / pi: a segment drawn straight up reads 90.0000025044782.
void ShowAngle(platform::Shell& shell, float angle);

}  // namespace editor
