// The remark dialog: the corner, the text, and the sample label that shows the
// remark's font and colour and opens the font dialog when clicked.
#pragma once

#include <array>

#include "app/dialog_common.h"
#include "dialogs/forms.h"

namespace app {

class FontColorDialog;

/// The sample's font and the font dialog's last font go back into the model
/// with the edit texts.
class RemarkFormDialog : public FormDialog<dialogs::RemarkForm, dialogs::CheckRemarkForm> {
 public:
  RemarkFormDialog(QWidget* parent, platform::Shell& shell);

  void Load(const dialogs::RemarkForm& form) override;
  void Store(dialogs::RemarkForm& form) const override;

  /// The font dialog, built at its first use and then kept.
  FontColorDialog* FontDialog1();

 protected:
  QLineEdit* EditBox(int n) const override;

 private:
  void ShowSampleFont(const platform::TFont& font);
  void ChooseFont();

  std::array<QLineEdit*, 6> edits_{};
  QLabel* label7_ = nullptr;
  FontColorDialog* fontDialog1_ = nullptr;
  platform::TFont label7Font_;
  platform::TFont fontDialog1Font_;  ///< what the font dialog returned last
};

}  // namespace app
