// The seven instrument property dialogs (light, quadrate, triangle, plane
// mirror, lens, line, spherical mirror): one class laid out per form from a
// table, showing a InstrumentForm and writing the user's edits back into it.
#pragma once

#include <QRect>
#include <array>
#include <utility>
#include <vector>

#include "app/dialog_common.h"
#include "dialogs/forms.h"

class QColorDialog;
class QComboBox;

namespace app {

/// The height of the row under the boxes where a medium's dialog chooses its
/// material and a source's its colour mode.
inline constexpr int kChooserRowHeight = 30;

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
  /// Places the boxes `boxWidth` wide, each caption and box to the right of
  /// a widened box moved along, and the colour block and the dialog's width
  /// (never below the form's own) after them.
  void LayOut(int boxWidth);
  /// The width of a box that shows the shortest decimal of every value the
  /// boxes can hold on the surface in `frame`, and at least kBoxCharacters.
  int BoxWidth(const dialogs::CoordinateFrame& frame) const;
  void ShowLabelColor(platform::TColor color);
  void SetSliders(const dialogs::InstrumentForm& form);
  /// The spherical mirror's "focal length:" box follows its radius box, the
  /// thick lens's its radii, index and thickness.
  void UpdateFocalLengthBox();
  /// The thick lens's starting shape chosen in ComboBox2 (entry 0 keeps the
  /// boxes as they are).
  void ChooseLensShape(int entry);
  /// The thick lens's starting shapes under the other boxes.
  void BuildShapeChooser(const QString& captionName);
  /// The angle box and the point boxes follow each other as the user types:
  /// `edited` is the box that was edited.
  void FollowDirection(int edited);
  /// The materials chooser names the material of the index box, or none.
  void ShowPresetOfIndex();
  void SliderMoved();
  void ChooseColor();
  /// The material or colour mode row under the boxes, where the form has it.
  void BuildChooserRow();
  /// The n_d and V_d of the chosen material, or the colour of the chosen
  /// wavelength in the colour block (its sliders off while it is not RGB).
  void ShowMaterialSummary();
  void ShowColorMode();

  dialogs::InstrumentDialog which_;
  /// Edit1..Edit9 where the form has them
  std::array<QLineEdit*, dialogs::kBoxCount + 1> edits_{};
  std::array<QLabel*, dialogs::kBoxCount + 1> captions_{};  ///< each box's caption label
  QComboBox* shapes_ = nullptr;   ///< ComboBox2, the thick lens's starting shapes
  QComboBox* presets_ = nullptr;  ///< ComboBox1, the materials, where the form has it
  QLabel* presetsCaption_ = nullptr;
  QComboBox* materials_ = nullptr;      ///< ComboBox2: a medium's material
  QComboBox* colorModes_ = nullptr;     ///< ComboBox3: a source's colour mode
  QComboBox* polarizations_ = nullptr;  ///< a source's polarisation (ComboBox4)
  QLineEdit* chooserText_ = nullptr;    ///< Edit10 (coefficients) or Edit11 (wavelengths)
  QLabel* materialSummary_ = nullptr;   ///< MaterialSummary1: n_d and V_d
  int chooserRowRight_ = 0;             ///< the width the chooser row needs
  int boxWidth_ = 0;                    ///< as LayOut placed them
  dialogs::CoordinateFrame frame_;      ///< the frame of the boxes as loaded
  /// The second point's boxes as loaded or last typed: each typed direction
  /// turns this point, so that the length does not drift key by key.
  std::array<QString, 2> turnFrom_;
  /// The colour block's widgets and their places at the form's own width.
  std::vector<std::pair<QWidget*, QRect>> colorBlock_;
  QLabel* label5_ = nullptr;
  QLabel* swatch_ = nullptr;              ///< Label5Swatch, filled with the colour
  std::array<QScrollBar*, 4> sliders_{};  ///< ScrollBar1..3: red, green, blue
  QColorDialog* colorDialog1_ = nullptr;  ///< built at the first click on Label5
  platform::TColor label5Color_ = platform::clWhite;
};

}  // namespace app
