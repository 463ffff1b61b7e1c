// The Properties command: fills the dialog of the selected instrument (or the
// experiment dialog when nothing is selected) from the scene, shows it, and on
// Ok writes the edits back and repaints.
#include "dialogs/properties.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "dialogs/colour_choices.h"
#include "dialogs/direction_box.h"
#include "dialogs/form_checks.h"
#include "dialogs/shown_numbers.h"
#include "geometry/plane_geometry.h"
#include "optics/run_control.h"
#include "platform/convert.h"
#include "render/redraw.h"
#include "scene/kind_fields.h"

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

template <class Rec>
void SetColorFromSliders(Rec& r, const InstrumentForm& f) {
  r.Red = f.ColorChannels[1];
  r.Green = f.ColorChannels[2];
  r.Blue = f.ColorChannels[3];
}

/// Shows the fields of `r` in the boxes its shape's field table names (an
/// instrument dialog or the remark's); an instrument dialog's colour block
/// shows its colour.
template <class Form, class Rec>
void FillBoxes(Form& f, const Coordinates& c, const Rec& r) {
  constexpr bool kInstrumentDialog = std::is_same_v<Form, InstrumentForm>;
  constexpr const auto& fields = scene::kFieldsOf<Rec>;
  for (const auto& field : fields) {
    if (field.shows == scene::BoxShows::Text) {
      f.Boxes[field.boxes[0]] = r.*field.text;
      continue;
    }
    if constexpr (kInstrumentDialog) {
      if (field.shows == scene::BoxShows::CoordinateList) {
        std::string text;
        for (const scene::VertexPoint& v : r.*field.points) {
          if (!text.empty()) text += "; ";
          text += c.ShowX(v.X) + " " + c.ShowY(v.Y);
        }
        f.Boxes[field.boxes[0]] = text;
        f.Frame = c.Frame();
        continue;
      }
    }
    for (int n = 0; n < field.Width(); ++n) {
      const int box = field.boxes[n];
      if (box == 0 || !field.numbers[n]) continue;
      const float value = r.*field.numbers[n];
      switch (field.shows) {
        case scene::BoxShows::Coordinates:
          f.Boxes[box] = n % 2 == 0 ? c.ShowX(value) : c.ShowY(value);
          break;
        case scene::BoxShows::Value:
          f.Boxes[box] = c.ShowValue(value);
          break;
        case scene::BoxShows::Degrees:
          f.Boxes[box] = c.ShowDegrees(value);
          break;
        default:
          break;
      }
    }
    if constexpr (kInstrumentDialog) {
      if (field.shows == scene::BoxShows::Coordinates) f.Frame = c.Frame();
      if (field.shows == scene::BoxShows::HalfRadius) UpdateFocalLengthBox(f, c.Separator());
    }
    // The direction of the shape's first two points, which its first two fields hold.
    if constexpr (fields.size() > 1) {
      if (field.shows == scene::BoxShows::Direction) {
        f.Boxes[field.boxes[0]] =
            DirectionText(r.*fields[0].numbers[0], r.*fields[0].numbers[1], r.*fields[1].numbers[0],
                          r.*fields[1].numbers[1], c.Separator());
      }
    }
  }
  if constexpr (kInstrumentDialog) {
    f.Color = scene::ColorOf(r);
    for (const auto& field : fields) {
      if (field.material) {
        f.Material = r.*field.material;
        f.MaterialEntry = MaterialEntryOf(f.Material);
        f.MaterialText = CoefficientsText(f.Material, c.Separator());
      }
      if (field.spectrum) {
        f.Spectrum = r.*field.spectrum;
        f.ColorModeEntry = ColorModeEntryOf(f.Spectrum);
        f.ColorModeText = WavelengthsText(f.Spectrum, c.Separator());
      }
    }
    if constexpr (requires { r.Polarized; }) f.PolarizationEntry = PolarizationEntryOf(r.Polarized);
  }
}

/// The fields worked out from others follow the edited ones.
template <class Rec>
void UpdateDerivedFields(Rec&) {}
void UpdateDerivedFields(scene::TSphereMirrorRec& r) {
  scene::UpdateMirrorEnds(r);
}

/// Whether the shape's dialog has an angle box (its first two fields are points).
template <class Rec>
constexpr bool HasAngleBox() {
  for (const auto& field : scene::kFieldsOf<Rec>) {
    if (field.shows == scene::BoxShows::Direction) return true;
  }
  return false;
}

/// Reads back the boxes that are not read-only, then the sliders' colour. An
/// angle box that no longer shows what it was filled with turns the second
/// point, read before it, to its direction.
template <class Rec>
void ReadBoxes(const InstrumentForm& f, const Coordinates& c, Rec& r) {
  constexpr const auto& fields = scene::kFieldsOf<Rec>;
  const Rec filledFrom = r;
  for (const auto& field : fields) {
    if (field.readOnly) continue;
    if (field.shows == scene::BoxShows::CoordinateList) {
      // Checked by the dialog; a list it let through refused all the same stays as it was.
      VertexListValue read = ReadVertexList(f.Boxes[field.boxes[0]], c.Frame(), c.Separator(),
                                            field.range == scene::FieldRange::OpenPath);
      if (!read.refusal) r.*field.points = std::move(read.points);
      continue;
    }
    // The choosers' Ok check left what they say in the form.
    if (field.material) r.*field.material = f.Material;
    if (field.spectrum) r.*field.spectrum = f.Spectrum;
    if constexpr (HasAngleBox<Rec>()) {
      if (field.shows == scene::BoxShows::Direction) {
        const std::string filled = DirectionText(
            filledFrom.*fields[0].numbers[0], filledFrom.*fields[0].numbers[1],
            filledFrom.*fields[1].numbers[0], filledFrom.*fields[1].numbers[1], c.Separator());
        const std::string& typed = f.Boxes[field.boxes[0]];
        if (typed != filled) {
          TurnToTypedDirection(typed, c.Separator(), r.*fields[0].numbers[0],
                               r.*fields[0].numbers[1], r.*fields[1].numbers[0],
                               r.*fields[1].numbers[1]);
        }
      }
    }
    for (int n = 0; n < field.Width(); ++n) {
      const int box = field.boxes[n];
      if (box == 0 || !field.numbers[n]) continue;
      float& value = r.*field.numbers[n];
      switch (field.shows) {
        case scene::BoxShows::Coordinates:
          if (n % 2 == 0) {
            c.ReadX(f.Boxes[box], value);
          } else {
            c.ReadY(f.Boxes[box], value);
          }
          break;
        case scene::BoxShows::Value:
          c.ReadValue(f.Boxes[box], value);
          break;
        case scene::BoxShows::Degrees:
          c.ReadDegrees(f.Boxes[box], value);
          break;
        default:
          break;
      }
    }
  }
  if constexpr (requires { r.Polarized; }) r.Polarized = PolarizationOfEntry(f.PolarizationEntry);
  UpdateDerivedFields(r);
  SetColorFromSliders(r, f);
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

/// Locks the record or leaves it free as the dialog's check box says; a
/// record just locked is no longer selected, since nothing may act on it.
template <class Form, class Rec>
void LockAsTicked(const Form& f, Rec& r, scene::Scene& s) {
  r.Locked = f.Locked;
  scene::ForgetLockedSelection(s);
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
  FillBoxes(f, c, r);
  // Style and the rest stay as the sample last had them.
  f.SampleFont.Color = scene::ColorOf(r);
  f.SampleFont.Name = r.FontName;
  f.SampleFont.Size = r.FontSize;
  f.Lockable = true;
  f.Locked = r.Locked;
  ShowAndStore(f, wb, canvas, shell, [&] {
    c.ReadX(f.Boxes[1], r.X1);
    c.ReadY(f.Boxes[2], r.Y1);
    int w = 0, h = 0;
    MeasureText(canvas, f.SampleFont, f.Boxes[5], w, h);
    // The far corner in whole experiment units, divided back with truncation;
    // 64-bit so that a corner near the int32 limits cannot overflow.
    const auto u = WholeNumberValue(f.Boxes[1]);
    const auto v = WholeNumberValue(f.Boxes[2]);
    const auto& s = wb.scene;
    if (u && v) {
      r.X2 = static_cast<float>((int64_t{*u} + w) / c.Scale() + s.OriginX);
      r.Y2 = static_cast<float>(s.OriginY - (int64_t{*v} - h) / c.Scale());
    }
    r.Text = f.Boxes[5];
    scene::SetColor(r, f.SampleFont.Color);
    r.FontSize = f.SampleFont.Size;
    r.FontName = f.SampleFont.Name;
    LockAsTicked(f, r, wb.scene);
  });
  f.Lockable = false;
}

void EditExperiment(Forms& forms, scene::Workbench& wb, platform::Canvas& canvas,
                    FormShell& shell) {
  ExperimentForm& f = forms.Experiment;
  scene::Scene& s = wb.scene;
  f.Boxes[1] = platform::IntToStr(s.OriginX);
  f.Boxes[2] = platform::IntToStr(s.OriginY);
  f.IntroductionLines = MemoLines(s.Intro);
  const std::vector<std::string> shownLines = f.IntroductionLines;
  f.SlowDelay = s.SlowDelay;
  const char separator = shell.DecimalSeparator();
  const auto percentOf = [](float share) {
    return static_cast<float>(static_cast<double>(share) * 100);
  };
  f.Boxes[3] = ShortestFloatText(percentOf(s.PowerThreshold), separator);
  const std::string shownThreshold = f.Boxes[3];
  ShowAndStore(f, wb, canvas, shell, [&] {
    s.SlowDelay = f.SlowDelay;
    // An untouched box keeps the threshold's own float.
    if (f.Boxes[3] != shownThreshold) {
      if (auto percent = ThresholdPercent(f, separator)) {
        s.PowerThreshold = static_cast<float>(*percent / 100);
      }
    }
    if (auto x = WholeNumberValue(f.Boxes[1])) s.OriginX = *x;
    if (auto y = WholeNumberValue(f.Boxes[2])) s.OriginY = *y;
    // The memo's lines say nothing of the breaks between them (LF, CR LF, a
    // last line without one): untouched lines keep the introduction as it was.
    if (f.IntroductionLines != shownLines) s.Intro = MemoText(f.IntroductionLines);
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

/// Edits one record of kind `k` in the dialog of its shape, under the kind's
/// caption.
template <class Rec>
void EditRecord(Rec& r, const scene::KindFacts& k, Forms& forms, scene::Workbench& wb,
                platform::Canvas& canvas, FormShell& shell, const Coordinates& c) {
  InstrumentForm& f = forms.Of(DialogOf<Rec>(k));
  f.Caption = k.caption;
  FillBoxes(f, c, r);
  f.Lockable = true;
  f.Locked = r.Locked;
  ShowAndStore(f, wb, canvas, shell, [&] {
    ReadBoxes(f, c, r);
    LockAsTicked(f, r, wb.scene);
  });
  f.Lockable = false;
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
    // A locked instrument is not edited: only Unlock All frees it.
    if (auto* r = Selected(list); r && !r->Locked) EditRecord(*r, k, forms, wb, canvas, shell, c);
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
