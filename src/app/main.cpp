// Start-up: the headless command-line forms need no window; otherwise the
// application, the main window and its dialogs are created and the event loop
// runs until the window closes.
#include <QApplication>
#include <QMessageBox>
#include <cstdio>
#include <exception>

#include "app/cli.h"
#include "app/main_window.h"

int main(int argc, char** argv) {
  if (app::IsHeadlessCommand(argc, argv)) return app::RunHeadless(argc, argv);

  QApplication application(argc, argv);
  QApplication::setApplicationName("Lumivex");
  QApplication::setApplicationDisplayName("Lumivex");
  try {
    app::TForm1 form1;
    form1.showMaximized();
    const QStringList args = QApplication::arguments();
    if (args.size() > 1) form1.OpenAtStartUp(args.at(1).toStdString());
    return QApplication::exec();
  } catch (const std::exception& e) {
    QMessageBox::critical(nullptr, "Lumivex", e.what());
    return 1;
  }
}
