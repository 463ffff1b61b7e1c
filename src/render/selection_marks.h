// The handles of the further members of a selection (scene::SelectionSet),
// drawn after the one selected instrument's, in the same blue squares.
#pragma once

#include "platform/canvas.h"
#include "scene/scene.h"

namespace render {

/// Whether the scene's selection set belongs to its selection: something is
/// selected and it is the instrument the set's members were added to.
bool SetBelongsToSelection(const scene::Scene& s);

/// Draws the handles of every member of the set that names a record in use,
/// with the canvas's pen and brush; nothing when the set does not belong to
/// the selection.
void DrawSelectionSetHandles(const scene::Scene& s, platform::Canvas& canvas);

}  // namespace render
