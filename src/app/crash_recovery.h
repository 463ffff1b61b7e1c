// The window's side of crash recovery: every 30 seconds, and before each Run,
// an experiment with unsaved changes is copied to this program's recovery
// file; the file goes once the experiment is clean again and when the program
// ends in order. At start-up the files of programs that no longer run are
// offered back (project/recovery.h holds the files' format and rules).
#pragma once

#include <QString>
#include <QTimer>
#include <memory>

#include "project/recovery.h"

namespace app {

class MainWindow;

class CrashRecovery {
 public:
  static constexpr int kIntervalMs = 30 * 1000;

  /// Recovery files go to folder (by default DefaultFolder()).
  CrashRecovery(MainWindow& form, const QString& folder);
  /// The program ends in order: its recovery file goes.
  ~CrashRecovery();
  CrashRecovery(const CrashRecovery&) = delete;
  CrashRecovery& operator=(const CrashRecovery&) = delete;

  /// "recovery" in the desktop's application data folder
  /// (for example ~/.local/share/Lumivex/recovery).
  static QString DefaultFolder();
  QString Folder() const { return folder_; }

  /// Whether the experiment has changes its file does not hold (the undo
  /// history's clean point, as the save prompt asks), or is a restored one.
  bool Unsaved() const;
  /// The experiment is what its file holds (after Open, Save, New): the
  /// recovery file goes.
  void MarkClean();
  /// Writes the recovery file while there are unsaved changes, removes it
  /// otherwise. Runs on the timer and before each Run.
  void Checkpoint();
  /// The window closes: no more checkpoints, and the recovery file goes.
  void Stop();

  /// Offers every recovery file of a program that no longer runs, and that
  /// no other running program has claimed, in one box (RecoveryBox), newest
  /// first: a row each with Restore, Discard and Later, and Discard All. A
  /// project that fails the reader when it is restored is reported, then
  /// discarded or kept as the user says. True when an experiment was restored
  /// (the box closes then; the other files stay for the next start).
  bool OfferAtStartUp();

  const project::RecoveryWriter& Writer() const { return writer_; }
  const QTimer& Timer() const { return timer_; }

 private:
  bool Restore(project::OrphanedRecovery& found);
  void ReportUnreadable(const project::OrphanedRecovery& found, const QString& problem);

  MainWindow& form_;
  QString folder_;
  project::RecoveryWriter writer_;
  QTimer timer_;
};

}  // namespace app
