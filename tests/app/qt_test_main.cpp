// One QApplication for all tests of an executable, on the platform the test's
// environment names (offscreen under CTest).
#include <gtest/gtest.h>

#include <QApplication>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName("Lumivex");
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
