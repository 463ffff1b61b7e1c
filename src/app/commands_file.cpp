// The main window's file commands: thin handlers over the core routines of
// project/file_commands.h, followed by a refresh of the drawing surface.
#include <filesystem>

#include "app/desktop_habits.h"
#include "app/main_window.h"
#include "app/surface_widget.h"
#include "editor/light_groups.h"
#include "editor/live_rays.h"
#include "editor/measuring.h"
#include "project/file_commands.h"
#include "scene/scene.h"

namespace app {

// Before any command that may save: a save keeps the beams and fans whose
// lights other commands moved or renumbered, as the editor finds them again.
void MainWindow::NewProject() {
  editor::ResolveGroups(wb);
  project::New(wb, canvas, *this);
  // New went through exactly when the scene is empty and untitled (a
  // cancelled New leaves one worth saving): the table of the experiment it
  // replaced goes with it.
  if (wb.scene.FileName.empty() && scene::InstrumentCount(wb.scene) == 0) ClearTrace();
  editor::ClearMeasure(wb);
  UpdateUndoItems();
  habits_->Renewed();
  AfterChange(editor::LiveChange::New);
  image1_->update();
}

void MainWindow::OpenProject() {
  editor::ResolveGroups(wb);
  FinishOpen(project::Open(wb, canvas, *this), true);
}

void MainWindow::FinishOpen(bool opened, bool fromFile) {
  if (opened && fromFile) habits_->Opened();
  // The table belonged to the experiment the opened one replaced.
  if (opened) ClearTrace();
  editor::ClearMeasure(wb);
  UpdateUndoItems();
  AfterChange(editor::LiveChange::Open);
  image1_->update();
}

void MainWindow::SaveProject() {
  editor::ResolveGroups(wb);
  if (project::Save(wb, *this)) habits_->Saved();
  UpdateTitle();
}

void MainWindow::SaveProjectAs() {
  editor::ResolveGroups(wb);
  if (project::SaveAs(wb, *this)) habits_->Saved();
  UpdateTitle();
}

// Closing runs closeEvent, which asks CanClose.
void MainWindow::Exit() {
  close();
}

void MainWindow::OpenAtStartUp(const std::string& path) {
  // As with the open dialog, the file's folder becomes the current directory;
  // the name is made absolute first so that it stays valid afterwards. The
  // name's bytes go to the system as they are: a name that is not valid UTF-8
  // ("caf\xe9.lmx") has no QString that means it.
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::path absolute = fs::absolute(fs::path(path), ec).lexically_normal();
  if (!ec) fs::current_path(absolute.parent_path(), ec);
  editor::ResolveGroups(wb);
  FinishOpen(project::OpenPath(wb, canvas, *this, absolute.empty() ? path : absolute.string()),
             true);
}

bool MainWindow::CanClose() {
  editor::ResolveGroups(wb);
  return project::CanQuit(wb, *this);
}

}  // namespace app
