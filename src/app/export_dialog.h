// The options of an exported or printed picture: the PNG's scale, the palette,
// and for a PDF or a print the introduction and the ray table under the
// picture. Built at its first use and kept, so it shows the last choices.
#pragma once

#include <QDialog>

#include "render/palette.h"

class QCheckBox;
class QComboBox;
class QRadioButton;

namespace app {

/// What the picture is for; it decides which options apply.
enum class PictureUse { Png, Svg, Pdf, Print };

struct ExportChoices {
  int scale = 1;  ///< 1, 2 or 4
  render::Palette palette = render::Palette::Screen;
  bool introduction = false;
  bool rayTable = false;
};

class ExportDialog : public QDialog {
 public:
  explicit ExportDialog(QWidget* parent);

  /// Shows the choices for `use` modally and writes them back when the user
  /// accepts. The ray table can be chosen only while it is shown.
  bool Ask(PictureUse use, ExportChoices& choices, bool rayTableShown);

 private:
  QComboBox* scaleBox_ = nullptr;
  QRadioButton* screenButton_ = nullptr;
  QRadioButton* paperButton_ = nullptr;
  QCheckBox* introBox_ = nullptr;
  QCheckBox* tableBox_ = nullptr;
};

}  // namespace app
