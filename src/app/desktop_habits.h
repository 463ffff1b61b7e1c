// The main window's desktop habits: it remembers its settings between runs
// (settings.h), keeps File > Open Recent, opens a project file dropped on it,
// shows the help page in a window of its own where the desktop has no browser,
// and keeps a recovery copy of unsaved work (crash_recovery.h). The window's
// file commands tell it when the experiment was opened, saved or renewed.
#pragma once

#include <QObject>
#include <QString>
#include <QUrl>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "project/recent_files.h"

class QMenu;
class QMimeData;

namespace app {

class CrashRecovery;
class HelpWindow;
class Settings;
class MainWindow;

/// The project a drop would open: exactly one local, existing file with the
/// suffix .lmx (in any case), as an absolute path.
std::optional<QString> DroppedProject(const QMimeData* data);

class DesktopHabits : public QObject {
 public:
  /// Settings from the file at settingsPath, recovery files in recoveryFolder.
  DesktopHabits(MainWindow& form, const QString& settingsPath, const QString& recoveryFolder);
  ~DesktopHabits() override;

  Settings& AppSettings() const { return *settings_; }
  CrashRecovery& Recovery() const { return *recovery_; }

  /// The remembered size and tool bar layout; false when none is kept, and
  /// the window then opens as it does the first time.
  bool RestoreWindow();
  /// The window closes: its size and layout are kept, the recovery file goes.
  void WindowClosing();

  /// The file commands' news. Each of them means the experiment is its
  /// file's now; Opened and Saved also put the file at the top of the list.
  void Opened();
  void Saved();
  /// After New (which may have been cancelled at its save prompt).
  void Renewed();
  /// Before a Run: an unsaved experiment is copied to the recovery file.
  void BeforeRun();

  /// Open Recent: the list, opening one entry, and Clear List.
  const project::RecentFiles& Recent() const { return recent_; }
  QMenu* RecentMenu() const { return recentMenu_; }
  void OpenRecent(const std::string& path);
  void ClearRecent();

  /// Opens a dropped project file after the save prompt.
  void OpenDropped(const QString& path);

  /// The folder the file dialogs open in: the last one chosen, if it still
  /// exists, else fallback.
  QString DialogFolder(const QString& fallback) const;
  /// A file was chosen in a file dialog.
  void NoteChosenFile(const std::string& path);

  /// Hands the help page to the desktop, or shows it in the help window when
  /// the desktop cannot open it.
  void OpenHelp(const QString& page);
  HelpWindow* Help() const { return helpWindow_; }
  /// How a page reaches the desktop; true when something opened it.
  /// Replaceable for tests.
  std::function<bool(const QUrl&)> openOnDesktop;

 protected:
  /// Drops onto the window.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildRecentMenu();
  void FillRecentMenu();
  /// Takes in what another running program may have added, then changes the
  /// list and keeps it.
  template <class Change>
  void UpdateRecent(Change change);
  void Clean();

  MainWindow& form_;
  std::unique_ptr<Settings> settings_;
  std::unique_ptr<CrashRecovery> recovery_;
  project::RecentFiles recent_;
  QMenu* recentMenu_ = nullptr;
  HelpWindow* helpWindow_ = nullptr;
};

}  // namespace app
