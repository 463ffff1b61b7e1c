// The remark dialog's font dialog: Qt's font chooser with a colour box below
// it, since a remark's font carries its colour and Qt's chooser has none. It
// offers the sixteen basic colours, plus the current one when it is another.
#pragma once

#include <QDialog>

#include "platform/canvas.h"

class QComboBox;
class QFontDialog;

namespace app {

class FontColorDialog : public QDialog {
 public:
  explicit FontColorDialog(QWidget* parent);

  /// The font the dialog shows when it opens.
  void SetChosenFont(const platform::TFont& font);
  /// Face, size, styles and colour as the user left them.
  platform::TFont ChosenFont() const;

  QFontDialog* Chooser() const { return chooser_; }
  QComboBox* ColorBox() const { return colorBox_; }

 private:
  void SelectColor(platform::TColor color);

  QFontDialog* chooser_ = nullptr;
  QComboBox* colorBox_ = nullptr;
};

}  // namespace app
