// Placing instruments: arm, rubber band, crosshair, origin click, commit.
#include "editor/placement.h"

#include <cstdint>

#include "dialogs/shown_numbers.h"
#include "editor/beam_placement.h"
#include "editor/record_shapes.h"
#include "editor/status_read_out.h"
#include "optics/geometry.h"
#include "optics/run_control.h"
#include "platform/convert.h"
#include "render/redraw.h"

namespace editor {

namespace {

using scene::Workbench;

constexpr float kPlacedRefractiveIndex = 1.3f;
constexpr float kPlacedFocalLength = 100.0f;
constexpr int32_t kWhite = 255;

float F(int64_t v) {
  return static_cast<float>(v);
}

/// The rubber-band figure of a placement of kind `mode` from the press point
/// (px, py) to the pointer point (qx, qy).
void DrawBand(int32_t mode, int px, int py, int qx, int qy, platform::Canvas& canvas) {
  switch (mode) {
    case scene::tlLight:
    case scene::tlConvergingLens:
    case scene::tlDivergingLens:
    case scene::tlPlaneMirror:
    case scene::tlLine:
      canvas.MoveTo(px, py);
      canvas.LineTo(qx, qy);
      break;
    case scene::tlQuadrate:
      canvas.Rectangle(px, py, qx, qy);
      break;
    case scene::tlTriangle:
      canvas.MoveTo(px, py);
      canvas.LineTo(qx, qy);
      canvas.LineTo(2 * px - qx, qy);  // mirrored about the vertical through the apex
      canvas.LineTo(px, py);
      break;
    case scene::tlConvexMirror:
    case scene::tlConcaveMirror: {
      const double r = optics::PointDistance(F(px), F(py), F(qx), F(qy));
      canvas.Ellipse(optics::ToPixel(px - r), optics::ToPixel(py - r), optics::ToPixel(px + r),
                     optics::ToPixel(py + r));
      break;
    }
    default:
      break;
  }
}

bool DrawsBand(int32_t mode) {
  switch (mode) {
    case scene::tlLight:
    case scene::tlQuadrate:
    case scene::tlTriangle:
    case scene::tlConvergingLens:
    case scene::tlDivergingLens:
    case scene::tlConvexMirror:
    case scene::tlConcaveMirror:
    case scene::tlPlaneMirror:
    case scene::tlLine:
      return true;
    default:
      return false;  // remarks and the hidden tools have no figure
  }
}

/// Slot Count of the list, emptied of whatever a deleted record left there,
/// made the current and selected record. Ends a waiting run first.
template <class List>
typename List::Record& Append(Workbench& wb, List& list, int32_t kind) {
  optics::EndRunForChange(wb);
  const int32_t n = list.Count;
  list.Items[n] = typename List::Record{};
  list.Count = n + 1;
  list.Current = n;
  wb.scene.SelKind = kind;
  return list.Items[n];
}

/// False, after saying so, when the list cannot take another record.
template <class List>
bool HasRoom(const List& list, platform::Shell& shell) {
  if (!list.Full()) return true;
  shell.ShowMessage(kFullListMessage);
  return false;
}

template <class Rec>
void SetWhite(Rec& r) {
  r.Red = r.Green = r.Blue = kWhite;
}

/// Lights, lenses, plane mirrors and lines run from the press point P to the
/// release point R.
template <class List>
typename List::Record* PlaceSegment(Workbench& wb, List& list, int32_t kind, platform::Shell& shell,
                                    int x, int y) {
  if (!HasRoom(list, shell)) return nullptr;
  auto& r = Append(wb, list, kind);
  r.X1 = F(wb.words.AnchorX);
  r.Y1 = F(wb.words.AnchorY);
  r.X2 = F(x);
  r.Y2 = F(y);
  SetWhite(r);
  return &r;
}

void PlaceQuadrate(Workbench& wb, platform::Shell& shell, int x, int y) {
  auto& list = wb.scene.Quadrates;
  if (!HasRoom(list, shell)) return;
  auto& q = Append(wb, list, scene::tlQuadrate);
  q.X1 = F(wb.words.AnchorX);
  q.Y1 = F(wb.words.AnchorY);
  q.X2 = F(x);
  q.Y2 = F(y);
  NormaliseQuadrate(q);
  q.RefractiveIndex = kPlacedRefractiveIndex;
  SetWhite(q);
}

void PlaceTriangle(Workbench& wb, platform::Shell& shell, int x, int y) {
  auto& list = wb.scene.Triangles;
  if (!HasRoom(list, shell)) return;
  auto& t = Append(wb, list, scene::tlTriangle);
  const int64_t ax = wb.words.AnchorX;
  t.X1 = F(ax);
  t.Y1 = F(wb.words.AnchorY);
  t.X2 = F(x);
  t.Y2 = F(y);
  t.X3 = F(2 * ax - x);
  t.Y3 = F(y);
  t.RefractiveIndex = kPlacedRefractiveIndex;
  SetWhite(t);
}

/// The press point is the centre and the drag length the radius; the dialog
/// supplies the angles, the focal-length value and the colour.
void PlaceSphereMirror(Workbench& wb, dialogs::Forms& forms, dialogs::FormShell& shell,
                       int32_t kind, int x, int y) {
  auto& list = kind == scene::tlConvexMirror ? wb.scene.ConvexMirrors : wb.scene.ConcaveMirrors;
  if (!HasRoom(list, shell)) return;

  const char sep = shell.DecimalSeparator();
  dialogs::InstrumentForm& form = forms.SphereMirror;
  form.Caption = kind == scene::tlConvexMirror ? "convex mirror" : "concave mirror";
  form.Edit[1] = platform::IntToStr(wb.words.AnchorX);
  form.Edit[2] = platform::IntToStr(wb.words.AnchorY);
  form.Edit[3] = dialogs::ShortestFloatText(
      optics::PointDistance(F(wb.words.AnchorX), F(wb.words.AnchorY), F(x), F(y)), sep);
  shell.ShowModal(form);
  if (!form.Accepted) return;

  // The dialog has checked every box; a text it let through unreadable places nothing.
  const auto cx = platform::StrToFloat(form.Edit[1], sep);
  const auto cy = platform::StrToFloat(form.Edit[2], sep);
  const auto radius = platform::StrToFloat(form.Edit[3], sep);
  const auto from = platform::StrToFloat(form.Edit[4], sep);
  const auto to = platform::StrToFloat(form.Edit[5], sep);
  const auto focal = platform::StrToFloat(form.Edit[6], sep);
  if (!cx || !cy || !radius || !from || !to || !focal) return;

  auto& m = Append(wb, list, kind);
  m.CenterX = static_cast<float>(*cx);
  m.CenterY = static_cast<float>(*cy);
  m.Radius = static_cast<float>(*radius);
  m.StartAngle = static_cast<float>(*from * optics::kPi / 180);
  m.EndAngle = static_cast<float>(*to * optics::kPi / 180);
  scene::UpdateMirrorEnds(m);
  m.FocalLength = static_cast<float>(*focal);
  scene::SetColor(m, form.Label5Color);
}

/// The remark's top-left corner is the release point, whatever the dialog's
/// corner boxes say; its extent is the text measured in the sample's font.
/// Returns false when nothing was placed and nothing needs repainting.
bool PlaceRemark(Workbench& wb, dialogs::Forms& forms, platform::Canvas& canvas,
                 dialogs::FormShell& shell, int x, int y) {
  auto& list = wb.scene.Remarks;
  if (!HasRoom(list, shell)) return false;

  dialogs::RemarkForm& form = forms.Remark;
  form.Edit[1] = platform::IntToStr(x);
  form.Edit[2] = platform::IntToStr(y);
  form.Edit[3] = platform::IntToStr(x);
  form.Edit[4] = platform::IntToStr(y);
  shell.ShowModal(form);
  if (!form.Accepted) return false;

  auto& r = Append(wb, list, scene::tlRemark);
  r.X1 = F(x);
  r.Y1 = F(y);
  r.Text = form.Edit[5];
  canvas.Font = form.Label7Font;
  r.X2 = F(int64_t{x} + canvas.TextWidth(r.Text));
  r.Y2 = F(int64_t{y} + canvas.TextHeight(r.Text));
  scene::SetColor(r, form.Label7Font.Color);
  r.FontSize = form.Label7Font.Size;
  r.FontName = form.Label7Font.Name;
  return true;
}

void BackToArrow(Workbench& wb, platform::Shell& shell) {
  wb.scene.PlaceMode = scene::Placing::None();
  wb.scene.Tool = scene::tlSelect;
  shell.PressArrowTool();
}

}  // namespace

void Arm(Workbench& wb, platform::Canvas& canvas, int x, int y) {
  wb.words.AnchorX = wb.words.PrevX = x;
  wb.words.AnchorY = wb.words.PrevY = y;
  canvas.Pen.Mode = platform::PenMode::pmXor;
  if (wb.scene.Tool > 0) wb.scene.PlaceMode = scene::Placing::Drawing(wb.scene.Tool);
  canvas.Pen.Color = platform::clRed;
  canvas.Brush.Style = platform::BrushStyle::bsClear;
}

bool RubberBand(Workbench& wb, platform::Canvas& canvas, platform::Shell& shell, int x, int y) {
  const int32_t mode = wb.scene.PlaceMode.tool;
  if (scene::IsLightGroupTool(mode)) return LightGroupBand(wb, canvas, shell, x, y);
  const scene::EditorWords& w = wb.words;
  if (!DrawsBand(mode) || (x == w.PrevX && y == w.PrevY)) return false;
  DrawBand(mode, w.AnchorX, w.AnchorY, w.PrevX, w.PrevY, canvas);
  DrawBand(mode, w.AnchorX, w.AnchorY, x, y, canvas);
  switch (mode) {
    case scene::tlLight:
    case scene::tlConvergingLens:
    case scene::tlDivergingLens:
    case scene::tlPlaneMirror:
    case scene::tlLine:
      ShowAngle(shell, optics::DirectionAngle(F(w.AnchorX), F(w.AnchorY), F(x), F(y)));
      break;
    default:
      break;
  }
  return true;
}

bool Crosshair(Workbench& wb, platform::Canvas& canvas, int x, int y) {
  const scene::EditorWords& w = wb.words;
  if (x == w.PrevX && y == w.PrevY) return false;
  const int bottom = canvas.Height() - 1;
  const int right = canvas.Width() - 1;
  for (const auto& [cx, cy] : {std::pair{w.PrevX, w.PrevY}, std::pair{x, y}}) {
    canvas.MoveTo(cx, 0);
    canvas.LineTo(cx, bottom);
    canvas.MoveTo(0, cy);
    canvas.LineTo(right, cy);
  }
  return true;
}

void OriginClick(Workbench& wb, platform::Canvas& canvas, int x, int y) {
  optics::EndRunForChange(wb);
  wb.scene.OriginX = x;
  wb.scene.OriginY = y;
  wb.scene.Scale = 1;
  render::ReDraw(wb.scene, canvas);
}

void CommitStep(Workbench& wb, dialogs::Forms& forms, platform::Canvas& canvas,
                dialogs::FormShell& shell, int x, int y) {
  scene::Scene& s = wb.scene;
  const int32_t m = s.PlaceMode.tool;  // 0 unless drawing

  if (s.PlaceMode.IsDrawing() && x == wb.words.AnchorX && y == wb.words.AnchorY &&
      m != scene::tlRemark) {
    render::ReDraw(s, canvas);
    BackToArrow(wb, shell);
    return;
  }

  if (m == scene::tlLight) {
    if (auto* light = PlaceSegment(wb, s.Lights, scene::tlLight, shell, x, y)) {
      light->IndexMultiple = 1.0f;
    }
  } else if (m == scene::tlLine) {
    PlaceSegment(wb, s.Lines, scene::tlLine, shell, x, y);
  } else if (s.Tool == scene::tlRemark) {
    // The tool, not the mode: the remark dialog also follows a press that
    // selected an instrument, and a right click.
    if (!PlaceRemark(wb, forms, canvas, shell, x, y)) {
      BackToArrow(wb, shell);
      return;
    }
  } else if (m == scene::tlQuadrate) {
    PlaceQuadrate(wb, shell, x, y);
  } else if (m == scene::tlTriangle) {
    PlaceTriangle(wb, shell, x, y);
  } else if (m == scene::tlDivergingLens || m == scene::tlConvergingLens) {
    if (auto* lens =
            PlaceSegment(wb, m == scene::tlDivergingLens ? s.DivergingLenses : s.ConvergingLenses,
                         m, shell, x, y)) {
      lens->FocalLength = kPlacedFocalLength;
    }
  } else if (m == scene::tlConvexMirror || m == scene::tlConcaveMirror) {
    PlaceSphereMirror(wb, forms, shell, m, x, y);
  } else if (m == scene::tlPlaneMirror) {
    PlaceSegment(wb, s.PlaneMirrors, scene::tlPlaneMirror, shell, x, y);
  } else if (scene::IsLightGroupTool(m)) {
    PlaceLightGroup(wb, forms, shell, m, x, y);
  } else {
    BackToArrow(wb, shell);
    return;
  }

  render::ReDraw(s, canvas);
  BackToArrow(wb, shell);
}

}  // namespace editor
