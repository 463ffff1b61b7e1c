// Selecting several instruments: the rules of the selection set (Shift+click
// adds or takes out, Select All, the rubber band of the selection arrow), what
// the selection acts on (a light of a beam or fan brings its whole group), and
// the extent of an instrument that the band tests. With one instrument
// selected nothing here changes how the selection behaves. Points are surface
// pixels.
#pragma once

#include <array>
#include <optional>
#include <vector>

#include "platform/canvas.h"
#include "platform/shell.h"
#include "scene/workbench.h"

namespace editor {

using scene::SelectedItem;

/// Forgets the set's members once they belong to another selection than the
/// current one (a command that knows nothing of the set selected, placed or
/// deleted), and ties the set to the current selection.
void SyncSelectionSet(scene::Scene& s);

/// The instruments the user picked: the selected one first, then the set's
/// members that name records in use, each once. Empty with nothing selected.
std::vector<SelectedItem> PickedItems(const scene::Scene& s);

/// What the selection acts on: the picked instruments and, for a light of a
/// beam or fan, every light of its group (groups found again first).
std::vector<SelectedItem> SelectionMembers(scene::Workbench& wb);

/// Whether the selection is more than one instrument or one beam or fan: then
/// moves, Copy, Paste and Delete act on the set; otherwise on the selected
/// instrument as they always did.
bool SeveralSelected(scene::Workbench& wb);

/// Selects exactly `items` (records in use only, each once): the first becomes
/// the selected instrument, the others the set's members. Nothing is selected
/// for an empty list. Does not repaint.
void SelectItems(scene::Scene& s, const std::vector<SelectedItem>& items);

/// Shift+click on `item`: when it (or, for a grouped light, any light of its
/// group) is picked it is taken out, the next member becoming the selected
/// instrument; otherwise it is added and becomes the selected instrument.
void ToggleItem(scene::Workbench& wb, SelectedItem item);

/// Makes a member the selected instrument, keeping the others selected.
void MakeSelected(scene::Scene& s, SelectedItem item);

/// Select All: every instrument, the first in the order a press searches
/// becoming the selected one; repaints. Nothing to select, or a placement or
/// drag in progress: nothing happens.
void SelectAll(scene::Workbench& wb, platform::Canvas& canvas);

/// The selection before an Undo or Redo: what was picked and what the
/// selection acted on, and how many records each list held.
struct SavedSelection {
  std::vector<SelectedItem> Picked;
  std::vector<SelectedItem> Members;
  std::array<int32_t, scene::kKindCount> Counts{};
  scene::Experiment Records;  ///< the experiment before the Undo or Redo
};
SavedSelection SaveSelection(scene::Workbench& wb);

/// After an Undo or Redo has selected the instrument its step touched: when
/// no list changed its length (a move, nudge, turn or edit) and that
/// instrument was part of the selection, the whole selection is kept, so the
/// set stays selected step after step. When the step brought instruments back
/// or anew (an undone Delete, a redone Paste or placement) and took none
/// away, all of them are selected, the touched one first.
void KeepSelectionThroughStep(scene::Workbench& wb, const SavedSelection& saved);

/// The box an instrument's outline fits in: a segment's two ends, a box's
/// corners, a prism's vertices, a spherical mirror's arc.
struct Extent {
  double Left = 0, Top = 0, Right = 0, Bottom = 0;
};
std::optional<Extent> ExtentOf(const scene::Scene& s, SelectedItem item);

/// The extent of one record of any kind, as above.
Extent ExtentOf(const scene::AnyRecord& record);

/// The shift that brings a pasted extent onto the surface of `width` by
/// `height` pixels (0..width, 0..height) when it reaches beyond it, each axis
/// on its own; along an axis where the extent is larger than the surface,
/// none, so that the copy stays where the pointer put it.
scene::PointD ShiftOntoSurface(const Extent& e, int width, int height);

/// The union of the items' extents; nothing for no item in use.
std::optional<Extent> ExtentOf(const scene::Scene& s, const std::vector<SelectedItem>& items);

/// The instruments wholly inside the box (its edges included), in the order a
/// press searches; a beam's or fan's lights only when the whole group is.
std::vector<SelectedItem> InstrumentsInside(scene::Workbench& wb, const Extent& box);

/// A press of the selection arrow on empty surface at (x, y): arms the
/// rubber band; with `adding` (Shift) the band adds to the selection.
void StartBand(scene::Workbench& wb, platform::Canvas& canvas, int x, int y, bool adding);

/// The rubber band for the pointer at (x, y): a dotted XOR rectangle from the
/// press point; erases the one at (PrevX, PrevY) first. False when no band is
/// armed or nothing needs drawing.
bool BandFeedback(scene::Workbench& wb, platform::Canvas& canvas, int x, int y);

/// The release of the band at (x, y): selects the instruments wholly inside
/// (added to the selection when the band adds) and repaints. False when no
/// band was armed.
bool FinishBand(scene::Workbench& wb, platform::Canvas& canvas, int x, int y);

}  // namespace editor
