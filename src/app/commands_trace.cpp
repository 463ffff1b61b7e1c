// The run inspector in the window: the ray table's dock, the readouts of its
// selected row on the surface, stepping through the trace and exporting it.
// What is shown and drawn comes from editor::RayInspector; the window moves
// the table's selection and the scroll box along.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDockWidget>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontMetrics>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QScrollArea>
#include <algorithm>

#include "app/desktop_habits.h"
#include "app/main_window.h"
#include "app/ray_table.h"
#include "app/settings.h"
#include "app/surface_widget.h"
#include "editor/editing_keys.h"
#include "editor/live_rays.h"
#include "optics/ledger_text.h"
#include "platform/file_io.h"
#include "render/hit_readout.h"

namespace app {

namespace {

/// Room kept round a hit when the scroll box brings it into view.
constexpr int kHitMargin = 80;

/// Column widths from sample texts of each column's widest usual content.
void SizeColumns(QTableView* view) {
  const char* const samples[optics::kLedgerColumnCount] = {
      "light",           "step",      "total reflection", "converging lens 30",
      "-00000.00",       "-00000.00", "incidence",        "00.00",
      "n before",        "n after",   "00000.00",         "00000.00",
      "point source 30", "000.00",    "wavelength",       "0.0000",
      "1000:1000"};
  const QFontMetrics fm = view->fontMetrics();
  for (int c = 0; c < optics::kLedgerColumnCount; ++c) {
    view->setColumnWidth(c, fm.horizontalAdvance(QString(samples[c])) + 16);
  }
}

}  // namespace

void MainWindow::BuildRayTable() {
  rayDock_ = new QDockWidget("Ray Table", this);
  rayDock_->setObjectName("RayTableDock");
  addDockWidget(Qt::BottomDockWidgetArea, rayDock_);
  // The table itself is built when the dock is first shown: an item view
  // costs more to build than the rest of the window, and most lessons never
  // open it.
  connect(rayDock_, &QDockWidget::visibilityChanged, this, [this](bool visible) {
    if (!visible) return;
    EnsureRayTable();
    // Shown with Live Rays on, the table takes the live picture's trace at
    // once; the toggle's own signal comes before the dock is visible. A trace
    // of the scene as it stands is kept, with its selected row.
    if (!inspector_.Showable(wb)) FillRayTableFromLiveRays();
  });

  // The dock's own action keeps the menu check and the dock's close button in step.
  QAction* toggle = rayDock_->toggleViewAction();
  toggle->setText("Ray &Table");
  toggle->setObjectName("RayTable1");
  toggle->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_T));
  actions_["RayTable1"] = toggle;

  // Escape takes back one thing at a time: the readout's marks first, then
  // full screen, then what the editor has in progress and then its
  // selection. One action carries the key, so they never compete for it.
  auto* clear = new QAction(this);
  clear->setObjectName("ClearMarks1");
  clear->setShortcut(QKeySequence(Qt::Key_Escape));
  connect(clear, &QAction::triggered, this, [this] {
    if (inspector_.Marked()) {
      ClearReadout();
    } else if (isFullScreen()) {
      LeaveFullScreen();
    } else {
      editor::EscapeKey(wb, canvas, *this);
      AfterChange(editor::LiveChange::Properties);
      image1_->update();
    }
  });
  addAction(clear);
  actions_["ClearMarks1"] = clear;
}

RayTableView* MainWindow::EnsureRayTable() {
  if (rayTable_) return rayTable_;
  rayTable_ = new RayTableView(rayDock_);
  rayModel_ = new RayTableModel(inspector_.Rows(), rayTable_);
  rayTable_->setModel(rayModel_);
  SizeColumns(rayTable_);
  rayTable_->onCopy = [this] { CopyRayRows(); };
  connect(rayTable_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
          [this](const QModelIndex& current, const QModelIndex&) {
            RayRowSelected(current.isValid() ? current.row() : -1);
          });
  // A click on the row that is already current shows its marks again, after a
  // repaint has taken them away.
  connect(rayTable_, &QAbstractItemView::clicked, this,
          [this](const QModelIndex& index) { RayRowSelected(index.row()); });
  rayDock_->setWidget(rayTable_);
  // Stepping may have gone on before the table was built.
  SelectRayRow(inspector_.Marked());
  return rayTable_;
}

void MainWindow::ShowTrace(optics::RecordedRun run) {
  inspector_.Load(wb, std::move(run));
  ShowDetectors(optics::ReadDetectors(wb.scene, inspector_.Trace()));
  const bool was = syncingRayTable_;
  syncingRayTable_ = true;
  if (rayModel_) rayModel_->Reload(DecimalSeparator());
  syncingRayTable_ = was;
}

void MainWindow::ClearTrace() {
  inspector_.Clear();
  ShowDetectors({});
  const bool was = syncingRayTable_;
  syncingRayTable_ = true;
  if (rayModel_) rayModel_->Reload(DecimalSeparator());
  syncingRayTable_ = was;
}

void MainWindow::RayRowSelected(int row) {
  if (syncingRayTable_) return;
  const std::optional<size_t> marked =
      row >= 0 ? std::optional<size_t>(static_cast<size_t>(row)) : std::nullopt;
  if (!inspector_.Mark(wb, canvas, marked, DecimalSeparator())) return;
  NoteRaysDrawn(inspector_.Trace().PieceCount() > 0);
  if (marked) ScrollToHit(*marked);
  image1_->update();
}

void MainWindow::SelectRayRow(std::optional<size_t> row) {
  if (!rayTable_) return;  // a table never shown has no selection to keep
  const bool was = syncingRayTable_;
  syncingRayTable_ = true;
  QItemSelectionModel* selection = rayTable_->selectionModel();
  if (row && *row < inspector_.Rows().size()) {
    const QModelIndex index = rayModel_->index(static_cast<int>(*row), 0);
    selection->setCurrentIndex(index,
                               QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    rayTable_->scrollTo(index);
  } else {
    selection->clear();
  }
  syncingRayTable_ = was;
}

void MainWindow::ScrollToHit(size_t row) {
  if (row >= inspector_.Rows().size()) return;
  const optics::LedgerRow& r = inspector_.Rows()[row];
  int x, y;
  render::SurfacePixel(wb.scene, r.X, r.Y, x, y);
  scrollBox1_->ensureVisible(x, y, kHitMargin, kHitMargin);
}

void MainWindow::StepBackClick() {
  if (const auto row = inspector_.StepBack(wb, canvas, DecimalSeparator())) {
    NoteRaysDrawn(inspector_.Trace().PieceCount() > 0);
    SelectRayRow(row);
    ScrollToHit(*row);
    image1_->update();
  }
}

void MainWindow::StepForwardClick() {
  if (const auto row = inspector_.StepForward(wb, canvas, DecimalSeparator())) {
    NoteRaysDrawn(inspector_.Trace().PieceCount() > 0);
    SelectRayRow(row);
    ScrollToHit(*row);
    image1_->update();
  }
}

void MainWindow::ShowAllClick() {
  if (inspector_.ShowAll(wb, canvas, DecimalSeparator())) {
    NoteRaysDrawn(inspector_.Trace().PieceCount() > 0);
    image1_->update();
  }
}

void MainWindow::RestoreRayTable() {
  // Checked by hand too: the dock's own bookkeeping waits for the window to show.
  QAction* toggle = actions_["RayTable1"];
  const bool shown = habits_->AppSettings().Flag(Settings::kRayTableDock, false);
  if (shown) EnsureRayTable();
  rayDock_->setVisible(shown);
  toggle->setChecked(shown);
  connect(toggle, &QAction::toggled, this,
          [this](bool shown) { habits_->AppSettings().SetFlag(Settings::kRayTableDock, shown); });
}

void MainWindow::ClearReadout() {
  if (inspector_.Marked() && inspector_.Mark(wb, canvas, std::nullopt, DecimalSeparator())) {
    NoteRaysDrawn(inspector_.Trace().PieceCount() > 0);
    image1_->update();
  }
  SelectRayRow(std::nullopt);
}

bool MainWindow::PickRayRow(int x, int y) {
  if (!rayDock_->isVisible()) return false;
  const auto row = inspector_.RowAt(wb, x, y);
  if (!row) return false;
  EnsureRayTable();
  // Through the table, so that its selection and the marks agree.
  const QModelIndex index = rayModel_->index(static_cast<int>(*row), 0);
  rayTable_->selectionModel()->setCurrentIndex(
      index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  rayTable_->scrollTo(index);
  return true;
}

void MainWindow::CopyRayRows() {
  const QModelIndexList picked = rayTable_->selectionModel()->selectedRows();
  std::vector<int> order;
  for (const QModelIndex& i : picked) order.push_back(i.row());
  std::sort(order.begin(), order.end());
  std::vector<optics::LedgerRow> rows;
  for (int r : order) {
    if (r >= 0 && static_cast<size_t>(r) < inspector_.Rows().size()) {
      rows.push_back(inspector_.Rows()[static_cast<size_t>(r)]);
    }
  }
  if (rows.empty()) return;
  QApplication::clipboard()->setText(
      QString::fromStdString(optics::LedgerLines(rows, '\t', DecimalSeparator())));
}

void MainWindow::ExportRayTableClick() {
  QFileDialog dialog(this, "Export Ray Table", fileDialogFolder_, "CSV (*.csv)");
  dialog.setObjectName("ExportDialog1");
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setDefaultSuffix("csv");
  // The project's name and folder, when it has a file.
  if (!wb.scene.FileName.empty()) {
    const QFileInfo project(QString::fromStdString(wb.scene.FileName));
    dialog.setDirectory(project.absolutePath());
    dialog.selectFile(project.completeBaseName() + ".csv");
  }
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
  ExportRayTable(dialog.selectedFiles().constFirst().toStdString());
}

bool MainWindow::ExportRayTable(const std::string& path) {
  const platform::FileResult written =
      platform::WriteWholeFileAtomically(path, optics::LedgerCsv(inspector_.Rows()));
  if (!written.Ok) ShowMessage(written.Error);
  return written.Ok;
}

}  // namespace app
