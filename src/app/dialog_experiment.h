// The experiment dialog: the origin, the slow-run delay and the introduction.
#pragma once

#include <QString>
#include <string>
#include <vector>

#include "app/dialog_common.h"
#include "dialogs/forms.h"

class QPlainTextEdit;

namespace app {

class ExperimentFormDialog
    : public FormDialog<dialogs::ExperimentForm, dialogs::CheckExperimentForm> {
 public:
  ExperimentFormDialog(QWidget* parent, platform::Shell& shell);

  void Load(const dialogs::ExperimentForm& form) override;
  void Store(dialogs::ExperimentForm& form) const override;

 protected:
  QLineEdit* EditBox(int n) const override;

 private:
  QLineEdit* edit1_ = nullptr;
  QLineEdit* edit2_ = nullptr;
  QLineEdit* edit3_ = nullptr;  ///< the partial reflections' threshold, percent
  QScrollBar* scrollBar1_ = nullptr;
  QPlainTextEdit* memo1_ = nullptr;
  /// The lines Load put into the memo and the text they showed as: a memo of
  /// one empty line shows as an empty one, so an untouched memo hands back
  /// the lines it was given rather than what its text splits into.
  std::vector<std::string> shownLines_;
  QString shownText_;
};

}  // namespace app
