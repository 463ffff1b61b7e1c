// What the nine property dialogs share: a fixed-layout modal QDialog whose Ok
// and Cancel buttons are not default buttons (Enter and Esc press nothing, the
// close box cancels), a clickable label, and the conversions between the core's
// colours and fonts and Qt's.
#pragma once

#include <QDialog>
#include <QLabel>
#include <functional>
#include <string>

#include "dialogs/form_checks.h"
#include "dialogs/forms.h"
#include "platform/canvas.h"
#include "platform/shell.h"

class QCheckBox;
class QLineEdit;
class QPushButton;
class QScrollBar;

namespace platform {
class Shell;
}

namespace app {

QColor ToQColor(platform::TColor color);
platform::TColor FromQColor(const QColor& color);

/// The Qt font of a stored font; a size below 1 point keeps Qt's default size.
QFont ToQFont(const platform::TFont& font);
/// Face, size in points and styles of a Qt font, with the colour given.
platform::TFont FromQFont(const QFont& font, platform::TColor color);

/// A label that reports left clicks.
class ClickLabel : public QLabel {
 public:
  ClickLabel(const QString& text, QWidget* parent) : QLabel(text, parent) {}
  std::function<void()> onClick;

 protected:
  void mouseReleaseEvent(QMouseEvent* e) override;
};

/// Sets the text colour of a label.
void SetTextColor(QLabel* label, platform::TColor color);

/// Runs `dialog` modally, asking for the keyboard focus once it is up, and
/// then activates again the window it came from: the dialog running
/// underneath, else the dialog's parent window. Without a window manager (a
/// bare X server) nobody else moves the focus, and typing would go nowhere.
int ExecWithFocus(QDialog& dialog);

/// Base of the property dialogs: controls placed at fixed client positions,
/// Button2 "&Cancel" bottom left and Button1 "&Ok" bottom right.
class PropertyDialog : public QDialog {
 public:
  /// name is the form's instance name; width and height its client size.
  PropertyDialog(QWidget* parent, platform::Shell& shell, const QString& name, int width,
                 int height, bool resizable);

  QPushButton* Button1() const { return button1_; }
  QPushButton* Button2() const { return button2_; }
  /// The "Locked" check box of an instrument's dialog, or null for a dialog
  /// without one.
  QCheckBox* LockBox() const { return lockBox_; }

 protected:
  /// Shows the dialog modally (ExecWithFocus).
  int RunModal() { return ExecWithFocus(*this); }
  /// Ok: copy the widgets to the model and run its checks; return the failed
  /// check's message and box, or an empty message after which the form closes.
  virtual std::string StoreAndCheck(int& focus) = 0;
  /// The edit box Edit<n>.
  virtual QLineEdit* EditBox(int n) const = 0;

  QLabel* AddLabel(const QString& name, const QString& text, int x, int y);
  QLineEdit* AddEdit(const QString& name, int x, int y, int width);
  QScrollBar* AddSlider(const QString& name, int x, int y, int width, int maximum);
  /// Makes the client area `width` wide (at least the form's own), keeping
  /// Button1 at the bottom right.
  void SetClientWidth(int width);
  /// Makes the client area `extra` pixels taller, the buttons moving down with
  /// its bottom; returns the top of the room made (where the buttons were).
  int GrowDown(int extra);
  /// Adds the "Locked" check box (CheckBox1) in the buttons' row, right of
  /// Cancel; hidden until ShowLockBox.
  void AddLockBox();
  /// Shows the check box, ticked as `locked`, when the model asks for it
  /// (Properties), hides it otherwise (a placement's dialog).
  void ShowLockBox(bool lockable, bool locked);
  /// Whether the check box is shown and ticked.
  bool LockTicked() const;

  /// Enter and Esc press nothing; Enter in a memo starts a new line there.
  void keyPressEvent(QKeyEvent* e) override;
  /// Every showing starts in the first box, Edit1, with its whole text
  /// selected, so that typing replaces it.
  void showEvent(QShowEvent* e) override;

  platform::Shell& shell_;
  QFont textFont_;  ///< the 13-pixel face of most labels and edits

 private:
  void AcceptIfChecked();
  void FocusBox(int n);

  QPushButton* button1_ = nullptr;
  QPushButton* button2_ = nullptr;
  QCheckBox* lockBox_ = nullptr;
  bool resizable_ = false;
};

/// A property dialog bound to its form model while it shows. ShowModal runs
/// PrepareToShow on the model, loads the widgets from it and lets the user
/// edit until Ok passes `Check` (Accepted true) or the dialog is cancelled or
/// closed (Accepted false); either way the model then holds what the widgets
/// hold. Ok stores the widgets into the model and runs `Check` on it.
template <class Form, dialogs::CheckResult (*Check)(Form&, char)>
class FormDialog : public PropertyDialog {
 public:
  using PropertyDialog::PropertyDialog;

  void ShowModal(Form& form) {
    form_ = &form;
    dialogs::PrepareToShow(form);
    Load(form);
    RunModal();
    Store(form);
    form_ = nullptr;
  }

  /// Model to widgets.
  virtual void Load(const Form& form) = 0;
  /// Widgets to model.
  virtual void Store(Form& form) const = 0;

 protected:
  std::string StoreAndCheck(int& focus) override {
    Form scratch = Scratch();
    Form& form = form_ ? *form_ : scratch;
    Store(form);
    const dialogs::CheckResult r = Check(form, shell_.DecimalSeparator());
    focus = r.focus;
    return r.message;
  }
  /// The model that Ok checks when the dialog was shown without one.
  virtual Form Scratch() const { return Form{}; }

  Form* form_ = nullptr;  ///< the model while shown
};

}  // namespace app
