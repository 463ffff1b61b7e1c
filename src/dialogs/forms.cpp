#include "dialogs/forms.h"

namespace dialogs {

namespace {

TInstrumentForm MakeForm(InstrumentDialog which, const char* caption) {
  TInstrumentForm f;
  f.Which = which;
  f.Caption = caption;
  return f;
}

}  // namespace

Forms::Forms()
    : GxForm(MakeForm(InstrumentDialog::Gx, "light")),
      FxblForm(MakeForm(InstrumentDialog::Fxbl, "quadrate medium")),
      SjblForm(MakeForm(InstrumentDialog::Sjbl, "triangle medium(prism)")),
      JzForm(MakeForm(InstrumentDialog::Jz, "mirror")),
      TjForm(MakeForm(InstrumentDialog::Tj, "ideal converging lens")),
      XdForm(MakeForm(InstrumentDialog::Xd, "Line")),
      QmjForm(MakeForm(InstrumentDialog::Qmj, "convex mirror")),
      BeamForm(MakeForm(InstrumentDialog::Beam, "parallel beam")),
      FanForm(MakeForm(InstrumentDialog::Fan, "fan")) {
  GxForm.Edit[5] = "0";
  GxForm.Edit[6] = "1";
  FxblForm.Edit[6] = "1";
  SjblForm.Edit[6] = "1";
  JzForm.Edit[5] = "0";
  TjForm.Edit[5] = "0";
  TjForm.Edit[6] = "1";
  XdForm.Edit[5] = "0";
  QmjForm.Edit[4] = "-60";
  QmjForm.Edit[5] = "60";
  QmjForm.Edit[6] = "1";
  BeamForm.Edit[1] = "5";
  FanForm.Edit[1] = "5";
  FanForm.Edit[2] = "30";

  for (int i = 1; i <= 4; ++i) TextForm.Edit[i] = "Edit1";
  TextForm.Edit[5] = "0";
  TextForm.Label7Font = platform::TFont{"MS Sans Serif", 10, platform::clWhite};
  TextForm.FontDialog1Font = platform::TFont{"MS Sans Serif", 8, platform::clWhite};

  SyForm.Edit[1] = "Edit1";
  SyForm.Edit[2] = "Edit1";
  SyForm.Memo1Lines = {"Memo1"};
}

}  // namespace dialogs
