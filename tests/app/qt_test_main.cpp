// One QApplication for all tests of an executable, on the offscreen platform
// unless the environment names another (CTest also lists the tests by running
// the executable, without the tests' environment), with settings of its own.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTemporaryDir>

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // The settings a test writes (Grid, Snap to Grid) go to a folder of its own
  // run, never to the user's, and every run starts from the defaults.
  QTemporaryDir settings;
  qputenv("XDG_CONFIG_HOME", settings.path().toLocal8Bit());
  QApplication app(argc, argv);
  QApplication::setApplicationName("Lumivex");
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
