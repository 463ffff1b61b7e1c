// The linked lights of a parallel beam or a fan: laying the lights out from
// the group's layout, finding them again after other commands changed the
// light list (or dropping the link when they are gone), and moving, reshaping
// and deleting the whole group when one of its lights is dragged or deleted.
// Points are surface pixels.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "editor/record_shapes.h"
#include "platform/canvas.h"
#include "platform/shell.h"
#include "scene/light_group_links.h"
#include "scene/workbench.h"

namespace editor {

/// The kind of the lights that beams and fans are made of: groups index the
/// scene's light list.
inline constexpr int32_t kLightKind = KindOfList(&scene::Scene::Lights);
static_assert(kLightKind != scene::tlSelect, "the lights have a row in the list table");

using GroupLightArray = std::array<scene::TLightRec, scene::kMaxGroupRays>;

/// Sets X1..Y2 of lights[0 .. layout.Count - 1] from the layout (each point
/// computed in double and stored as float); the other fields stay.
void LayOutGroup(const scene::GroupLayout& layout, GroupLightArray& lights);

/// The layout after handle `handle` (1 = the light's first point, 2 = its
/// second) of light `member` was dragged to (x, y). A fan turns and stretches
/// about the other end of that light: about the source when a light's end is
/// dragged, about that light's end when the source is. A beam's line turns and
/// stretches about its far end when a light's foot is dragged; dragging a
/// light's tip turns the whole beam about that light's foot and sets the
/// lights' length. Nothing when the result would have no size.
std::optional<scene::GroupLayout> ReshapeGroup(const scene::GroupLayout& layout, int32_t member,
                                               int32_t handle, double x, double y);

/// Checks every group against the light list: a group keeps its lights when
/// they are where it left them (all moved by one offset counts, as when a move
/// is undone), or, unchanged, at other positions (a light before them was
/// deleted). Any other group is dropped, so no group acts on lights it did not
/// place.
void ResolveGroups(scene::Workbench& wb);

/// A light of a resolved group: the group's position in wb.groups and the
/// light's place in the group's layout order.
struct GroupMember {
  int32_t group = 0;
  int32_t member = 0;
};

/// The group of the selected light, after ResolveGroups; nothing when the
/// selection is not a grouped light.
std::optional<GroupMember> SelectedGroup(scene::Workbench& wb);

/// Links lights Index[0 .. layout.Count - 1] (as they now are in the list) as
/// one group. False when no room is left for another group.
bool LinkGroup(scene::Workbench& wb, const scene::GroupLayout& layout,
               const std::array<int32_t, scene::kMaxGroupRays>& index);

/// The drag outline when the dragged light belongs to a group: every light of
/// the group moved, or laid out again as the handle would reshape it; erases
/// the outline for (PrevX, PrevY) first. False when the light has no group.
bool GroupDragFeedback(scene::Workbench& wb, platform::Canvas& canvas, platform::Shell& shell,
                       int x, int y);

/// The release of a drag of a grouped light: every light of the group moves by
/// the dragged light's offset, or the group is reshaped by the handle. False
/// when the light has no group; the caller then ends the drag as usual.
bool FinishGroupDrag(scene::Workbench& wb, int x, int y);

/// Delete with a grouped light selected: deletes every light of the group and
/// the link; nothing is selected afterwards. False when the light has no group.
bool DeleteSelectedGroup(scene::Workbench& wb);

}  // namespace editor
