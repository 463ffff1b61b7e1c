// Placing instruments: arm, rubber band, crosshair, origin click, commit.
#include "editor/placement.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "dialogs/shown_numbers.h"
#include "editor/beam_placement.h"
#include "editor/click_placement.h"
#include "editor/record_shapes.h"
#include "editor/status_read_out.h"
#include "geometry/plane_geometry.h"
#include "optics/run_control.h"
#include "platform/convert.h"
#include "render/draw_instruments.h"
#include "render/redraw.h"

namespace editor {

namespace {

using scene::Workbench;

constexpr float kPlacedRefractiveIndex = 1.3f;
/// A thick lens is placed as crown glass, the lens a bench holds.
constexpr float kPlacedLensIndex = 1.5f;
constexpr double kClickedLensDiameter = 80;
constexpr float kPlacedFocalLength = 100.0f;
/// A placed beam splitter halves every ray.
constexpr float kPlacedReflectance = 0.5f;
constexpr float kPlacedSourceRays = 36;
/// A placed aperture's gap, or a third of its length when that is less.
constexpr double kPlacedGapWidth = 20;
constexpr double kPlacedApertureRatio = 4;
constexpr int32_t kWhite = 255;

float F(int64_t v) {
  return static_cast<float>(v);
}

/// A parabolic mirror dragged from its vertex (px, py) to its focus (qx, qy),
/// kPlacedApertureRatio focal lengths wide: the rim's ends lie level with the
/// focus.
void PlaceParabola(scene::TParabolicMirrorRec& m, int px, int py, int qx, int qy) {
  m.VertexX = F(px);
  m.VertexY = F(py);
  scene::SetFocus(m, qx, qy);
  m.Aperture = static_cast<float>(static_cast<double>(m.FocalLength) * kPlacedApertureRatio);
}

/// The rubber-band figure of placing a record of type Rec from the press
/// point (px, py) to the pointer point (qx, qy).
template <class Rec>
void DrawBand(int px, int py, int qx, int qy, platform::Canvas& canvas) {
  static_assert(!kIsText<Rec>, "a remark is placed without a band");
  if constexpr (kIsSegment<Rec> || kIsSemicircle<Rec> || kIsAperture<Rec> || kIsThickLens<Rec>) {
    canvas.MoveTo(px, py);
    canvas.LineTo(qx, qy);
  } else if constexpr (kIsProtractor<Rec>) {
    // The zero direction and the circle its scale lies on.
    const double r = geometry::PointDistance(F(px), F(py), F(qx), F(qy));
    canvas.MoveTo(px, py);
    canvas.LineTo(qx, qy);
    canvas.Ellipse(geometry::ToPixel(px - r), geometry::ToPixel(py - r), geometry::ToPixel(px + r),
                   geometry::ToPixel(py + r));
  } else if constexpr (kIsParabola<Rec>) {
    scene::TParabolicMirrorRec shown;
    PlaceParabola(shown, px, py, qx, qy);
    render::DrawParabolaCurve(canvas, shown);
  } else if constexpr (kIsBox<Rec>) {
    canvas.Rectangle(px, py, qx, qy);
  } else if constexpr (kIsTriangle<Rec>) {
    canvas.MoveTo(px, py);
    canvas.LineTo(qx, qy);
    canvas.LineTo(2 * px - qx, qy);  // mirrored about the vertical through the apex
    canvas.LineTo(px, py);
  } else {
    const double r = geometry::PointDistance(F(px), F(py), F(qx), F(qy));
    canvas.Ellipse(geometry::ToPixel(px - r), geometry::ToPixel(py - r), geometry::ToPixel(px + r),
                   geometry::ToPixel(py + r));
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

/// Where and through what a release places: the press point is
/// wb.words.AnchorX, AnchorY, the release point (x, y).
struct Release {
  Workbench& wb;
  dialogs::Forms& forms;
  platform::Canvas& canvas;
  dialogs::FormShell& shell;
  int x, y;
};

/// What a placed segment holds beyond its ends and its white.
void SetPlacedDefaults(scene::TLightRec& light) {
  light.IndexMultiple = 1.0f;
}
void SetPlacedDefaults(scene::TLensRec& lens) {
  lens.FocalLength = kPlacedFocalLength;
}
void SetPlacedDefaults(scene::TPlaneMirrorRec&) {}
void SetPlacedDefaults(scene::TBeamSplitterRec& splitter) {
  splitter.Reflectance = kPlacedReflectance;
}
void SetPlacedDefaults(scene::TDetectorRec& detector) {
  detector.Bins = scene::kDefaultDetectorBins;
}

/// Lights, lenses, plane mirrors, lines and beam splitters run from the press point P to the
/// release point R. Each Place routine returns whether the surface is to be
/// repainted: always, but after a remark that was not placed.
template <class Rec>
requires kIsSegment<Rec>
bool Place(Release& r, scene::TInstrumentList<Rec>& list, const scene::KindFacts& facts) {
  if (!HasRoom(list, r.shell)) return true;
  Rec& segment = Append(r.wb, list, facts.code);
  segment.X1 = F(r.wb.words.AnchorX);
  segment.Y1 = F(r.wb.words.AnchorY);
  segment.X2 = F(r.x);
  segment.Y2 = F(r.y);
  SetWhite(segment);
  SetPlacedDefaults(segment);
  return true;
}

bool Place(Release& r, scene::TInstrumentList<scene::TQuadrateRec>& list,
           const scene::KindFacts& facts) {
  if (!HasRoom(list, r.shell)) return true;
  auto& q = Append(r.wb, list, facts.code);
  q.X1 = F(r.wb.words.AnchorX);
  q.Y1 = F(r.wb.words.AnchorY);
  q.X2 = F(r.x);
  q.Y2 = F(r.y);
  NormaliseQuadrate(q);
  q.RefractiveIndex = kPlacedRefractiveIndex;
  SetWhite(q);
  return true;
}

bool Place(Release& r, scene::TInstrumentList<scene::TTriangleRec>& list,
           const scene::KindFacts& facts) {
  if (!HasRoom(list, r.shell)) return true;
  auto& t = Append(r.wb, list, facts.code);
  const int64_t ax = r.wb.words.AnchorX;
  t.X1 = F(ax);
  t.Y1 = F(r.wb.words.AnchorY);
  t.X2 = F(r.x);
  t.Y2 = F(r.y);
  t.X3 = F(2 * ax - r.x);
  t.Y3 = F(r.y);
  t.RefractiveIndex = kPlacedRefractiveIndex;
  SetWhite(t);
  return true;
}

/// The drag is the flat face; the curved half lies to the right of it.
bool Place(Release& r, scene::TInstrumentList<scene::TSemicircleGlassRec>& list,
           const scene::KindFacts& facts) {
  if (!HasRoom(list, r.shell)) return true;
  const scene::EditorWords& w = r.wb.words;
  auto& c = Append(r.wb, list, facts.code);
  scene::SetDiameter(c, w.AnchorX, w.AnchorY, r.x, r.y);
  c.RefractiveIndex = kPlacedRefractiveIndex;
  SetWhite(c);
  return true;
}

/// The drag runs across the lens: its diameter, the axis a quarter turn
/// clockwise of it (a drag upwards points the axis to the right), in the
/// biconvex starting shape. A click without a drag places a lens of
/// kClickedLensDiameter with its axis to the right.
bool Place(Release& r, scene::TInstrumentList<scene::TThickLensRec>& list,
           const scene::KindFacts& facts) {
  if (!HasRoom(list, r.shell)) return true;
  const scene::EditorWords& w = r.wb.words;
  auto& c = Append(r.wb, list, facts.code);
  if (w.AnchorX == r.x && w.AnchorY == r.y) {
    const double half = kClickedLensDiameter / 2;
    scene::SetLensAcross(c, r.x, r.y + half, r.x, r.y - half);
  } else {
    scene::SetLensAcross(c, w.AnchorX, w.AnchorY, r.x, r.y);
  }
  c.RefractiveIndex = kPlacedLensIndex;
  SetWhite(c);
  return true;
}

/// The press point is the centre and the drag length the radius.
bool Place(Release& r, scene::TInstrumentList<scene::TCircleGlassRec>& list,
           const scene::KindFacts& facts) {
  if (!HasRoom(list, r.shell)) return true;
  const scene::EditorWords& w = r.wb.words;
  auto& c = Append(r.wb, list, facts.code);
  c.CenterX = F(w.AnchorX);
  c.CenterY = F(w.AnchorY);
  c.Radius =
      static_cast<float>(geometry::PointDistance(F(w.AnchorX), F(w.AnchorY), F(r.x), F(r.y)));
  c.RefractiveIndex = kPlacedRefractiveIndex;
  SetWhite(c);
  return true;
}

/// The press point is the centre and the drag length the radius; the dialog,
/// captioned with the kind, supplies the angles, the focal-length value and
/// the colour.
bool Place(Release& r, scene::TInstrumentList<scene::TSphereMirrorRec>& list,
           const scene::KindFacts& facts) {
  if (!HasRoom(list, r.shell)) return true;
  const scene::EditorWords& w = r.wb.words;

  const char sep = r.shell.DecimalSeparator();
  dialogs::InstrumentForm& form = r.forms.SphereMirror;
  form.Caption = facts.caption;
  form.Boxes[1] = platform::IntToStr(w.AnchorX);
  form.Boxes[2] = platform::IntToStr(w.AnchorY);
  form.Boxes[3] = dialogs::ShortestFloatText(
      geometry::PointDistance(F(w.AnchorX), F(w.AnchorY), F(r.x), F(r.y)), sep);
  r.shell.ShowModal(form);
  if (!form.Accepted) return true;

  // The dialog has checked every box; a text it let through unreadable places nothing.
  const auto cx = platform::StrToFloat(form.Boxes[1], sep);
  const auto cy = platform::StrToFloat(form.Boxes[2], sep);
  const auto radius = platform::StrToFloat(form.Boxes[3], sep);
  const auto from = platform::StrToFloat(form.Boxes[4], sep);
  const auto to = platform::StrToFloat(form.Boxes[5], sep);
  const auto focal = platform::StrToFloat(form.Boxes[6], sep);
  if (!cx || !cy || !radius || !from || !to || !focal) return true;

  auto& m = Append(r.wb, list, facts.code);
  m.CenterX = static_cast<float>(*cx);
  m.CenterY = static_cast<float>(*cy);
  m.Radius = static_cast<float>(*radius);
  m.StartAngle = static_cast<float>(*from * geometry::kPi / 180);
  m.EndAngle = static_cast<float>(*to * geometry::kPi / 180);
  scene::UpdateMirrorEnds(m);
  m.FocalLength = static_cast<float>(*focal);
  scene::SetColor(m, form.Color);
  return true;
}

/// The press point is the vertex and the release point the focus.
bool Place(Release& r, scene::TInstrumentList<scene::TParabolicMirrorRec>& list,
           const scene::KindFacts& facts) {
  if (!HasRoom(list, r.shell)) return true;
  auto& m = Append(r.wb, list, facts.code);
  PlaceParabola(m, r.wb.words.AnchorX, r.wb.words.AnchorY, r.x, r.y);
  SetWhite(m);
  return true;
}

/// The press point is the centre; the source sends kPlacedSourceRays rays
/// round the full circle until its dialog says otherwise.
bool Place(Release& r, scene::TInstrumentList<scene::TPointSourceRec>& list,
           const scene::KindFacts& facts) {
  if (!HasRoom(list, r.shell)) return true;
  auto& p = Append(r.wb, list, facts.code);
  p.CenterX = F(r.wb.words.AnchorX);
  p.CenterY = F(r.wb.words.AnchorY);
  p.Rays = kPlacedSourceRays;
  p.FromAngle = 0;
  p.ToAngle = static_cast<float>(geometry::kTwoPi);
  p.IndexMultiple = 1.0f;
  SetWhite(p);
  return true;
}

/// The drag runs from the first end to the second; the gap sits in the middle.
bool Place(Release& r, scene::TInstrumentList<scene::TApertureRec>& list,
           const scene::KindFacts& facts) {
  if (!HasRoom(list, r.shell)) return true;
  const scene::EditorWords& w = r.wb.words;
  auto& a = Append(r.wb, list, facts.code);
  a.X1 = F(w.AnchorX);
  a.Y1 = F(w.AnchorY);
  a.X2 = F(r.x);
  a.Y2 = F(r.y);
  a.GapX = static_cast<float>((static_cast<double>(w.AnchorX) + r.x) / 2);
  a.GapY = static_cast<float>((static_cast<double>(w.AnchorY) + r.y) / 2);
  const double length = geometry::PointDistance(a.X1, a.Y1, a.X2, a.Y2);
  a.GapWidth = static_cast<float>(std::min(kPlacedGapWidth, length / 3));
  SetWhite(a);
  return true;
}

/// The press point is the centre; the drag runs out along the zero
/// direction, its length the radius.
bool Place(Release& r, scene::TInstrumentList<scene::TProtractorRec>& list,
           const scene::KindFacts& facts) {
  if (!HasRoom(list, r.shell)) return true;
  const scene::EditorWords& w = r.wb.words;
  auto& p = Append(r.wb, list, facts.code);
  p.CenterX = F(w.AnchorX);
  p.CenterY = F(w.AnchorY);
  p.Radius =
      static_cast<float>(geometry::PointDistance(F(w.AnchorX), F(w.AnchorY), F(r.x), F(r.y)));
  double angle =
      std::atan2(static_cast<double>(w.AnchorY) - r.y, static_cast<double>(r.x) - w.AnchorX);
  if (angle < 0) angle += geometry::kTwoPi;
  p.Angle = static_cast<float>(angle);
  SetWhite(p);
  return true;
}

/// The remark's top-left corner is the release point, whatever the dialog's
/// corner boxes say; its extent is the text measured in the sample's font.
bool Place(Release& r, scene::TInstrumentList<scene::TRemarkRec>& list,
           const scene::KindFacts& facts) {
  if (!HasRoom(list, r.shell)) return false;
  const int x = r.x, y = r.y;

  dialogs::RemarkForm& form = r.forms.Remark;
  form.Boxes[1] = platform::IntToStr(x);
  form.Boxes[2] = platform::IntToStr(y);
  form.Boxes[3] = platform::IntToStr(x);
  form.Boxes[4] = platform::IntToStr(y);
  r.shell.ShowModal(form);
  if (!form.Accepted) return false;

  auto& remark = Append(r.wb, list, facts.code);
  remark.X1 = F(x);
  remark.Y1 = F(y);
  remark.Text = form.Boxes[5];
  r.canvas.Font = form.SampleFont;
  remark.X2 = F(int64_t{x} + r.canvas.TextWidth(remark.Text));
  remark.Y2 = F(int64_t{y} + r.canvas.TextHeight(remark.Text));
  scene::SetColor(remark, form.SampleFont.Color);
  remark.FontSize = form.SampleFont.Size;
  remark.FontName = form.SampleFont.Name;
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
  if (const scene::KindFacts* facts = scene::FactsOf(mode);
      facts && scene::PlacedByClicks(*facts)) {
    return ClickRubberLine(wb, canvas, x, y);
  }
  const scene::EditorWords& w = wb.words;
  if (x == w.PrevX && y == w.PrevY) return false;
  bool drawn = false;
  VisitRecordType(mode, [&](auto type) {
    using Rec = typename decltype(type)::type;
    if constexpr (!kIsText<Rec>) {
      DrawBand<Rec>(w.AnchorX, w.AnchorY, w.PrevX, w.PrevY, canvas);
      DrawBand<Rec>(w.AnchorX, w.AnchorY, x, y, canvas);
      if constexpr (kIsSegment<Rec>) {
        ShowAngle(shell, geometry::DirectionAngle(F(w.AnchorX), F(w.AnchorY), F(x), F(y)));
      }
      drawn = true;
    }
  });
  return drawn;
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
  // A kind placed by clicks takes the release as its next point.
  if (ClickRelease(wb, canvas, shell, x, y)) return;

  if (s.PlaceMode.IsDrawing() && x == wb.words.AnchorX && y == wb.words.AnchorY && !IsTextKind(m)) {
    render::ReDraw(s, canvas);
    BackToArrow(wb, shell);
    return;
  }

  // Without a drawing under way the text tool still places: the remark dialog
  // also follows a press that selected an instrument, and a right click.
  const int32_t kind = !scene::FactsOf(m) && IsTextKind(s.Tool) ? s.Tool : m;
  Release release{wb, forms, canvas, shell, x, y};
  bool repaint = true;
  const bool isKind = scene::VisitKind(s, kind, [&](auto& list, const scene::KindFacts& facts) {
    // The kinds placed by clicks took their releases in ClickRelease.
    if constexpr (requires { Place(release, list, facts); }) repaint = Place(release, list, facts);
  });
  if (!isKind && scene::IsLightGroupTool(kind)) {
    PlaceLightGroup(wb, forms, shell, kind, x, y);
  } else if (!isKind) {
    repaint = false;
  }

  if (repaint) render::ReDraw(s, canvas);
  BackToArrow(wb, shell);
}

}  // namespace editor
