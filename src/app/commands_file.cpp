// The main window's file commands: thin handlers over the core routines of
// project/file_commands.h, followed by a refresh of the drawing surface.
#include <filesystem>

#include "app/main_window.h"
#include "app/surface_widget.h"
#include "editor/measuring.h"
#include "project/file_commands.h"

namespace app {

void TForm1::SpeedButton7Click() {
  project::New(wb, canvas, *this);
  editor::ClearMeasure(wb);
  UpdateUndoItems();
  image1_->update();
}

void TForm1::O2Click() {
  project::Open(wb, canvas, *this);
  editor::ClearMeasure(wb);
  UpdateUndoItems();
  image1_->update();
}

void TForm1::S1Click() {
  project::Save(wb, *this);
}

void TForm1::A1Click() {
  project::SaveAs(wb, *this);
}

// Closing runs closeEvent, which asks CanClose.
void TForm1::E1Click() {
  close();
}

void TForm1::OpenAtStartUp(const std::string& path) {
  // As with the open dialog, the file's folder becomes the current directory;
  // the name is made absolute first so that it stays valid afterwards. The
  // name's bytes go to the system as they are: a name that is not valid UTF-8
  // ("caf\xe9.lmx") has no QString that means it.
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::path absolute = fs::absolute(fs::path(path), ec).lexically_normal();
  if (!ec) fs::current_path(absolute.parent_path(), ec);
  project::OpenPath(wb, canvas, *this, absolute.empty() ? path : absolute.string());
  UpdateUndoItems();
  image1_->update();
}

bool TForm1::CanClose() {
  return project::CanQuit(wb, *this);
}

}  // namespace app
