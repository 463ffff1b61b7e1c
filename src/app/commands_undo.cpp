// Undo and Redo from the Edit menu, their keys and their tool buttons, and
// the items' texts and enabled state, which follow the history, as does the
// title's mark of unsaved changes.
#include <QAction>
#include <QFile>
#include <QToolButton>

#include "app/main_window.h"
#include "app/surface_widget.h"
#include "editor/live_rays.h"
#include "editor/undo_commands.h"
#include "project/file_commands.h"

namespace app {

void MainWindow::UndoClick() {
  editor::Undo(wb, canvas);
  UpdateUndoItems();
  AfterChange(editor::LiveChange::Undo);
  image1_->update();
}

void MainWindow::RedoClick() {
  editor::Redo(wb, canvas);
  UpdateUndoItems();
  AfterChange(editor::LiveChange::Redo);
  image1_->update();
}

void MainWindow::UpdateUndoItems() {
  const scene::UndoHistory& h = wb.history;
  Action("Undo1")->setText(QString::fromStdString(editor::UndoCaption(h)));
  Action("Redo1")->setText(QString::fromStdString(editor::RedoCaption(h)));
  Action("Undo1")->setEnabled(h.CanUndo());
  Action("Redo1")->setEnabled(h.CanRedo());
  Button("SpeedButton30")->setEnabled(h.CanUndo());
  Button("SpeedButton31")->setEnabled(h.CanRedo());
  // Every step the history takes may reach or leave the clean point, and
  // may change whether the rays are hidden.
  UpdateTitle();
  ShowHiddenRays();
}

void MainWindow::UpdateTitle() {
  setWindowTitle(QFile::decodeName(QByteArray::fromStdString(project::WindowTitle(wb))));
}

}  // namespace app
