// Undo and Redo from the Edit menu, their keys and their tool buttons, and
// the items' texts and enabled state, which follow the history.
#include <QAction>
#include <QToolButton>

#include "app/main_window.h"
#include "app/surface_widget.h"
#include "editor/undo_commands.h"

namespace app {

void MainWindow::UndoClick() {
  editor::Undo(wb, canvas);
  UpdateUndoItems();
  image1_->update();
}

void MainWindow::RedoClick() {
  editor::Redo(wb, canvas);
  UpdateUndoItems();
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
}

}  // namespace app
