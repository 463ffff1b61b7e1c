// The box that offers the recovery files left by programs that no longer run:
// one row each (the experiment's file name, elided in the middle when long,
// and the time of the copy) with Restore, Discard and Later, and Discard All.
// The box only shows the rows and reports the user's choices; what a choice
// does to the files and the experiment is CrashRecovery's.
#pragma once

#include <QDialog>
#include <QString>
#include <functional>
#include <vector>

class QLabel;
class QPushButton;

namespace app {

class RecoveryBox : public QDialog {
 public:
  /// The width in pixels a file name is elided to.
  static constexpr int kNameWidth = 360;

  struct Row {
    QString time;
    QString name;  ///< the experiment's file name, or what the row stands for
    QString tip;   ///< the whole name and the recovery file
    bool restorable = true;
  };
  struct Actions {
    /// True when the experiment was restored: the box closes.
    std::function<bool(int row)> restore;
    std::function<void(int row)> discard;
    std::function<void(int row)> later;
  };

  RecoveryBox(QWidget* parent, const QString& question, const std::vector<Row>& rows,
              Actions actions);

  /// Whether an experiment was restored.
  bool Restored() const { return restored_; }

 private:
  /// The row is dealt with: its buttons go grey; the box closes after the last.
  void Done(int row);
  void DiscardAll();

  Actions actions_;
  std::vector<std::vector<QPushButton*>> buttons_;
  std::vector<bool> done_;
  bool restored_ = false;
};

}  // namespace app
