// The parallel beam and fan tools; see beam_placement.h.
#include "editor/beam_placement.h"

#include <cmath>

#include "editor/light_groups.h"
#include "editor/status_read_out.h"
#include "geometry/plane_geometry.h"
#include "optics/run_control.h"
#include "platform/convert.h"

namespace editor {

namespace {

using scene::GroupLayout;
using scene::GroupShape;

GroupShape ShapeOf(int32_t tool) {
  return tool == scene::tlFan ? GroupShape::Fan : GroupShape::ParallelBeam;
}

const char* ShapeName(GroupShape shape) {
  return shape == GroupShape::Fan ? "fan" : "beam";
}

std::string Lights(int32_t n) {
  return platform::IntToStr(n) + (n == 1 ? " more light fits" : " more lights fit");
}

/// The band's figure for the pointer at (x, y); nothing at the press point.
void DrawBand(const scene::Workbench& wb, GroupShape shape, int x, int y,
              platform::Canvas& canvas) {
  const scene::EditorWords& w = wb.words;
  if (x == w.AnchorX && y == w.AnchorY) return;
  const bool fan = shape == GroupShape::Fan;
  const GroupLayout layout =
      DraggedLayout(shape, fan ? 3 : 2, wb.groups.LastFanSpread, w.AnchorX, w.AnchorY, x, y);
  GroupLightArray lights{};
  LayOutGroup(layout, lights);
  // The line of the drag: a beam's lights stand across it, a fan's middle
  // light points along it.
  canvas.MoveTo(w.AnchorX, w.AnchorY);
  canvas.LineTo(x, y);
  for (int32_t j = 0; j < layout.Count; ++j) {
    canvas.MoveTo(geometry::ToPixel(lights[j].X1), geometry::ToPixel(lights[j].Y1));
    canvas.LineTo(geometry::ToPixel(lights[j].X2), geometry::ToPixel(lights[j].Y2));
  }
}

}  // namespace

std::string LightRoomMessage(GroupShape shape, int32_t wanted, int32_t room) {
  const std::string fit = room <= 0 ? std::string("No more lights fit") : "Only " + Lights(room);
  const std::string list =
      " in the light list (it holds at most " + platform::IntToStr(scene::kMaxPerKind) + ")";
  if (wanted <= 0) {
    if (room <= 0) return fit + list + ", so nothing was placed.";
    return fit + list + " and a " + ShapeName(shape) + " needs at least " +
           platform::IntToStr(scene::kMinGroupRays) + ", so nothing was placed.";
  }
  return fit + list + ", so the " + ShapeName(shape) + " of " + platform::IntToStr(wanted) +
         " rays was not placed.";
}

GroupLayout DraggedLayout(GroupShape shape, int32_t count, double spread, int ax, int ay, int x,
                          int y) {
  GroupLayout g;
  g.Shape = shape;
  g.Count = count;
  g.X1 = ax, g.Y1 = ay, g.X2 = x, g.Y2 = y;
  const double length = std::hypot(static_cast<double>(x) - ax, static_cast<double>(y) - ay);
  if (shape == GroupShape::Fan && length > 0) {
    // The drag gives the middle direction only: the layout's point is that
    // light's end, which sets every light's length.
    g.X2 = ax + (x - ax) * kFanLightLength / length;
    g.Y2 = ay + (y - ay) * kFanLightLength / length;
  }
  g.Spread = shape == GroupShape::Fan ? spread : 0;
  g.Length = shape == GroupShape::Fan ? 0 : kBeamLightLength;
  return g;
}

bool LightGroupBand(scene::Workbench& wb, platform::Canvas& canvas, platform::Shell& shell, int x,
                    int y) {
  const scene::EditorWords& w = wb.words;
  if (x == w.PrevX && y == w.PrevY) return false;
  const GroupShape shape = ShapeOf(wb.scene.PlaceMode.tool);
  DrawBand(wb, shape, w.PrevX, w.PrevY, canvas);
  DrawBand(wb, shape, x, y, canvas);
  if (x != w.AnchorX || y != w.AnchorY) {
    GroupLightArray lights{};
    LayOutGroup(DraggedLayout(shape, 1, 0, w.AnchorX, w.AnchorY, x, y), lights);
    ShowAngle(shell,
              geometry::DirectionAngle(lights[0].X1, lights[0].Y1, lights[0].X2, lights[0].Y2));
  }
  return true;
}

void PlaceLightGroup(scene::Workbench& wb, dialogs::Forms& forms, dialogs::FormShell& shell,
                     int32_t tool, int x, int y) {
  const GroupShape shape = ShapeOf(tool);
  auto& lights = wb.scene.Lights;
  const int32_t room = scene::kMaxPerKind - lights.Count;
  if (room < scene::kMinGroupRays) {
    shell.ShowMessage(LightRoomMessage(shape, 0, room));
    return;
  }

  dialogs::InstrumentForm& form = shape == GroupShape::Fan ? forms.Fan : forms.Beam;
  shell.ShowModal(form);
  if (!form.Accepted) return;

  // The dialog has checked both boxes; anything it let through places nothing.
  const char sep = shell.DecimalSeparator();
  const auto rays = platform::StrToFloat(form.Boxes[1], sep);
  if (!rays || *rays != std::floor(*rays) || *rays < scene::kMinGroupRays ||
      *rays > scene::kMaxGroupRays) {
    return;
  }
  const auto count = static_cast<int32_t>(*rays);
  double spread = 0;
  if (shape == GroupShape::Fan) {
    const auto degrees = platform::StrToFloat(form.Boxes[2], sep);
    if (!degrees || !(*degrees > 0 && *degrees < 180)) return;
    spread = *degrees * geometry::kPi / 180;
  }
  if (count > room) {
    shell.ShowMessage(LightRoomMessage(shape, count, room));
    return;
  }

  optics::EndRunForChange(wb);
  const GroupLayout layout =
      DraggedLayout(shape, count, spread, wb.words.AnchorX, wb.words.AnchorY, x, y);
  GroupLightArray placed{};
  LayOutGroup(layout, placed);
  std::array<int32_t, scene::kMaxGroupRays> index{};
  for (int32_t j = 0; j < count; ++j) {
    scene::TLightRec& l = lights.Items[lights.Count];
    l = placed[j];
    l.IndexMultiple = 1.0f;
    scene::SetColor(l, form.Color);
    index[j] = lights.Count++;
  }
  lights.Current = index[count / 2];
  wb.scene.SelKind = kLightKind;
  LinkGroup(wb, layout, index);
  if (shape == GroupShape::Fan) wb.groups.LastFanSpread = spread;
}

}  // namespace editor
