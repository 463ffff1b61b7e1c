#include "app/settings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QStandardPaths>
#include <QStringList>
#include <QTemporaryDir>

#include <sys/stat.h>

namespace app {

namespace {

constexpr char kGeometry[] = "window/geometry";
constexpr char kState[] = "window/state";
constexpr char kSlowMode[] = "run/slowMode";
constexpr char kLastFolder[] = "files/lastFolder";
constexpr char kRecent[] = "files/recent";

/// Whether the name leads to something other than a regular file: Qt would
/// open a named pipe and wait for a writer, read a device, or rename its new
/// file over either.
bool IsSpecialFile(const QString& path) {
  struct stat st {};
  return ::stat(QFile::encodeName(path).constData(), &st) == 0 && !S_ISREG(st.st_mode);
}

}  // namespace

Settings::Settings(const QString& path) : path_(path) {
  // What is not a regular file is never read or written: the settings start
  // at their defaults and live, for this run only, in a file of a private
  // scratch folder that goes with this object.
  QString file = path;
  if (IsSpecialFile(path)) {
    scratch_ = std::make_unique<QTemporaryDir>();
    file = scratch_->isValid() ? scratch_->filePath("lumivex.ini") : QString();
  }
  store_ = std::make_unique<QSettings>(file, QSettings::IniFormat);
  // Only the user's own file counts, never a system-wide one.
  store_->setFallbacksEnabled(false);
}

Settings::~Settings() = default;

QString Settings::DefaultPath() {
  QString folder = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
  if (folder.isEmpty())
    folder = QDir::homePath() + "/.config/" + QCoreApplication::applicationName();
  return folder + "/lumivex.ini";
}

QString Settings::Path() const {
  return path_;
}

QString Settings::Text(const char* key) const {
  const QVariant v = store_->value(key);
  // A value written as a list (a key repeated with commas) is no text.
  if (!v.isValid() || v.userType() == QMetaType::QStringList) return {};
  return v.toString();
}

void Settings::Put(const char* key, const QVariant& value) {
  // A value the file holds already is not set again: any change writes the
  // whole file anew (a lock file, a copy and two flushes to the disk), which
  // a close of the window with nothing changed would otherwise pay each time.
  if (store_->value(key) == value) return;
  store_->setValue(key, value);
}

QByteArray Settings::WindowGeometry() const {
  const QVariant v = store_->value(kGeometry);
  return v.userType() == QMetaType::QByteArray ? v.toByteArray() : QByteArray();
}
void Settings::SetWindowGeometry(const QByteArray& geometry) {
  Put(kGeometry, geometry);
}

QByteArray Settings::WindowState() const {
  const QVariant v = store_->value(kState);
  return v.userType() == QMetaType::QByteArray ? v.toByteArray() : QByteArray();
}
void Settings::SetWindowState(const QByteArray& state) {
  Put(kState, state);
}

bool Settings::SlowMode() const {
  return Flag(kSlowMode, true);
}
void Settings::SetSlowMode(bool on) {
  SetFlag(kSlowMode, on);
}

QString Settings::LastFolder() const {
  return Text(kLastFolder);
}
void Settings::SetLastFolder(const QString& folder) {
  Put(kLastFolder, folder);
}

std::vector<std::string> Settings::RecentFiles() const {
  const QVariant v = store_->value(kRecent);
  QStringList list;
  if (v.userType() == QMetaType::QStringList) {
    list = v.toStringList();
  } else if (v.userType() == QMetaType::QString) {
    list = {v.toString()};  // a list of one is read back as a plain text
  }
  std::vector<std::string> paths;
  for (const QString& p : list) paths.push_back(p.toStdString());
  return paths;
}
void Settings::SetRecentFiles(const std::vector<std::string>& paths) {
  QStringList list;
  for (const std::string& p : paths) list << QString::fromStdString(p);
  Put(kRecent, list);
}

bool Settings::Flag(const char* key, bool fallback) const {
  const QString t = Text(key).trimmed().toLower();
  if (t == "true" || t == "1") return true;
  if (t == "false" || t == "0") return false;
  return fallback;
}
void Settings::SetFlag(const char* key, bool on) {
  Put(key, on);
}

int Settings::Number(const char* key, int fallback, int min, int max) const {
  bool ok = false;
  const int n = Text(key).trimmed().toInt(&ok);
  return ok && n >= min && n <= max ? n : fallback;
}
void Settings::SetNumber(const char* key, int value) {
  Put(key, value);
}

void Settings::Sync() {
  store_->sync();
}

}  // namespace app
