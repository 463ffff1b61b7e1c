#include "app/crash_recovery.h"

#include <QDateTime>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QStandardPaths>

#include "app/main_window.h"
#include "app/surface_widget.h"
#include "platform/process.h"
#include "project/file_commands.h"

namespace app {

namespace {

QString WrittenAt(const project::RecoveryInfo& info) {
  const QDateTime when = QDateTime::fromSecsSinceEpoch(info.Time);
  const QLocale locale;
  return locale.toString(when.date(), QLocale::LongFormat) + " " +
         locale.toString(when.time(), QLocale::ShortFormat);
}

}  // namespace

CrashRecovery::CrashRecovery(MainWindow& form, const QString& folder)
    : form_(form), folder_(folder), writer_(folder.toStdString(), platform::CurrentProcessId()) {
  timer_.setInterval(kIntervalMs);
  QObject::connect(&timer_, &QTimer::timeout, [this] { Checkpoint(); });
  timer_.start();
}

CrashRecovery::~CrashRecovery() {
  writer_.Remove();
}

QString CrashRecovery::DefaultFolder() {
  return QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation) + "/recovery";
}

bool CrashRecovery::Unsaved() const {
  return project::HasUnsavedChanges(form_.wb);
}

void CrashRecovery::MarkClean() {
  writer_.Remove();
}

void CrashRecovery::Checkpoint() {
  // A failed write is tried again at the next checkpoint; the experiment in
  // the window is not touched either way.
  if (Unsaved()) {
    writer_.Write(form_.wb.scene, project::NowSeconds());
  } else {
    writer_.Remove();
  }
}

void CrashRecovery::Stop() {
  timer_.stop();
  writer_.Remove();
}

bool CrashRecovery::OfferAtStartUp() {
  for (const project::OrphanedRecovery& found :
       project::FindOrphanedRecoveries(folder_.toStdString())) {
    if (Offer(found)) return true;
  }
  return false;
}

bool CrashRecovery::Offer(const project::OrphanedRecovery& found) {
  if (!found.Readable) {
    ReportUnreadable(found, QString::fromStdString(found.Problem));
    return false;
  }
  QMessageBox box(QMessageBox::Question, "?",
                  QString("Restore the unsaved experiment from %1?").arg(WrittenAt(found.Info)),
                  QMessageBox::NoButton, &form_);
  box.setObjectName("RecoveryBox");
  const QString name = QString::fromStdString(found.Info.FileName);
  box.setInformativeText(name.isEmpty() ? QString("The experiment had not been saved yet.")
                                        : QString("Its project file: %1").arg(name));
  QPushButton* restore = box.addButton("&Restore", QMessageBox::AcceptRole);
  QPushButton* discard = box.addButton("&Discard", QMessageBox::DestructiveRole);
  QPushButton* later = box.addButton("&Later", QMessageBox::RejectRole);
  restore->setObjectName("RestoreButton");
  discard->setObjectName("DiscardButton");
  later->setObjectName("LaterButton");
  box.setDefaultButton(restore);
  box.setEscapeButton(later);
  box.exec();
  if (box.clickedButton() == restore) return Restore(found);
  if (box.clickedButton() == discard) project::DiscardRecovery(found.Path);
  return false;
}

bool CrashRecovery::Restore(const project::OrphanedRecovery& found) {
  const project::ReadResult read = project::RestoreRecovery(form_.wb, form_.canvas, found);
  form_.Image1()->update();
  if (!read.Ok) {
    ReportUnreadable(found, QString::fromStdString(read.Message));
    return false;
  }
  // The restored experiment is in no file (the core marked it unsaved):
  // this program's own recovery file takes it over before the old one goes.
  Checkpoint();
  if (writer_.Written()) project::DiscardRecovery(found.Path);
  return true;
}

void CrashRecovery::ReportUnreadable(const project::OrphanedRecovery& found,
                                     const QString& problem) {
  QMessageBox box(QMessageBox::Warning, "?",
                  QString("The unsaved experiment from %1 cannot be restored: %2")
                      .arg(WrittenAt(found.Info), problem),
                  QMessageBox::NoButton, &form_);
  box.setObjectName("RecoveryBox");
  box.setInformativeText(QString("Recovery file: %1").arg(QString::fromStdString(found.Path)));
  QPushButton* discard = box.addButton("&Discard", QMessageBox::DestructiveRole);
  QPushButton* later = box.addButton("&Later", QMessageBox::RejectRole);
  discard->setObjectName("DiscardButton");
  later->setObjectName("LaterButton");
  box.setDefaultButton(later);
  box.setEscapeButton(later);
  box.exec();
  if (box.clickedButton() == discard) project::DiscardRecovery(found.Path);
}

}  // namespace app
