// The property dialogs' shared base and conversions; see dialog_common.h.
#include "app/dialog_common.h"

#include "app/qt_canvas.h"

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>

#include "platform/shell.h"

#include <algorithm>

namespace app {

namespace {

constexpr int kButtonWidth = 75;
constexpr int kButtonHeight = 25;
constexpr int kMargin = 8;
constexpr int kEditHeight = 21;

QPushButton* AddButton(QDialog* parent, const QString& name, const QString& text) {
  auto* b = new QPushButton(text, parent);
  b->setObjectName(name);
  // Neither button is a default button: Enter must not press them.
  b->setAutoDefault(false);
  b->setDefault(false);
  return b;
}

}  // namespace

QColor ToQColor(platform::TColor color) {
  return QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
}

platform::TColor FromQColor(const QColor& color) {
  return platform::RGB(color.red(), color.green(), color.blue());
}

QFont ToQFont(const platform::TFont& font) {
  QFont f(QString::fromStdString(font.Name));
  f.setPointSize(DrawnPointSize(font.Size));
  f.setBold(font.Bold);
  f.setItalic(font.Italic);
  f.setUnderline(font.Underline);
  f.setStrikeOut(font.StrikeOut);
  return f;
}

platform::TFont FromQFont(const QFont& font, platform::TColor color) {
  platform::TFont f;
  f.Name = font.family().toStdString();
  f.Size = font.pointSize();
  f.Color = color;
  f.Bold = font.bold();
  f.Italic = font.italic();
  f.Underline = font.underline();
  f.StrikeOut = font.strikeOut();
  return f;
}

int ExecWithFocus(QDialog& dialog) {
  QPointer<QWidget> back = QApplication::activeModalWidget();
  if (!back && dialog.parentWidget()) back = dialog.parentWidget()->window();
  // Once the modal loop runs, the dialog is shown and may ask for the focus.
  QTimer::singleShot(0, &dialog, [d = &dialog] {
    if (!d->isVisible()) return;
    d->raise();
    d->activateWindow();
  });
  const int result = dialog.exec();
  if (back && back->isVisible()) back->activateWindow();
  return result;
}

void ClickLabel::mouseReleaseEvent(QMouseEvent* e) {
  QLabel::mouseReleaseEvent(e);
  if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()) && onClick) {
    onClick();
  }
}

void SetTextColor(QLabel* label, platform::TColor color) {
  QPalette p = label->palette();
  p.setColor(QPalette::WindowText, ToQColor(color));
  label->setPalette(p);
}

PropertyDialog::PropertyDialog(QWidget* parent, platform::Shell& shell, const QString& name,
                               int width, int height, bool resizable)
    : QDialog(parent), shell_(shell) {
  setObjectName(name);
  setModal(true);
  QFont windowFont("MS Sans Serif");
  windowFont.setPixelSize(11);
  setFont(windowFont);
  textFont_ = QFont("MS Sans Serif");
  textFont_.setPixelSize(13);
  resizable_ = resizable;
  if (resizable) {
    resize(width, height);
  } else {
    setFixedSize(width, height);
  }

  button2_ = AddButton(this, "Button2", "&Cancel");
  button2_->setGeometry(kMargin, height - kButtonHeight - kMargin, kButtonWidth, kButtonHeight);
  button1_ = AddButton(this, "Button1", "&Ok");
  button1_->setGeometry(width - kButtonWidth - kMargin, height - kButtonHeight - kMargin,
                        kButtonWidth, kButtonHeight);
  connect(button1_, &QPushButton::clicked, this, [this] { AcceptIfChecked(); });
  // Cancel and the close box both end the dialog without accepting.
  connect(button2_, &QPushButton::clicked, this, &QDialog::reject);
}

void PropertyDialog::SetClientWidth(int width) {
  if (resizable_) {
    setMinimumWidth(width);
    resize(std::max(this->width(), width), height());
  } else {
    setFixedSize(width, height());
  }
  button1_->move(width - kButtonWidth - kMargin, button1_->y());
}

int PropertyDialog::GrowDown(int extra) {
  const int top = button1_->y();
  const int height = this->height() + extra;
  if (resizable_) {
    setMinimumHeight(height);
    resize(width(), height);
  } else {
    setFixedSize(width(), height);
  }
  for (QWidget* w : {static_cast<QWidget*>(button1_), static_cast<QWidget*>(button2_),
                     static_cast<QWidget*>(lockBox_)}) {
    if (w) w->move(w->x(), w->y() + extra);
  }
  return top;
}

void PropertyDialog::AddLockBox() {
  lockBox_ = new QCheckBox("Locked", this);
  lockBox_->setObjectName("CheckBox1");
  lockBox_->setFont(textFont_);
  lockBox_->adjustSize();
  lockBox_->move(button2_->x() + kButtonWidth + 2 * kMargin,
                 button2_->y() + (kButtonHeight - lockBox_->height()) / 2);
  lockBox_->hide();
}

void PropertyDialog::ShowLockBox(bool lockable, bool locked) {
  if (!lockBox_) return;
  lockBox_->setChecked(lockable && locked);
  lockBox_->setVisible(lockable);
}

bool PropertyDialog::LockTicked() const {
  return lockBox_ && !lockBox_->isHidden() && lockBox_->isChecked();
}

QLabel* PropertyDialog::AddLabel(const QString& name, const QString& text, int x, int y) {
  auto* label = new QLabel(text, this);
  label->setObjectName(name);
  label->setFont(textFont_);
  label->move(x, y);
  label->adjustSize();
  return label;
}

QLineEdit* PropertyDialog::AddEdit(const QString& name, int x, int y, int width) {
  auto* edit = new QLineEdit(this);
  edit->setObjectName(name);
  edit->setFont(textFont_);
  edit->setGeometry(x, y, width, kEditHeight);
  return edit;
}

QScrollBar* PropertyDialog::AddSlider(const QString& name, int x, int y, int width, int maximum) {
  auto* bar = new QScrollBar(Qt::Horizontal, this);
  bar->setObjectName(name);
  bar->setRange(0, maximum);
  bar->setPageStep(0);
  bar->setGeometry(x, y, width, 16);
  return bar;
}

void PropertyDialog::keyPressEvent(QKeyEvent* e) {
  switch (e->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
      e->accept();
      return;
    default:
      QDialog::keyPressEvent(e);
  }
}

void PropertyDialog::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  FocusBox(1);
}

void PropertyDialog::FocusBox(int n) {
  if (QLineEdit* edit = EditBox(n)) {
    edit->setFocus(Qt::OtherFocusReason);
    // All of it selected from the end back to the start, so that the cursor,
    // and with it the shown part of a long text, stays at its start.
    const int length = static_cast<int>(edit->text().size());
    edit->setSelection(length, -length);
  }
}

void PropertyDialog::AcceptIfChecked() {
  int focus = 0;
  const std::string message = StoreAndCheck(focus);
  if (message.empty()) {
    accept();
    return;
  }
  shell_.ShowMessage(message);
  // The offending text selected, so that typing replaces it.
  FocusBox(focus);
}

}  // namespace app
