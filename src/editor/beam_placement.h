// Placing a parallel beam or a fan: the rubber band while the button is held
// and, at the release, the small dialog, the room check of the light list and
// the lights themselves, linked as one group. The lights are ordinary lights;
// only the link (scene/light_group_links.h) knows they belong together.
#pragma once

#include <cstdint>
#include <string>

#include "dialogs/form_shell.h"
#include "dialogs/forms.h"
#include "platform/canvas.h"
#include "platform/shell.h"
#include "scene/light_group_links.h"
#include "scene/workbench.h"

namespace editor {

/// How long each light of a parallel beam is drawn (pixels).
inline constexpr double kBeamLightLength = 40;

/// How long each light of a fan is placed (pixels): its rays start this close
/// to the source, whatever the length of the drag.
inline constexpr double kFanLightLength = 20;

/// The message when the light list cannot take a beam or fan of `wanted`
/// lights (0: not asked yet, so the smallest one) while `room` more fit.
std::string LightRoomMessage(scene::GroupShape shape, int32_t wanted, int32_t room);

/// The layout of a beam (the line from the press point to (x, y)) or a fan
/// (source at the press point, middle direction towards (x, y), every light
/// kFanLightLength long).
scene::GroupLayout DraggedLayout(scene::GroupShape shape, int32_t count, double spread, int ax,
                                 int ay, int x, int y);

/// The rubber band of the beam and fan tools for the pointer at (x, y): erases
/// the figure at (PrevX, PrevY) and draws the one at (x, y): a beam's line with
/// its two outer lights, a fan's line of direction with its middle and outer
/// lights at the last fan's angle. Panel 2 shows the direction the lights (the fan's middle) will
/// take. Returns whether it drew.
bool LightGroupBand(scene::Workbench& wb, platform::Canvas& canvas, platform::Shell& shell, int x,
                    int y);

/// The release of a beam or fan drag at (x, y): asks the beam or fan dialog
/// for the number of rays (and the fan's angle) and the colour, then appends
/// that many lights in the chosen colour (index multiple 1) and links them,
/// selecting the middle one.
/// When the light list cannot hold them all, nothing is placed and a message
/// says how many more lights fit. Cancel places nothing.
void PlaceLightGroup(scene::Workbench& wb, dialogs::Forms& forms, dialogs::FormShell& shell,
                     int32_t tool, int x, int y);

}  // namespace editor
