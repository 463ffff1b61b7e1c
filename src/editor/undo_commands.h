// Undo and Redo, and how the commands that change the experiment become
// steps of the history: each command runs as before, then RecordStep (or,
// for a release on the surface, ReleaseAsStep) compares the experiment with
// the history's present and records one named step if it changed.
#pragma once

#include <cstdint>
#include <string>

#include "dialogs/form_shell.h"
#include "dialogs/forms.h"
#include "editor/mouse_handlers.h"
#include "platform/canvas.h"
#include "scene/workbench.h"

namespace editor {

// The names of the steps, as the Edit menu shows them after "Undo" and "Redo".
inline constexpr char kStepMove[] = "Move";
inline constexpr char kStepReshape[] = "Reshape";  ///< a handle dragged: stretched or turned
inline constexpr char kStepOrigin[] = "Origin";    ///< the origin click after New
inline constexpr char kStepPaste[] = "Paste";
inline constexpr char kStepDelete[] = "Delete";
inline constexpr char kStepProperties[] = "Properties";  ///< an instrument or the experiment
inline constexpr char kStepPartialReflections[] = "Partial Reflections";  ///< Run menu

/// "Place " and the kind's name: "Place Light", "Place Block", "Place Prism",
/// ... "Place Remark"; "Place" for a kind without a list.
std::string PlaceStepName(int32_t kind);

/// Records what the command just run changed in the experiment as one step
/// named `label`; a command that changed nothing records nothing.
void RecordStep(scene::Workbench& wb, const std::string& label);

/// A release on the surface (ReleaseOnSurface) recorded as one step: named
/// after the instrument it placed (a remark placed after a grab included),
/// else after what the press started: Move, Reshape or Origin.
void ReleaseAsStep(scene::Workbench& wb, dialogs::Forms& forms, platform::Canvas& canvas,
                   dialogs::FormShell& shell, MouseButton button, int x, int y,
                   Modifiers mods = {});

/// A double click on the surface (DoubleClickProperties) recorded as one
/// step: "Place ..." when it finished a figure placed by clicks, else
/// Properties.
void DoubleClickAsStep(scene::Workbench& wb, dialogs::Forms& forms, platform::Canvas& canvas,
                       dialogs::FormShell& shell);

/// Undo: ends a run waiting in slow mode, ends a drag or placement the mouse
/// still holds, restores the state before the last step, selects what the
/// step touched if it is there (a step that moved or turned the selection
/// keeps the whole selection), and repaints. False, doing nothing, when
/// there is nothing to undo.
bool Undo(scene::Workbench& wb, platform::Canvas& canvas);

/// Redo: the same for the next undone step, giving the state after it.
bool Redo(scene::Workbench& wb, platform::Canvas& canvas);

/// The Edit menu's texts: "&Undo Move", "&Redo Delete", or "&Undo" and
/// "&Redo" alone when there is nothing to take back or do again.
std::string UndoCaption(const scene::UndoHistory& history);
std::string RedoCaption(const scene::UndoHistory& history);

}  // namespace editor
