// The main window's file commands: thin handlers over the core routines of
// project/file_commands.h, followed by a refresh of the drawing surface.
#include <QDir>
#include <QFileInfo>

#include "app/desktop_habits.h"
#include "app/main_window.h"
#include "app/surface_widget.h"
#include "project/file_commands.h"

namespace app {

void TForm1::SpeedButton7Click() {
  project::New(wb, canvas, *this);
  habits_->Renewed();
  image1_->update();
}

void TForm1::O2Click() {
  if (project::Open(wb, canvas, *this)) habits_->Opened();
  image1_->update();
}

void TForm1::S1Click() {
  if (project::Save(wb, *this)) habits_->Saved();
}

void TForm1::A1Click() {
  if (project::SaveAs(wb, *this)) habits_->Saved();
}

// Closing runs closeEvent, which asks CanClose.
void TForm1::E1Click() {
  close();
}

void TForm1::OpenAtStartUp(const std::string& path) {
  // As with the open dialog, the file's folder becomes the current directory;
  // the name is made absolute first so that it stays valid afterwards.
  const QFileInfo info(QString::fromStdString(path));
  const QString absolute = info.absoluteFilePath();
  QDir::setCurrent(info.absolutePath());
  if (project::OpenPath(wb, canvas, *this, absolute.toStdString())) habits_->Opened();
  image1_->update();
}

bool TForm1::CanClose() {
  return project::CanQuit(wb, *this);
}

}  // namespace app
