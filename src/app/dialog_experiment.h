// The experiment dialog: the origin, the slow-run delay and the introduction.
#pragma once

#include "app/dialog_common.h"
#include "dialogs/forms.h"

class QPlainTextEdit;

namespace app {

class ExperimentFormDialog : public PropertyDialog {
 public:
  ExperimentFormDialog(QWidget* parent, platform::Shell& shell);

  /// As InstrumentFormDialog::ShowModal, for the experiment's model.
  void ShowModal(dialogs::TSyForm& form);

  void Load(const dialogs::TSyForm& form);
  void Store(dialogs::TSyForm& form) const;

 protected:
  std::string OkPressed(int& focus) override;
  QLineEdit* EditBox(int n) const override;

 private:
  QLineEdit* edit1_ = nullptr;
  QLineEdit* edit2_ = nullptr;
  QScrollBar* scrollBar1_ = nullptr;
  QPlainTextEdit* memo1_ = nullptr;
  dialogs::TSyForm* form_ = nullptr;
};

}  // namespace app
