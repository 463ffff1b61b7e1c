// The nine Qt dialog forms, each built at its first use and then kept with its
// contents; each shows a form model modally and writes the edits back.
#pragma once

#include <memory>

#include "dialogs/forms.h"

class QObject;
class QWidget;

namespace platform {
class Shell;
}

namespace app {

class QtDialogs {
 public:
  /// shell supplies the decimal separator and the message box for failed checks.
  QtDialogs(QWidget* parent, platform::Shell& shell);
  ~QtDialogs();

  void ShowModal(dialogs::InstrumentForm& form);
  void ShowModal(dialogs::RemarkForm& form);
  void ShowModal(dialogs::ExperimentForm& form);

  /// The Qt dialog that shows a form (for tests that drive the widgets),
  /// built now if it has not been needed yet.
  QWidget* DialogFor(dialogs::InstrumentDialog which) const;
  QWidget* TextDialog() const;
  QWidget* ExperimentDialog() const;

  /// Whether object is one of the dialogs built so far; builds none.
  bool IsDialog(const QObject* object) const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace app
