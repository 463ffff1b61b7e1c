// The remark dialog: the corner, the text, and the sample label that shows the
// remark's font and colour and opens the font dialog when clicked.
#pragma once

#include <array>

#include "app/dialog_common.h"
#include "dialogs/forms.h"

namespace app {

class FontColorDialog;

class RemarkFormDialog : public PropertyDialog {
 public:
  RemarkFormDialog(QWidget* parent, platform::Shell& shell);

  /// As InstrumentFormDialog::ShowModal, for the remark's model; the sample's
  /// font and the font dialog's last font go back into the model as well.
  void ShowModal(dialogs::RemarkForm& form);

  void Load(const dialogs::RemarkForm& form);
  void Store(dialogs::RemarkForm& form) const;

  /// The font dialog, built at its first use and then kept.
  FontColorDialog* FontDialog1();

 protected:
  std::string OkPressed(int& focus) override;
  QLineEdit* EditBox(int n) const override;

 private:
  void ShowSampleFont(const platform::TFont& font);
  void Label7Click();

  std::array<QLineEdit*, 6> edits_{};
  QLabel* label7_ = nullptr;
  FontColorDialog* fontDialog1_ = nullptr;
  platform::TFont label7Font_;
  platform::TFont fontDialog1Font_;  ///< what the font dialog returned last
  dialogs::RemarkForm* form_ = nullptr;
};

}  // namespace app
