#include "dialogs/forms.h"

namespace dialogs {

namespace {

InstrumentForm MakeForm(InstrumentDialog which, const char* caption) {
  InstrumentForm f;
  f.Which = which;
  f.Caption = caption;
  return f;
}

}  // namespace

Forms::Forms()
    : Light(MakeForm(InstrumentDialog::Light, "light")),
      Block(MakeForm(InstrumentDialog::Block, "quadrate medium")),
      Prism(MakeForm(InstrumentDialog::Prism, "triangle medium(prism)")),
      Mirror(MakeForm(InstrumentDialog::Mirror, "mirror")),
      Lens(MakeForm(InstrumentDialog::Lens, "ideal converging lens")),
      Line(MakeForm(InstrumentDialog::Line, "Line")),
      SphereMirror(MakeForm(InstrumentDialog::SphereMirror, "convex mirror")),
      Beam(MakeForm(InstrumentDialog::Beam, "parallel beam")),
      Fan(MakeForm(InstrumentDialog::Fan, "fan")) {
  Light.Edit[5] = "0";
  Light.Edit[6] = "1";
  Block.Edit[6] = "1";
  Prism.Edit[6] = "1";
  Mirror.Edit[5] = "0";
  Lens.Edit[5] = "0";
  Lens.Edit[6] = "1";
  Line.Edit[5] = "0";
  SphereMirror.Edit[4] = "-60";
  SphereMirror.Edit[5] = "60";
  SphereMirror.Edit[6] = "1";
  Beam.Edit[1] = "5";
  Fan.Edit[1] = "5";
  Fan.Edit[2] = "30";

  for (int i = 1; i <= 4; ++i) Remark.Edit[i] = "Edit1";
  Remark.Edit[5] = "0";
  Remark.Label7Font = platform::TFont{"MS Sans Serif", 10, platform::clWhite};
  Remark.FontDialog1Font = platform::TFont{"MS Sans Serif", 8, platform::clWhite};

  Experiment.Edit[1] = "Edit1";
  Experiment.Edit[2] = "Edit1";
  Experiment.Memo1Lines = {"Memo1"};
}

}  // namespace dialogs
