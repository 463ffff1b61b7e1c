// The window tests' way into the main window: the state behind it (the
// workbench, the dialogs' form models, the surface's canvas, the last address
// handed to the desktop) and keeping the desktop out of a test run.
#pragma once

#include <QUrl>
#include <string>

#include "app/desktop_habits.h"
#include "app/main_window.h"

namespace app {

struct MainWindowProbe {
  static scene::Workbench& Workbench(MainWindow& w) { return w.wb; }
  static dialogs::Forms& Forms(MainWindow& w) { return w.forms; }
  static const SurfaceCanvas& Canvas(const MainWindow& w) { return w.canvas; }
  static SurfaceCanvas& Canvas(MainWindow& w) { return w.canvas; }
  static std::string& LastOpenedUrl(MainWindow& w) { return w.lastOpenedUrl; }
  static const scene::Workbench& Workbench(const MainWindow& w) { return w.wb; }
  /// Links and help pages are kept (LastOpenedUrl) and opened nowhere.
  static void KeepDesktopOut(MainWindow& w) {
    w.desktopLinks_ = false;
    w.Habits().openOnDesktop = [](const QUrl&) { return true; };
  }
};

// Found by argument-dependent lookup: WorkbenchOf(form).scene.
inline scene::Workbench& WorkbenchOf(MainWindow& w) {
  return MainWindowProbe::Workbench(w);
}
inline dialogs::Forms& FormsOf(MainWindow& w) {
  return MainWindowProbe::Forms(w);
}
inline SurfaceCanvas& CanvasOf(MainWindow& w) {
  return MainWindowProbe::Canvas(w);
}
inline const scene::Workbench& WorkbenchOf(const MainWindow& w) {
  return MainWindowProbe::Workbench(w);
}
inline const SurfaceCanvas& CanvasOf(const MainWindow& w) {
  return MainWindowProbe::Canvas(w);
}
inline std::string& LastOpenedUrlOf(MainWindow& w) {
  return MainWindowProbe::LastOpenedUrl(w);
}
inline void KeepDesktopOut(MainWindow& w) {
  MainWindowProbe::KeepDesktopOut(w);
}

}  // namespace app
