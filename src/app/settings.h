// What the program remembers between runs: the window's size and the layout
// of its tool bars and docks, slow mode, the folder of the last Open or Save,
// the recent files, and the view's switches and numbers. They are kept in an
// INI file in the desktop's configuration folder. A missing, unreadable or
// damaged file, or a value of the wrong kind, gives the value's default; a
// file that cannot be written just is not updated. A name that leads to
// anything but a regular file (a named pipe, a device, a folder) is neither
// read nor written: the values start at their defaults and last for the run. Setting a value the
// file holds already changes nothing, so the file is written only when a value changes.
#pragma once

#include <QByteArray>
#include <QString>
#include <memory>
#include <string>
#include <vector>

class QSettings;
class QTemporaryDir;
class QVariant;

namespace app {

class Settings {
 public:
  /// Keys of the switches and numbers read through Flag and Number.
  static constexpr char kLiveRays[] = "view/liveRays";
  static constexpr char kZoom[] = "view/zoom";
  static constexpr char kFitMode[] = "view/fitMode";
  static constexpr char kGrid[] = "view/grid";
  static constexpr char kSnap[] = "view/snap";
  static constexpr char kRayTableDock[] = "view/rayTableDock";
  /// Whether the Introduction dock shows an experiment's introduction.
  static constexpr char kIntroductionDock[] = "view/introductionDock";

  /// The settings kept in the INI file at path; by default the program's file
  /// in the desktop's configuration folder (DefaultPath).
  explicit Settings(const QString& path = DefaultPath());
  ~Settings();
  Settings(const Settings&) = delete;
  Settings& operator=(const Settings&) = delete;

  /// "lumivex.ini" in the program's folder of the desktop's configuration
  /// location (for example ~/.config/Lumivex/lumivex.ini).
  static QString DefaultPath();
  QString Path() const;

  QByteArray WindowGeometry() const;
  void SetWindowGeometry(const QByteArray& geometry);
  /// The layout of the tool bars and docks (QMainWindow::saveState).
  QByteArray WindowState() const;
  void SetWindowState(const QByteArray& state);

  /// "Slow to Run"; down unless the user switched it off.
  bool SlowMode() const;
  void SetSlowMode(bool on);

  /// The folder the Open and Save dialogs showed last; empty when none is kept.
  QString LastFolder() const;
  void SetLastFolder(const QString& folder);

  /// The recent files as stored, most recent first (not yet cleaned up: see
  /// project::RecentFiles).
  std::vector<std::string> RecentFiles() const;
  void SetRecentFiles(const std::vector<std::string>& paths);

  /// A switch: fallback unless the file holds "true" or "false" (or 1, 0).
  bool Flag(const char* key, bool fallback) const;
  void SetFlag(const char* key, bool on);
  /// A whole number within [min, max]: fallback unless the file holds one.
  int Number(const char* key, int fallback, int min, int max) const;
  void SetNumber(const char* key, int value);

  /// Writes what was set to the file now (setters do so on their own soon
  /// after, and at the latest when the object goes).
  void Sync();

 private:
  QString Text(const char* key) const;
  void Put(const char* key, const QVariant& value);

  QString path_;
  /// Holds the values of a run whose settings file is not a regular file.
  std::unique_ptr<QTemporaryDir> scratch_;
  std::unique_ptr<QSettings> store_;
};

}  // namespace app
