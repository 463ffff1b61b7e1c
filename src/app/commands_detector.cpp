// The Detector dock beside the surface: what the experiment's detectors
// counted in the latest run or live trace, one detector at a time, and the
// export of its bins as CSV. View > Detector shows it, as does a double
// click on a detector.
#include <QDockWidget>
#include <QFileDialog>
#include <QFileInfo>

#include "app/detector_dock.h"
#include "app/main_window.h"
#include "editor/live_rays.h"
#include "platform/file_io.h"

namespace app {

void MainWindow::BuildDetectorDock() {
  detectorDock_ = new QDockWidget("Detector", this);
  detectorDock_->setObjectName("DetectorDock");
  detectorPanel_ = new DetectorPanel(detectorDock_);
  detectorPanel_->onExport = [this] { ExportDetectorClick(); };
  detectorDock_->setWidget(detectorPanel_);
  addDockWidget(Qt::RightDockWidgetArea, detectorDock_);
  detectorDock_->hide();
  QAction* toggle = detectorDock_->toggleViewAction();
  toggle->setText("&Detector");
  toggle->setObjectName("Detector1");
  actions_["Detector1"] = toggle;
}

void MainWindow::ShowDetectors(std::vector<optics::DetectorReading> readings) {
  if (!detectorPanel_) return;
  // A lesson that hides the rays hides what they would measure too.
  if (wb.scene.HideRays) readings.clear();
  detectorPanel_->SetReadings(std::move(readings));
}

bool MainWindow::OpenDetectorDockOnDoubleClick() {
  const scene::Scene& s = wb.scene;
  if (s.Tool != scene::tlSelect || s.SelKind != scene::tlDetector || s.PlaceMode.IsDrawing() ||
      s.Detectors.Current < 0 || s.Detectors.Current >= s.Detectors.Count) {
    return false;
  }
  detectorDock_->show();
  detectorDock_->raise();
  detectorPanel_->Choose(s.Detectors.Current);
  return true;
}

void MainWindow::ExportDetectorClick() {
  const optics::DetectorReading* chosen = detectorPanel_ ? detectorPanel_->Chosen() : nullptr;
  if (!chosen) return;
  QFileDialog dialog(this, "Export Detector", fileDialogFolder_, "CSV (*.csv)");
  dialog.setObjectName("ExportDetectorDialog");
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setDefaultSuffix("csv");
  if (!wb.scene.FileName.empty()) {
    const QFileInfo project(QString::fromStdString(wb.scene.FileName));
    dialog.setDirectory(project.absolutePath());
    dialog.selectFile(project.completeBaseName() + "-detector" +
                      QString::number(chosen->Index + 1) + ".csv");
  }
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
  ExportDetector(dialog.selectedFiles().constFirst().toStdString());
}

bool MainWindow::ExportDetector(const std::string& path) {
  const optics::DetectorReading* chosen = detectorPanel_ ? detectorPanel_->Chosen() : nullptr;
  if (!chosen) return false;
  // The bins never take the place of the experiment's own file.
  if (!wb.scene.FileName.empty() && platform::IsSameFile(path, wb.scene.FileName)) {
    ShowMessage(kExportOverProjectMessage);
    return false;
  }
  const platform::FileResult written =
      platform::WriteWholeFileAtomically(path, optics::DetectorCsv({*chosen}));
  if (!written.Ok) ShowMessage(written.Error);
  return written.Ok;
}

}  // namespace app
