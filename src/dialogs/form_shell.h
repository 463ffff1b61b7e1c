// The window's services plus showing a dialog's form model modally.
#pragma once

#include "dialogs/forms.h"
#include "platform/shell.h"

namespace dialogs {

class FormShell : public platform::Shell {
 public:
  /// Shows the dialog of form.Which modally. The dialog runs PrepareToShow, lets the
  /// user edit, runs its Ok checks, and on return form holds the user's texts,
  /// colour and slider positions, with Accepted set as the user left it.
  virtual void ShowModal(InstrumentForm& form) = 0;
  virtual void ShowModal(RemarkForm& form) = 0;
  virtual void ShowModal(ExperimentForm& form) = 0;
};

}  // namespace dialogs
