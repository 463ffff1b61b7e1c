// The start-up's end for the benchmark: the program, and the baseline window
// it is compared with, quit after the first paint of one widget.
#pragma once

#include <QApplication>
#include <QEvent>
#include <QObject>
#include <QTimer>

namespace app {

/// Quits the application after the first paint of the widget it watches; the
/// quit is queued, so the frame being painted is finished and shown first.
class QuitAfterFirstPaint : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override {
    if (e->type() == QEvent::Paint && !queued_) {
      queued_ = true;
      QTimer::singleShot(0, qApp, &QApplication::quit);
    }
    return QObject::eventFilter(watched, e);
  }

 private:
  bool queued_ = false;
};

}  // namespace app
