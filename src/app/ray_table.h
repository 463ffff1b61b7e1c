// The ray table: a dock with one row per entry of the last trace's ledger.
// The model only shows the ledger the inspector holds (the texts come from the
// core); the view copies its selected rows with Ctrl+C and its context menu.
#pragma once

#include <QAbstractTableModel>
#include <QTableView>
#include <functional>
#include <vector>

#include "optics/ray_ledger.h"

namespace app {

class RayTableModel : public QAbstractTableModel {
 public:
  RayTableModel(const std::vector<optics::LedgerRow>& rows, QObject* parent);

  /// The ledger has been replaced: every row is read again, numbers with this
  /// decimal separator.
  void Reload(char decimalSeparator);

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

 private:
  const std::vector<optics::LedgerRow>& rows_;
  char decimalSeparator_ = '.';
};

class RayTableView : public QTableView {
 public:
  explicit RayTableView(QWidget* parent);

  /// Ctrl+C and the context menu's Copy.
  std::function<void()> onCopy;

 protected:
  /// Takes Ctrl+C from the window's Copy while the table has the focus.
  bool event(QEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
};

}  // namespace app
