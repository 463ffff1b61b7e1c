// The seven instrument property dialogs (light, quadrate, triangle, plane
// mirror, lens, line, spherical mirror): one class laid out per form from a
// table, showing a InstrumentForm and writing the user's edits back into it.
#pragma once

#include <array>

#include "app/dialog_common.h"
#include "dialogs/forms.h"

class QColorDialog;

namespace app {

class InstrumentFormDialog
    : public FormDialog<dialogs::InstrumentForm, dialogs::CheckInstrumentForm> {
 public:
  InstrumentFormDialog(QWidget* parent, platform::Shell& shell, dialogs::InstrumentDialog which);

  /// Model to widgets: caption, edit texts, the label's colour, slider positions.
  void Load(const dialogs::InstrumentForm& form) override;
  /// Widgets to model: edit texts, the label's colour, slider positions.
  void Store(dialogs::InstrumentForm& form) const override;

 protected:
  dialogs::InstrumentForm Scratch() const override;
  QLineEdit* EditBox(int n) const override;

 private:
  void BuildColorBlock(int x, bool active);
  void ShowLabelColor(platform::TColor color);
  void SetSliders(const dialogs::InstrumentForm& form);
  /// The spherical mirror's "focal length:" box follows its radius box.
  void UpdateFocalLengthBox();
  void SliderMoved();
  void ChooseColor();

  dialogs::InstrumentDialog which_;
  std::array<QLineEdit*, 8> edits_{};  ///< Edit1..Edit7 where the form has them
  QLabel* label5_ = nullptr;
  QLabel* swatch_ = nullptr;              ///< Label5Swatch, filled with the colour
  std::array<QScrollBar*, 4> sliders_{};  ///< ScrollBar1..3: red, green, blue
  QColorDialog* colorDialog1_ = nullptr;  ///< built at the first click on Label5
  platform::TColor label5Color_ = platform::clWhite;
};

}  // namespace app
