// The start-up baseline: the least a Qt Widgets program does to show a main
// window. With LUMIVEX_QUIT_AFTER_SHOW set it quits as soon as the window has
// been shown, as the program does.
#include <QApplication>
#include <QMainWindow>
#include <QTimer>

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QMainWindow window;
  window.showMaximized();
  if (!qEnvironmentVariableIsEmpty("LUMIVEX_QUIT_AFTER_SHOW")) {
    QTimer::singleShot(0, &application, &QApplication::quit);
  }
  return QApplication::exec();
}
