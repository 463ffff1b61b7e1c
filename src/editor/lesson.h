// A lesson's hidden rays: View > Hide Rays lets a student predict a path
// before the program shows it, and Reveal shows it. While the rays are hidden
// the window's views show nothing of them; the command line's outputs, the
// teacher's, are unchanged.
#pragma once

#include "platform/canvas.h"
#include "scene/workbench.h"

namespace editor {

// The names of the steps, as the Edit menu shows them after "Undo" and "Redo".
inline constexpr char kStepHideRays[] = "Hide Rays";
inline constexpr char kStepReveal[] = "Reveal";

/// View > Hide Rays checked or cleared: ends a run waiting in slow mode,
/// sets the experiment's Hide Rays, forgets the last run's hit points and
/// repaints the scene without rays. One step of the history when it changed
/// the setting; false, doing nothing, when the setting already was `hidden`.
bool SetRaysHidden(scene::Workbench& wb, platform::Canvas& canvas, bool hidden);

/// Reveal: Hide Rays off, as a step of its own, so that the next Run shows
/// the rays. False when the rays were not hidden.
bool Reveal(scene::Workbench& wb, platform::Canvas& canvas);

}  // namespace editor
