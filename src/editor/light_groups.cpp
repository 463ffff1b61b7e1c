// Beams and fans as groups of lights; see light_groups.h.
#include "editor/light_groups.h"

#include <algorithm>
#include <cmath>

#include "editor/drag_offsets.h"
#include "editor/status_read_out.h"
#include "geometry/plane_geometry.h"
#include "optics/run_control.h"

namespace editor {

namespace {

using scene::GroupLayout;
using scene::GroupShape;
using scene::LightGroup;
using scene::TLightRec;
using scene::Workbench;

/// A shape smaller than this (pixels) is refused by a reshape.
constexpr double kMinSize = 0.5;
/// How far a light may sit from where one common offset would put it and
/// still count as moved with its group (pixels; the floats of a moved light
/// carry a little rounding).
constexpr double kMoveTolerance = 1e-3;

struct Point {
  double x = 0, y = 0;
};

/// The screen offset of angle a (counter-clockwise as seen, y down).
Point Along(Point from, double a, double length) {
  return {from.x + length * std::cos(a), from.y - length * std::sin(a)};
}

/// The angle of the direction from a to b as seen on the screen.
double AngleTo(Point a, Point b) {
  return std::atan2(a.y - b.y, b.x - a.x);
}

double Distance(Point a, Point b) {
  return std::hypot(b.x - a.x, b.y - a.y);
}

/// Where light j of n sits along the layout, 0 for the first, 1 for the last.
double Fraction(int32_t j, int32_t n) {
  return n > 1 ? static_cast<double>(j) / (n - 1) : 0.5;
}

/// A fan light's turn from the middle direction.
double FanTurn(const GroupLayout& g, int32_t j) {
  return (Fraction(j, g.Count) - 0.5) * g.Spread;
}

/// The point that rotates with a turn of `a` about `centre` (screen frame).
Point Turned(Point p, Point centre, double a) {
  const double u = p.x - centre.x, v = centre.y - p.y;  // y up
  return {centre.x + u * std::cos(a) - v * std::sin(a),
          centre.y - (u * std::sin(a) + v * std::cos(a))};
}

/// The lights' direction of a beam: at right angles to its line, to the right
/// of the line's direction as seen on the screen.
double BeamDirection(const GroupLayout& g) {
  return AngleTo({g.X1, g.Y1}, {g.X2, g.Y2}) - geometry::kHalfPi;
}

Point Foot(const GroupLayout& g, int32_t j) {
  const double t = Fraction(j, g.Count);
  return {g.X1 + t * (g.X2 - g.X1), g.Y1 + t * (g.Y2 - g.Y1)};
}

bool SameLight(const TLightRec& a, const TLightRec& b) {
  return a.Text == b.Text && a.X1 == b.X1 && a.Y1 == b.Y1 && a.X2 == b.X2 && a.Y2 == b.Y2 &&
         a.IndexMultiple == b.IndexMultiple && a.Red == b.Red && a.Green == b.Green &&
         a.Blue == b.Blue;
}

/// Whether `now` is `was` moved by (dx, dy), within the rounding of a move.
bool MovedLight(const TLightRec& now, const TLightRec& was, double dx, double dy) {
  const auto near = [](float v, double expected) {
    return std::fabs(static_cast<double>(v) - expected) <= kMoveTolerance;
  };
  return now.Text == was.Text && now.IndexMultiple == was.IndexMultiple && now.Red == was.Red &&
         now.Green == was.Green && now.Blue == was.Blue && near(now.X1, was.X1 + dx) &&
         near(now.Y1, was.Y1 + dy) && near(now.X2, was.X2 + dx) && near(now.Y2, was.Y2 + dy);
}

/// Finds group g's lights in the list (see ResolveGroups); false when they are gone.
bool Resolve(LightGroup& g, const scene::TInstrumentList<TLightRec>& lights) {
  const int32_t n = g.Layout.Count;
  if (n < scene::kMinGroupRays || n > scene::kMaxGroupRays) return false;
  const int32_t count = std::clamp(lights.Count, 0, scene::kMaxPerKind);

  // Unchanged, each light at a position of its own: where the group left it
  // unless a light before it was deleted.
  std::array<int32_t, scene::kMaxGroupRays> found{};
  bool all = true;
  for (int32_t j = 0; j < n && all; ++j) {
    const auto taken = [&](int32_t i) {
      return std::find(found.begin(), found.begin() + j, i) != found.begin() + j;
    };
    const int32_t was = g.Index[j];
    found[j] = -1;
    if (was >= 0 && was < count && !taken(was) && SameLight(lights.Items[was], g.Written[j])) {
      found[j] = was;
    }
    for (int32_t i = 0; i < count && found[j] < 0; ++i) {
      if (!taken(i) && SameLight(lights.Items[i], g.Written[j])) found[j] = i;
    }
    all = found[j] >= 0;
  }
  if (all) {
    g.Index = found;
    return true;
  }

  // Where the group left them, all moved by one offset (an undone or redone
  // move of the group).
  const auto at = [&](int32_t j) -> const TLightRec* {
    const int32_t i = g.Index[j];
    return i >= 0 && i < count ? &lights.Items[i] : nullptr;
  };
  const TLightRec* first = at(0);
  if (!first) return false;
  const double dx = static_cast<double>(first->X1) - g.Written[0].X1;
  const double dy = static_cast<double>(first->Y1) - g.Written[0].Y1;
  if (!std::isfinite(dx) || !std::isfinite(dy)) return false;
  for (int32_t j = 0; j < n; ++j) {
    const TLightRec* now = at(j);
    if (!now || !MovedLight(*now, g.Written[j], dx, dy)) return false;
  }
  g.Layout.X1 += dx, g.Layout.Y1 += dy, g.Layout.X2 += dx, g.Layout.Y2 += dy;
  for (int32_t j = 0; j < n; ++j) g.Written[j] = *at(j);
  return true;
}

void RemoveGroup(scene::LightGroups& groups, int32_t k) {
  for (int32_t i = k; i + 1 < groups.Count; ++i) groups.Items[i] = groups.Items[i + 1];
  --groups.Count;
}

/// The lights of the group as the layout puts them, with the records' other
/// fields as they are.
GroupLightArray LaidOut(const Workbench& wb, const LightGroup& g, const GroupLayout& layout) {
  GroupLightArray lights{};
  for (int32_t j = 0; j < layout.Count; ++j) lights[j] = wb.scene.Lights.Items[g.Index[j]];
  LayOutGroup(layout, lights);
  return lights;
}

void DrawLights(const GroupLightArray& lights, int32_t n, platform::Canvas& canvas) {
  for (int32_t j = 0; j < n; ++j) {
    canvas.MoveTo(geometry::ToPixel(lights[j].X1), geometry::ToPixel(lights[j].Y1));
    canvas.LineTo(geometry::ToPixel(lights[j].X2), geometry::ToPixel(lights[j].Y2));
  }
}

/// Every light of the group moved as the drag of its light `member` would
/// move them for the pointer at (x, y).
void DrawMoved(const Workbench& wb, const LightGroup& g, int32_t member, int x, int y,
               platform::Canvas& canvas) {
  const TLightRec& dragged = wb.scene.Lights.Items[g.Index[member]];
  const scene::PointD d = MoveOffset(wb, {dragged.X1, dragged.Y1}, x, y);
  for (int32_t j = 0; j < g.Layout.Count; ++j) {
    DrawMovedOutline(wb.scene.Lights.Items[g.Index[j]], d.x, d.y, canvas);
  }
}

/// The point handle `handle` (1 = first point, 2 = second) of light
/// `member` would get for the pointer at (x, y).
scene::PointD ReshapedPoint(const Workbench& wb, const LightGroup& g, int32_t member,
                            int32_t handle, int x, int y) {
  const TLightRec& l = wb.scene.Lights.Items[g.Index[member]];
  const scene::PointD at = handle == 1 ? scene::PointD{l.X1, l.Y1} : scene::PointD{l.X2, l.Y2};
  return HandleTarget(wb, at, x, y);
}

/// The reshaped outline for the pointer at (x, y); draws nothing for a shape
/// without size. Returns the dragged light's coming direction.
std::optional<float> DrawReshaped(const Workbench& wb, const LightGroup& g, int32_t member,
                                  int32_t handle, int x, int y, platform::Canvas& canvas) {
  const scene::PointD to = ReshapedPoint(wb, g, member, handle, x, y);
  const auto layout = ReshapeGroup(g.Layout, member, handle, to.x, to.y);
  if (!layout) return std::nullopt;
  const GroupLightArray lights = LaidOut(wb, g, *layout);
  DrawLights(lights, layout->Count, canvas);
  const TLightRec& l = lights[member];
  return geometry::DirectionAngle(l.X1, l.Y1, l.X2, l.Y2);
}

}  // namespace

void LayOutGroup(const GroupLayout& g, GroupLightArray& lights) {
  const int32_t n = std::clamp(g.Count, 0, scene::kMaxGroupRays);
  for (int32_t j = 0; j < n; ++j) {
    Point start, end;
    if (g.Shape == GroupShape::Fan) {
      start = {g.X1, g.Y1};
      const double middle = AngleTo(start, {g.X2, g.Y2});
      end = Along(start, middle + FanTurn(g, j), Distance(start, {g.X2, g.Y2}));
    } else {
      start = Foot(g, j);
      end = Along(start, BeamDirection(g), g.Length);
    }
    lights[j].X1 = static_cast<float>(start.x);
    lights[j].Y1 = static_cast<float>(start.y);
    lights[j].X2 = static_cast<float>(end.x);
    lights[j].Y2 = static_cast<float>(end.y);
  }
}

std::optional<GroupLayout> ReshapeGroup(const GroupLayout& g, int32_t member, int32_t handle,
                                        double x, double y) {
  if (member < 0 || member >= g.Count || (handle != 1 && handle != 2)) return std::nullopt;
  const Point q{x, y};
  GroupLayout out = g;
  if (g.Shape == GroupShape::Fan) {
    const Point source{g.X1, g.Y1};
    const double turn = FanTurn(g, member);
    // The dragged light's source and end after the drag: one of them is the
    // pointer, the other stays where it was.
    Point newSource = source, end = q;
    if (handle == 1) {
      newSource = q;
      end = Along(source, AngleTo(source, {g.X2, g.Y2}) + turn, Distance(source, {g.X2, g.Y2}));
    }
    const double length = Distance(newSource, end);
    if (!(length >= kMinSize)) return std::nullopt;
    const Point middle = Along(newSource, AngleTo(newSource, end) - turn, length);
    out.X1 = newSource.x, out.Y1 = newSource.y, out.X2 = middle.x, out.Y2 = middle.y;
    return out;
  }

  const Point p{g.X1, g.Y1}, r{g.X2, g.Y2};
  const double t = Fraction(member, g.Count);
  if (handle == 1) {
    // The far end stays; the line stretches so that this light's foot lands on q.
    if (t <= 0.5) {
      const Point np{r.x + (q.x - r.x) / (1 - t), r.y + (q.y - r.y) / (1 - t)};
      out.X1 = np.x, out.Y1 = np.y;
    } else {
      const Point nr{p.x + (q.x - p.x) / t, p.y + (q.y - p.y) / t};
      out.X2 = nr.x, out.Y2 = nr.y;
    }
    if (!(Distance({out.X1, out.Y1}, {out.X2, out.Y2}) >= kMinSize)) return std::nullopt;
    return out;
  }
  const Point foot = Foot(g, member);
  const double length = Distance(foot, q);
  if (!(length >= kMinSize)) return std::nullopt;
  const double turn = AngleTo(foot, q) - BeamDirection(g);
  const Point np = Turned(p, foot, turn), nr = Turned(r, foot, turn);
  out.X1 = np.x, out.Y1 = np.y, out.X2 = nr.x, out.Y2 = nr.y;
  out.Length = length;
  return out;
}

void ResolveGroups(Workbench& wb) {
  scene::LightGroups& groups = wb.groups;
  groups.Count = std::clamp(groups.Count, 0, scene::LightGroups::kCapacity);
  std::array<bool, scene::kMaxPerKind> claimed{};
  for (int32_t k = 0; k < groups.Count;) {
    LightGroup& g = groups.Items[k];
    bool kept = Resolve(g, wb.scene.Lights);
    // A light belongs to one group at most.
    for (int32_t j = 0; kept && j < g.Layout.Count; ++j) kept = !claimed[g.Index[j]];
    if (!kept) {
      RemoveGroup(groups, k);
      continue;
    }
    for (int32_t j = 0; j < g.Layout.Count; ++j) claimed[g.Index[j]] = true;
    ++k;
  }
}

std::optional<GroupMember> SelectedGroup(Workbench& wb) {
  const auto& lights = wb.scene.Lights;
  if (wb.scene.SelKind != kLightKind || lights.Current < 0 || lights.Current >= lights.Count) {
    return std::nullopt;
  }
  ResolveGroups(wb);
  for (int32_t k = 0; k < wb.groups.Count; ++k) {
    const LightGroup& g = wb.groups.Items[k];
    for (int32_t j = 0; j < g.Layout.Count; ++j) {
      if (g.Index[j] == lights.Current) return GroupMember{k, j};
    }
  }
  return std::nullopt;
}

bool LinkGroup(Workbench& wb, const GroupLayout& layout,
               const std::array<int32_t, scene::kMaxGroupRays>& index) {
  ResolveGroups(wb);
  scene::LightGroups& groups = wb.groups;
  if (groups.Count >= scene::LightGroups::kCapacity) return false;
  LightGroup& g = groups.Items[groups.Count++];
  g.Layout = layout;
  g.Index = index;
  for (int32_t j = 0; j < layout.Count; ++j) g.Written[j] = wb.scene.Lights.Items[index[j]];
  return true;
}

bool GroupDragFeedback(Workbench& wb, platform::Canvas& canvas, platform::Shell& shell, int x,
                       int y) {
  const auto found = SelectedGroup(wb);
  if (!found) return false;
  const LightGroup& g = wb.groups.Items[found->group];
  const scene::EditorWords& w = wb.words;
  if (wb.scene.DragMode == scene::Dragging::Moving) {
    DrawMoved(wb, g, found->member, w.PrevX, w.PrevY, canvas);
    DrawMoved(wb, g, found->member, x, y, canvas);
    return true;
  }
  DrawReshaped(wb, g, found->member, w.HandleIndex, w.PrevX, w.PrevY, canvas);
  if (const auto angle = DrawReshaped(wb, g, found->member, w.HandleIndex, x, y, canvas)) {
    ShowAngle(shell, *angle);
  }
  return true;
}

bool FinishGroupDrag(Workbench& wb, int x, int y) {
  const auto found = SelectedGroup(wb);
  if (!found) return false;
  optics::EndRunForChange(wb);
  LightGroup& g = wb.groups.Items[found->group];
  auto& items = wb.scene.Lights.Items;
  const scene::EditorWords& w = wb.words;
  if (wb.scene.DragMode == scene::Dragging::Moving) {
    // The dragged light's first point goes where a single light's would; the
    // others keep their offsets from it.
    const TLightRec& dragged = items[g.Index[found->member]];
    const scene::PointD d = MoveOffset(wb, {dragged.X1, dragged.Y1}, x, y);
    const double dx = d.x, dy = d.y;
    for (int32_t j = 0; j < g.Layout.Count; ++j) {
      TLightRec& l = items[g.Index[j]];
      const double rx = l.X1 + dx, ry = l.Y1 + dy;
      l.X2 = static_cast<float>(rx + (static_cast<double>(l.X2) - l.X1));
      l.Y2 = static_cast<float>(ry + (static_cast<double>(l.Y2) - l.Y1));
      l.X1 = static_cast<float>(rx);
      l.Y1 = static_cast<float>(ry);
      g.Written[j] = l;
    }
    g.Layout.X1 += dx, g.Layout.Y1 += dy, g.Layout.X2 += dx, g.Layout.Y2 += dy;
    return true;
  }
  const scene::PointD to = ReshapedPoint(wb, g, found->member, w.HandleIndex, x, y);
  const auto layout = ReshapeGroup(g.Layout, found->member, w.HandleIndex, to.x, to.y);
  if (!layout) return true;  // a shape without size: the group stays as it was
  const GroupLightArray lights = LaidOut(wb, g, *layout);
  for (int32_t j = 0; j < layout->Count; ++j) {
    items[g.Index[j]] = lights[j];
    g.Written[j] = lights[j];
  }
  g.Layout = *layout;
  return true;
}

bool DeleteSelectedGroup(Workbench& wb) {
  const auto found = SelectedGroup(wb);
  if (!found) return false;
  optics::EndRunForChange(wb);
  const LightGroup& g = wb.groups.Items[found->group];
  std::array<int32_t, scene::kMaxGroupRays> doomed = g.Index;
  const int32_t n = g.Layout.Count;
  std::sort(doomed.begin(), doomed.begin() + n, std::greater<>());
  auto& lights = wb.scene.Lights;
  for (int32_t j = 0; j < n; ++j) {
    for (int32_t i = doomed[j]; i <= lights.Count - 2; ++i) lights.Items[i] = lights.Items[i + 1];
    --lights.Count;
  }
  RemoveGroup(wb.groups, found->group);
  wb.scene.SelKind = 0;
  // The other groups' lights may have moved down: find them again now.
  ResolveGroups(wb);
  return true;
}

}  // namespace editor
