// One QApplication for all tests of an executable, on the offscreen platform
// unless the environment names another (CTest also lists the tests by running
// the executable, without the tests' environment). The desktop's configuration
// and data folders point into a scratch folder of the executable's own, emptied
// before every test, so that the window's settings and recovery files neither
// touch the user's nor carry over from one test to the next.
#include <gtest/gtest.h>

#include <QApplication>
#include <QByteArray>
#include <QDir>
#include <QSettings>
#include <QTemporaryDir>

namespace {

class FreshDesktopFolders : public ::testing::EmptyTestEventListener {
 public:
  explicit FreshDesktopFolders(QString root) : root_(std::move(root)) {}
  void OnTestStart(const ::testing::TestInfo&) override {
    for (const char* sub : {"config", "data"}) {
      QDir(root_ + "/" + sub).removeRecursively();
      QDir().mkpath(root_ + "/" + sub);
    }
  }

 private:
  QString root_;
};

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QTemporaryDir desktop(QDir::tempPath() + "/lumivex_desktop_XXXXXX");
  qputenv("XDG_CONFIG_HOME", (desktop.path() + "/config").toUtf8());
  qputenv("XDG_DATA_HOME", (desktop.path() + "/data").toUtf8());
  QApplication app(argc, argv);
  QApplication::setApplicationName("Lumivex");
  const QTemporaryDir settings;
  if (!settings.isValid()) return 1;
  for (const QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat}) {
    QSettings::setPath(format, QSettings::UserScope, settings.path());
  }
  ::testing::InitGoogleTest(&argc, argv);
  ::testing::UnitTest::GetInstance()->listeners().Append(new FreshDesktopFolders(desktop.path()));
  return RUN_ALL_TESTS();
}
