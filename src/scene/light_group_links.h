// The parallel beam and fan tools place several ordinary lights at once. While
// the program runs the lights of one beam or fan stay linked, so that they move,
// reshape and delete together; the link lives here, beside the scene, and never
// in a project file or in anything that copies the scene. Lengths and points
// are surface pixels; angles radians, counter-clockwise as seen on the screen.
#pragma once

#include <array>
#include <cstdint>

#include "scene/record_slots.h"
#include "scene/records.h"
#include "scene/scene.h"

namespace scene {

/// Tools that are not kinds: they name no list, they place lights.
inline constexpr int32_t tlParallelBeam = kFirstToolCode;
inline constexpr int32_t tlFan = kFirstToolCode + 1;

inline constexpr bool IsLightGroupTool(int32_t tool) {
  return tool == tlParallelBeam || tool == tlFan;
}

/// How many lights one beam or fan has.
inline constexpr int32_t kMinGroupRays = 2;
inline constexpr int32_t kMaxGroupRays = 15;

enum class GroupShape { ParallelBeam, Fan };

/// What a beam or fan is laid out from (double, surface pixels).
/// ParallelBeam: the line (X1, Y1)-(X2, Y2) across which the lights stand,
/// first light at (X1, Y1), last at (X2, Y2); each light runs Length pixels at
/// right angles to the line, to the right of its direction as seen on the
/// screen. Fan: every light starts at the source (X1, Y1); the middle direction
/// runs to (X2, Y2), whose distance is every light's length; the lights spread
/// evenly over Spread radians, the first one turned clockwise the most.
struct GroupLayout {
  GroupShape Shape = GroupShape::Fan;
  int32_t Count = 0;
  double X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
  double Spread = 0;
  double Length = 0;
};

/// One linked beam or fan: its layout and where its lights are. Written holds
/// the lights as the group last wrote or found them; a group whose lights no
/// longer match is dropped (editor::ResolveGroups).
struct LightGroup {
  GroupLayout Layout;
  std::array<int32_t, kMaxGroupRays> Index{};  ///< positions in Lights, in layout order
  std::array<TLightRec, kMaxGroupRays> Written{};
};

struct LightGroups {
  /// Every group has at least two lights, so a full light list holds at most this many.
  static constexpr int32_t kCapacity = kMaxPerKind / kMinGroupRays;
  RecordSlots<LightGroup, kCapacity> Items;
  int32_t Count = 0;
  /// The full angle of the last fan placed, for the rubber band of the next one.
  double LastFanSpread = 30 * 3.141592653589793 / 180;
};

/// Forgets every link (a new or opened project holds plain lights).
inline void DropLightGroups(LightGroups& groups) {
  groups.Count = 0;
}

}  // namespace scene
