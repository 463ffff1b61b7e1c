// The Properties command: fills the dialog of the selected instrument (or the
// experiment dialog when nothing is selected) from the scene, shows it, and on
// Ok writes the edits back and repaints.
#include "dialogs/properties.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "dialogs/form_checks.h"
#include "dialogs/shown_numbers.h"
#include "geometry/plane_geometry.h"
#include "optics/run_control.h"
#include "platform/convert.h"
#include "render/redraw.h"

namespace dialogs {

namespace {

/// Converts between the surface pixels of the records and the experiment
/// coordinates the dialogs show. Every number is shown as the shortest text
/// that the conversion back turns into the stored float again.
class Coordinates {
 public:
  Coordinates(const scene::Scene& s, char separator)
      : frame_{s.OriginX, s.OriginY, s.Scale}, separator_(separator) {}

  const CoordinateFrame& Frame() const { return frame_; }
  int Scale() const { return frame_.Divisor(); }
  char Separator() const { return separator_; }

  std::string ShowX(float x) const {
    return ShortestText(frame_.U(x), separator_, [&](double u) {
      const auto stored = StoredCoordinate(frame_.X(u));
      return stored && *stored == x;
    });
  }
  std::string ShowY(float y) const {
    return ShortestText(frame_.V(y), separator_, [&](double v) {
      const auto stored = StoredCoordinate(frame_.Y(v));
      return stored && *stored == y;
    });
  }
  std::string ShowValue(float value) const { return ShortestFloatText(value, separator_); }
  /// An angle stored in 32-bit radians, shown in degrees.
  std::string ShowDegrees(float radians) const {
    return ShortestText(geometry::Degrees(radians), separator_,
                        [&](double degrees) { return RadiansOf(degrees) == radians; });
  }

  /// The edits are checked by their dialog before it accepts; a text that does
  /// not convert all the same leaves the field as it was.
  void ReadX(const std::string& text, float& x) const {
    if (auto stored = StoredX(text, frame_, separator_)) x = *stored;
  }
  void ReadY(const std::string& text, float& y) const {
    if (auto stored = StoredY(text, frame_, separator_)) y = *stored;
  }
  void ReadValue(const std::string& text, float& value) const {
    if (auto v = NumberValue(text, separator_)) value = static_cast<float>(*v);
  }
  void ReadDegrees(const std::string& text, float& radians) const {
    if (auto degrees = NumberValue(text, separator_)) radians = RadiansOf(*degrees);
  }

 private:
  CoordinateFrame frame_;
  char separator_;
};

/// The angle box: the direction of the two surface points in degrees.
std::string ShowAngle(const Coordinates& c, float x1, float y1, float x2, float y2) {
  return c.ShowDegrees(geometry::DirectionAngle(x1, y1, x2, y2));
}

template <class Rec>
void SetColorFromSliders(Rec& r, const InstrumentForm& f) {
  r.Red = f.ScrollBar[1];
  r.Green = f.ScrollBar[2];
  r.Blue = f.ScrollBar[3];
}

/// Fills Edit1..Edit4 with the two points and Label5 with the colour.
template <class Rec>
void FillTwoPoints(InstrumentForm& f, const Coordinates& c, const Rec& r) {
  f.Edit[1] = c.ShowX(r.X1);
  f.Edit[2] = c.ShowY(r.Y1);
  f.Edit[3] = c.ShowX(r.X2);
  f.Edit[4] = c.ShowY(r.Y2);
  f.Frame = c.Frame();
  f.Label5Color = scene::ColorOf(r);
}

template <class Rec>
void ReadTwoPoints(const InstrumentForm& f, const Coordinates& c, Rec& r) {
  c.ReadX(f.Edit[1], r.X1);
  c.ReadY(f.Edit[2], r.Y1);
  c.ReadX(f.Edit[3], r.X2);
  c.ReadY(f.Edit[4], r.Y2);
}

/// Shows the form; when the user accepts, ends a waiting run, lets `store`
/// write the edits and repaints. Cancel changes nothing and paints nothing.
template <class Form, class Store>
void ShowAndStore(Form& form, scene::Workbench& wb, platform::Canvas& canvas, FormShell& shell,
                  Store&& store) {
  shell.ShowModal(form);
  if (!form.Accepted) return;
  optics::EndRunForChange(wb);
  store();
  render::ReDraw(wb.scene, canvas);
}

/// The instruments given by two points (a triangle adds its third in Edit5
/// and Edit7): the points, the line's angle in Edit5 where the dialog shows
/// it (shown only, never read back), the kind's value in Edit6 where it has
/// one, and the colour.
template <class Rec>
void EditByPoints(Rec& r, InstrumentForm& f, float* value, bool showAngle, scene::Workbench& wb,
                  platform::Canvas& canvas, FormShell& shell, const Coordinates& c) {
  constexpr bool kThirdPoint = requires {
    r.X3;
  };
  FillTwoPoints(f, c, r);
  if (showAngle) f.Edit[5] = ShowAngle(c, r.X1, r.Y1, r.X2, r.Y2);
  if constexpr (kThirdPoint) {
    f.Edit[5] = c.ShowX(r.X3);
    f.Edit[7] = c.ShowY(r.Y3);
  }
  if (value) f.Edit[6] = c.ShowValue(*value);
  ShowAndStore(f, wb, canvas, shell, [&] {
    ReadTwoPoints(f, c, r);
    if constexpr (kThirdPoint) {
      c.ReadX(f.Edit[5], r.X3);
      c.ReadY(f.Edit[7], r.Y3);
    }
    if (value) c.ReadValue(f.Edit[6], *value);
    SetColorFromSliders(r, f);
  });
}

/// Spherical mirrors are shown in surface pixels and degrees.
void EditSphereMirror(scene::TSphereMirrorRec& r, std::string_view caption, Forms& forms,
                      scene::Workbench& wb, platform::Canvas& canvas, FormShell& shell,
                      const Coordinates& c) {
  InstrumentForm& f = forms.SphereMirror;
  f.Label5Color = scene::ColorOf(r);
  f.Caption = caption;
  f.Edit[1] = c.ShowValue(r.CenterX);
  f.Edit[2] = c.ShowValue(r.CenterY);
  f.Edit[3] = c.ShowValue(r.Radius);
  f.Edit[4] = c.ShowDegrees(r.StartAngle);
  f.Edit[5] = c.ShowDegrees(r.EndAngle);
  UpdateFocalLengthBox(f, c.Separator());  // the focal length box: half the radius
  ShowAndStore(f, wb, canvas, shell, [&] {
    c.ReadValue(f.Edit[1], r.CenterX);
    c.ReadValue(f.Edit[2], r.CenterY);
    c.ReadValue(f.Edit[3], r.Radius);
    c.ReadDegrees(f.Edit[4], r.StartAngle);
    c.ReadDegrees(f.Edit[5], r.EndAngle);
    scene::UpdateMirrorEnds(r);
    SetColorFromSliders(r, f);
  });
}

/// Width and height of `text` in `font` on the canvas, leaving the canvas's
/// own font as it was.
void MeasureText(platform::Canvas& canvas, const platform::TFont& font, const std::string& text,
                 int& w, int& h) {
  const platform::TFont saved = canvas.Font;
  canvas.Font = font;
  w = canvas.TextWidth(text);
  h = canvas.TextHeight(text);
  canvas.Font = saved;
}

void EditRemark(scene::TRemarkRec& r, Forms& forms, scene::Workbench& wb, platform::Canvas& canvas,
                FormShell& shell, const Coordinates& c) {
  RemarkForm& f = forms.Remark;
  f.Edit[1] = c.ShowX(r.X1);
  f.Edit[2] = c.ShowY(r.Y1);
  f.Edit[3] = c.ShowX(r.X2);
  f.Edit[4] = c.ShowY(r.Y2);
  f.Edit[5] = r.Text;
  // Style and the rest stay as the sample last had them.
  f.Label7Font.Color = scene::ColorOf(r);
  f.Label7Font.Name = r.FontName;
  f.Label7Font.Size = r.FontSize;
  ShowAndStore(f, wb, canvas, shell, [&] {
    c.ReadX(f.Edit[1], r.X1);
    c.ReadY(f.Edit[2], r.Y1);
    int w = 0, h = 0;
    MeasureText(canvas, f.Label7Font, f.Edit[5], w, h);
    // The far corner in whole experiment units, divided back with truncation;
    // 64-bit so that a corner near the int32 limits cannot overflow.
    const auto u = WholeNumberValue(f.Edit[1]);
    const auto v = WholeNumberValue(f.Edit[2]);
    const auto& s = wb.scene;
    if (u && v) {
      r.X2 = static_cast<float>((int64_t{*u} + w) / c.Scale() + s.OriginX);
      r.Y2 = static_cast<float>(s.OriginY - (int64_t{*v} - h) / c.Scale());
    }
    r.Text = f.Edit[5];
    scene::SetColor(r, f.Label7Font.Color);
    r.FontSize = f.Label7Font.Size;
    r.FontName = f.Label7Font.Name;
  });
}

void EditExperiment(Forms& forms, scene::Workbench& wb, platform::Canvas& canvas,
                    FormShell& shell) {
  ExperimentForm& f = forms.Experiment;
  scene::Scene& s = wb.scene;
  f.Edit[1] = platform::IntToStr(s.OriginX);
  f.Edit[2] = platform::IntToStr(s.OriginY);
  f.Memo1Lines = MemoLines(s.Intro);
  const std::vector<std::string> shownLines = f.Memo1Lines;
  f.ScrollBar1 = s.SlowDelay;
  ShowAndStore(f, wb, canvas, shell, [&] {
    s.SlowDelay = f.ScrollBar1;
    if (auto x = WholeNumberValue(f.Edit[1])) s.OriginX = *x;
    if (auto y = WholeNumberValue(f.Edit[2])) s.OriginY = *y;
    // The memo's lines say nothing of the breaks between them (LF, CR LF, a
    // last line without one): untouched lines keep the introduction as it was.
    if (f.Memo1Lines != shownLines) s.Intro = MemoText(f.Memo1Lines);
  });
}

/// The selected record of `list`, or nothing when Current does not name one.
template <class List>
auto* Selected(List& list) {
  using Rec = typename List::Record;
  Rec* r = nullptr;
  if (list.Current >= 0 && list.Current < list.Count) r = &list.Items[list.Current];
  return r;
}

/// What a two-point dialog shows besides the points: the kind's own value
/// in Edit6 (none for the bare segments) and whether Edit5 shows the line's
/// angle (not for the media, whose Edit5 is a corner or absent).
struct PointsExtras {
  float* value;
  bool showAngle;
};
PointsExtras ExtrasOf(scene::TLightRec& r) {
  return {&r.IndexMultiple, true};
}
PointsExtras ExtrasOf(scene::TQuadrateRec& r) {
  return {&r.RefractiveIndex, false};
}
PointsExtras ExtrasOf(scene::TTriangleRec& r) {
  return {&r.RefractiveIndex, false};
}
PointsExtras ExtrasOf(scene::TLensRec& r) {
  return {&r.FocalLength, true};
}
PointsExtras ExtrasOf(scene::TPlaneMirrorRec&) {
  return {nullptr, true};
}

/// Edits one record of kind `k` in the dialog of its shape, under the kind's
/// caption.
template <class Rec>
void EditRecord(Rec& r, const scene::KindFacts& k, Forms& forms, scene::Workbench& wb,
                platform::Canvas& canvas, FormShell& shell, const Coordinates& c) {
  InstrumentForm& f = forms.Of(DialogOf<Rec>(k));
  f.Caption = k.caption;
  const PointsExtras extras = ExtrasOf(r);
  EditByPoints(r, f, extras.value, extras.showAngle, wb, canvas, shell, c);
}

void EditRecord(scene::TSphereMirrorRec& r, const scene::KindFacts& k, Forms& forms,
                scene::Workbench& wb, platform::Canvas& canvas, FormShell& shell,
                const Coordinates& c) {
  EditSphereMirror(r, k.caption, forms, wb, canvas, shell, c);
}

void EditRecord(scene::TRemarkRec& r, const scene::KindFacts& k, Forms& forms, scene::Workbench& wb,
                platform::Canvas& canvas, FormShell& shell, const Coordinates& c) {
  forms.Remark.Caption = k.caption;
  EditRemark(r, forms, wb, canvas, shell, c);
}

void EditInstrument(Forms& forms, scene::Workbench& wb, platform::Canvas& canvas,
                    FormShell& shell) {
  scene::Scene& s = wb.scene;
  const Coordinates c(s, shell.DecimalSeparator());
  // The reserved codes have no list and no dialog.
  scene::VisitKind(s, s.SelKind, [&](auto& list, const scene::KindFacts& k) {
    if (auto* r = Selected(list)) EditRecord(*r, k, forms, wb, canvas, shell, c);
  });
}

}  // namespace

void EditProperties(scene::Workbench& wb, Forms& forms, platform::Canvas& canvas,
                    FormShell& shell) {
  if (wb.scene.SelKind < 1) {
    EditExperiment(forms, wb, canvas, shell);
  } else {
    EditInstrument(forms, wb, canvas, shell);
  }
  // A drag or placement that the dialog interrupted must not resume afterwards.
  wb.scene.DragMode = scene::Dragging::None;
  wb.scene.PlaceMode = scene::Placing::None();
}

void DoubleClickOnSurface(scene::Workbench& wb, Forms& forms, platform::Canvas& canvas,
                          FormShell& shell) {
  if (wb.scene.SelKind <= 0) return;
  wb.words.IgnoreNextMove = true;
  EditProperties(wb, forms, canvas, shell);
}

}  // namespace dialogs
