// Answers the modal windows a command opens, in order, from the test's own
// scope: each handler is given the modal window once it shows and says
// whether it dealt with it. A window that shows when no handler is left is
// counted and closed, so that a test also sees a question it did not expect.
#pragma once

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QTimer>
#include <deque>
#include <functional>

namespace testing_support {

class ModalAnswers {
 public:
  using Handler = std::function<bool(QWidget* modal)>;

  ModalAnswers() {
    timer_.setInterval(0);
    QObject::connect(&timer_, &QTimer::timeout, [this] { Poll(); });
    timer_.start();
  }

  void Then(Handler h) { handlers_.push_back(std::move(h)); }

  /// Clicks the message box button with this object name (or, when it has
  /// none, this caption) and keeps the box's text.
  void Click(const QString& button, QString* text = nullptr) {
    Then([button, text](QWidget* w) {
      auto* box = qobject_cast<QMessageBox*>(w);
      if (!box) return false;
      if (text) *text = box->text();
      for (QAbstractButton* b : box->buttons()) {
        if (b->objectName() == button || b->text() == button) {
          b->click();
          return true;
        }
      }
      ADD_FAILURE() << "no button " << button.toStdString() << " in " << box->text().toStdString();
      box->reject();
      return true;
    });
  }
  void Click(QMessageBox::StandardButton button, QString* text = nullptr) {
    Then([button, text](QWidget* w) {
      auto* box = qobject_cast<QMessageBox*>(w);
      if (!box || !box->button(button)) return false;
      if (text) *text = box->text();
      box->button(button)->click();
      return true;
    });
  }

  int Unexpected() const { return unexpected_; }
  bool AllAnswered() const { return handlers_.empty(); }

 private:
  void Poll() {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal || !modal->isVisible()) return;
    if (handlers_.empty()) {
      ++unexpected_;
      if (auto* d = qobject_cast<QDialog*>(modal)) d->reject();
      return;
    }
    if (handlers_.front()(modal)) handlers_.pop_front();
  }

  QTimer timer_;
  std::deque<Handler> handlers_;
  int unexpected_ = 0;
};

}  // namespace testing_support
