#include "app/crash_recovery.h"

#include <QDateTime>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QStandardPaths>

#include "app/main_window.h"
#include "app/recovery_box.h"
#include "app/surface_widget.h"
#include "editor/light_groups.h"
#include "platform/message_text.h"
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
    editor::ResolveGroups(form_.wb);
    writer_.Write(form_.wb.scene, project::NowSeconds(), form_.wb.groups);
  } else {
    writer_.Remove();
  }
}

void CrashRecovery::Stop() {
  timer_.stop();
  writer_.Remove();
}

bool CrashRecovery::OfferAtStartUp() {
  // Each file found is claimed by this program until its row is dealt with
  // or the box closes, so a second program started meanwhile does not offer it.
  std::vector<project::OrphanedRecovery> found =
      project::FindOrphanedRecoveries(folder_.toStdString());
  if (found.empty()) return false;
  std::vector<RecoveryBox::Row> rows;
  for (const project::OrphanedRecovery& f : found) {
    const QString path = QString::fromStdString(platform::EscapeControlCharacters(f.Path));
    const QString name = QString::fromStdString(platform::EscapeControlCharacters(f.Info.FileName));
    RecoveryBox::Row row;
    row.time = WrittenAt(f.Info);
    if (!f.Readable) {
      row.name = QString("cannot be restored: %1").arg(QString::fromStdString(f.Problem));
      row.restorable = false;
    } else {
      row.name = name.isEmpty() ? QString("The experiment had not been saved yet.") : name;
    }
    row.tip = (name.isEmpty() ? QString() : QString("Its project file: %1\n").arg(name)) +
              QString("Recovery file: %1").arg(path);
    rows.push_back(row);
  }
  const QString question =
      found.size() == 1
          ? QString("Restore the unsaved experiment from %1?").arg(WrittenAt(found[0].Info))
          : QString("Restore one of the %1 unsaved experiments?").arg(found.size());
  RecoveryBox::Actions actions;
  actions.restore = [&](int i) { return Restore(found[static_cast<size_t>(i)]); };
  actions.discard = [&](int i) {
    project::DiscardRecovery(found[static_cast<size_t>(i)].Path);
    found[static_cast<size_t>(i)].Claim.Release();
  };
  actions.later = [&](int i) { found[static_cast<size_t>(i)].Claim.Release(); };
  RecoveryBox box(&form_, question, rows, actions);
  box.exec();
  return box.Restored();
}

bool CrashRecovery::Restore(project::OrphanedRecovery& found) {
  const project::ReadResult read = project::RestoreRecovery(form_.wb, form_.canvas, found);
  form_.FinishOpen(read.Ok, false);
  if (!read.Ok) {
    ReportUnreadable(found, QString::fromStdString(read.Message));
    found.Claim.Release();
    return false;
  }
  // The restored experiment is in no file (the core marked it unsaved):
  // this program's own recovery file takes it over before the old one goes.
  Checkpoint();
  if (writer_.Written()) project::DiscardRecovery(found.Path);
  found.Claim.Release();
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
