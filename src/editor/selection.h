// Hit testing and selection: what a left press finds under the pointer, the
// grab of a handle or of a whole instrument, and the selection marks.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/canvas.h"
#include "platform/shell.h"
#include "scene/workbench.h"

namespace editor {

/// The selected record's handle under the pointer (x, y): its number 1..4 and
/// its point truncated to whole pixels. Segments: both ends are tested and the
/// second wins; quadrates and triangles: the first in order wins. Spherical
/// mirrors and remarks have no handles.
struct HandleHit {
  int32_t index = 0;
  int32_t x = 0, y = 0;
};
std::optional<HandleHit> HandleAt(const scene::Scene& s, int x, int y);

/// The words of a handle grabbed by a press at (x, y): HandleIndex, the press
/// point as AnchorX, AnchorY and PrevX, PrevY, and the press's offset from the
/// handle's pixel as DragDX, DragDY (less than 5 pixels each way).
void GrabHandle(scene::EditorWords& w, const HandleHit& handle, int x, int y);

/// The first instrument whose body lies under the pointer, searching the
/// lists in the order lights, lines, remarks, quadrates, triangles, converging
/// and diverging lenses, convex and concave mirrors, plane mirrors, each from
/// index 0 upwards.
struct BodyHit {
  int32_t kind = 0;
  int32_t index = 0;
};
std::optional<BodyHit> BodyAt(const scene::Scene& s, int x, int y);

/// Every instrument whose body lies under the pointer, in the order BodyAt
/// searches them. Neither finds a locked instrument: a press passes through
/// it to what lies beneath.
std::vector<BodyHit> BodiesAt(const scene::Scene& s, int x, int y);

/// Whether a locked instrument's body lies under the pointer.
bool LockedAt(const scene::Scene& s, int x, int y);

/// Panel 3's note for a press that found only locked instruments.
inline constexpr char kLockedNote[] = "Locked: Edit > Unlock All frees it";

/// The status note of a press that picked the `position`th (from 1) of
/// `count` instruments under the pointer: "2 of 3 here".
std::string PickNote(size_t position, size_t count);

/// A double click: when the press that began it stepped on to the next
/// instrument at its pixel, the one it stepped from, which the user clicked
/// on, is selected again. True when the selection changed.
bool KeepClickedForDoubleClick(scene::Workbench& wb);

/// Whether the body of instrument `index` of list `kind` lies under the
/// pointer, by the test BodyAt makes; false for a record not in use or locked.
bool BodyHitsAt(const scene::Scene& s, int32_t kind, int32_t index, int x, int y);

/// Whether `value` truncated toward zero is a whole pixel the editor's words
/// hold as it is (not clamped to the int range, not NaN). A move works in
/// whole pixels from the offsets frozen at the press, so an instrument too
/// far off for them is selected but not grabbed.
bool WholePixels(double value);

/// The hit-testing branch of a left press at surface pixel (x, y) while no
/// placement is in progress. A press at the pixel of the last press that
/// picked something, with no move between, steps on to the next instrument
/// under the pointer (in the order of BodiesAt, round again after the last),
/// before any handle; so does no press that ends a double click, which keeps
/// the selection when it lies there. With several instruments under the
/// pointer, panel 3 says which of them is picked. Otherwise grabs a handle of
/// the selected instrument
/// (DragMode Handle) or selects and grabs the instrument under the pointer
/// (DragMode Moving, marks drawn, segment angle in panel 2; an instrument whose
/// offset from the pointer or whose size is beyond whole pixels is selected
/// only, DragMode None) and returns true; when
/// nothing is hit, clears the selection, repaints and returns false. On a grab
/// the canvas is left with the red XOR pen and a clear brush for the outlines.
bool SelectAt(scene::Workbench& wb, platform::Canvas& canvas, platform::Shell& shell, int x, int y);

}  // namespace editor
