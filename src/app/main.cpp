// Start-up: the headless command-line forms need no window; otherwise the
// application gets its title, the main window and its forms are created, and
// the event loop runs until the window closes.
#include <QApplication>
#include <QEvent>
#include <QMessageBox>
#include <QScreen>
#include <QTimer>
#include <cstring>
#include <exception>

#include "app/cli.h"
#include "app/crash_recovery.h"
#include "app/desktop_habits.h"
#include "app/icons.h"
#include "app/main_window.h"
#include "app/quit_after_first_paint.h"
#include "app/surface_widget.h"

namespace {

/// An error that escapes an event handler abandons that handler only: its
/// message is shown and the program goes on, instead of unwinding through the
/// event loop, which Qt does not allow.
class Application : public QApplication {
 public:
  using QApplication::QApplication;

  bool notify(QObject* receiver, QEvent* event) override {
    try {
      return QApplication::notify(receiver, event);
    } catch (const std::exception& e) {
      Report(e.what());
    } catch (...) {
      Report("Unknown error");
    }
    return false;
  }

 private:
  static void Report(const char* text) {
    QMessageBox::critical(QApplication::activeWindow(), "Lumivex", QString::fromUtf8(text));
  }
};

/// Takes `option` out of the command line; true when it was there.
bool TakeOption(int& argc, char** argv, const char* option) {
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], option) != 0) continue;
    for (int j = i; j + 1 <= argc; ++j) argv[j] = argv[j + 1];
    --argc;
    return true;
  }
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  // For timing the start-up (bench/startup_bench.cpp): the window quits once
  // its first frame has been painted, and asks nothing.
  const bool timedStart = TakeOption(argc, argv, "--quit-after-first-paint");
  if (app::IsHeadlessCommand(argc, argv)) return app::RunHeadless(argc, argv);

  Application application(argc, argv);
  // Only the application name: a display name would be appended to every
  // window caption, and the caption is "Lumivex (Ver1.0)" alone.
  QApplication::setApplicationName("Lumivex");
  QGuiApplication::setDesktopFileName("lumivex");
  QApplication::setWindowIcon(app::ProgramIcon());
  try {
    app::MainWindow form1;
    // The zoom and the fit mode of the last run.
    form1.RestoreViewSettings();
    if (form1.Habits().RestoreWindow()) {
      form1.show();
    } else {
      // The window opens maximised; without a window manager (a bare X
      // server) maximising does nothing, so start at the screen's available size.
      if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        form1.resize(screen->availableSize());
      }
      form1.showMaximized();
    }
    // A restored experiment takes the place of a project named on the
    // command line. A start that is only timed asks nothing.
    const bool restored = !timedStart && form1.Habits().Recovery().OfferAtStartUp();
    // argv, from which QApplication has taken its own options, holds the
    // file name's bytes as the system gave them.
    if (!restored && argc > 1) form1.OpenAtStartUp(argv[1]);
    // For timing the start-up: quit once the first frame, the drawing surface
    // included, has been painted.
    if (timedStart) form1.Image1()->installEventFilter(new app::QuitAfterFirstPaint(&form1));
    return QApplication::exec();
  } catch (const std::exception& e) {
    QMessageBox::critical(nullptr, "Lumivex", QString::fromUtf8(e.what()));
    return 1;
  }
}
