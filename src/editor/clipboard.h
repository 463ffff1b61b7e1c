// The internal clipboard (one record of one kind), deletion, and the enabled
// state of the Edit menu's and the surface pop-up's Copy, Paste and Delete.
#pragma once

#include "platform/canvas.h"
#include "platform/shell.h"
#include "scene/workbench.h"

namespace editor {

/// The message when a pasted copy would have points beyond the float range.
inline constexpr const char* kBeyondRangeMessage =
    "The copy would reach beyond the largest coordinates a project can hold; nothing was pasted.";

/// Copy: the selected record, texts included, into its list's clipboard slot;
/// ClipKind becomes its kind. Nothing selected: nothing happens.
void CopySelectedRecord(scene::Workbench& wb);

/// Paste: appends the clipboard record with its reference point at the last
/// pointer position (LastX, LastY), the other points at their old offsets,
/// the whole moved onto the canvas's surface when it would reach beyond it
/// (ShiftOntoSurface); selects it and repaints. The clipboard stays, so Paste repeats. An empty
/// clipboard does nothing; a full list pastes nothing, says so in a message
/// and returns to the arrow tool. A copy that would reach beyond the float
/// range (its points keep their offsets) is not pasted either, with a message.
void PasteClipboard(scene::Workbench& wb, platform::Canvas& canvas, platform::Shell& shell);

/// Delete: removes the selected record, the later ones moving down in order;
/// nothing is selected afterwards; repaints. Nothing selected: nothing happens.
void DeleteSelectedRecord(scene::Workbench& wb, platform::Canvas& canvas);

/// The Edit menu opens: Paste enabled exactly when the clipboard holds a
/// record, Copy and Delete exactly when something is selected.
void UpdateEditMenu(const scene::Workbench& wb, platform::Shell& shell);

/// The pop-up menu is about to open: the same rule for its Copy, Paste and Delete.
void UpdatePopupMenu(const scene::Workbench& wb, platform::Shell& shell);

}  // namespace editor
