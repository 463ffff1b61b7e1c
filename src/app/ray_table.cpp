/*
 * Shows a ledger held elsewhere as a read-only table, formatting each cell when the view asks for
 * it. The model keeps only a reference to the row vector, so the vector must outlive it, and a
 * changed ledger needs a Reload. The view never touches the ledger itself: copying goes out
 * through onCopy.
 */
#include "app/ray_table.h"

#include <QAction>
#include <QHeaderView>
#include <QKeyEvent>

#include "optics/ledger_text.h"

namespace app {

RayTableModel::RayTableModel(const std::vector<optics::LedgerRow>& rows, QObject* parent)
    : QAbstractTableModel(parent), rows_(rows) {}

void RayTableModel::Reload(char decimalSeparator) {
  // The reset makes attached views drop their selection and ask for the row count again, as the
  // new ledger may differ in length.
  beginResetModel();
  decimalSeparator_ = decimalSeparator;
  endResetModel();
}

int RayTableModel::rowCount(const QModelIndex& parent) const {
  // Only the invisible root has rows; a valid parent is a cell, and cells of a flat table have no
  // children.
  return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int RayTableModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : optics::kLedgerColumnCount;
}

QVariant RayTableModel::data(const QModelIndex& index, int role) const {
  // With 5 rows left, an index to row 7 gets an empty value instead of reading past the vector's
  // end.
  if (!index.isValid() || index.row() >= static_cast<int>(rows_.size())) return {};
  const auto column = static_cast<optics::LedgerColumn>(index.column());
  if (role == Qt::DisplayRole) {
    return QString::fromStdString(
        optics::LedgerCell(rows_[static_cast<size_t>(index.row())], column, decimalSeparator_));
  }
  if (role == Qt::TextAlignmentRole) {
    return optics::IsNumberColumn(column) ? int(Qt::AlignRight | Qt::AlignVCenter)
                                          : int(Qt::AlignLeft | Qt::AlignVCenter);
  }
  return {};
}

QVariant RayTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 ||
      section >= optics::kLedgerColumnCount) {
    return QAbstractTableModel::headerData(section, orientation, role);
  }
  return QString(optics::LedgerHeading(static_cast<optics::LedgerColumn>(section)));
}

RayTableView::RayTableView(QWidget* parent) : QTableView(parent) {
  setObjectName("RayTable1View");
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setSelectionMode(QAbstractItemView::ExtendedSelection);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setWordWrap(false);
  verticalHeader()->hide();
  // Fixed row heights and column widths: measuring 20000 rows would stall.
  verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);

  auto* copy = new QAction("&Copy", this);
  copy->setObjectName("RayTableCopy1");
  connect(copy, &QAction::triggered, this, [this] {
    // Looked up at each trigger, so onCopy may be set after construction; calling an empty
    // std::function would throw.
    if (onCopy) onCopy();
  });
  addAction(copy);
  setContextMenuPolicy(Qt::ActionsContextMenu);
}

bool RayTableView::event(QEvent* e) {
  if (e->type() == QEvent::ShortcutOverride &&
      static_cast<QKeyEvent*>(e)->matches(QKeySequence::Copy)) {
    // Accepting the override makes Qt send the key on as a normal press, which keyPressEvent
    // handles, instead of firing a shortcut.
    e->accept();
    return true;
  }
  return QTableView::event(e);
}

void RayTableView::keyPressEvent(QKeyEvent* e) {
  if (e->matches(QKeySequence::Copy)) {
    if (onCopy) onCopy();
    e->accept();
    // The base class would put just the current cell on the clipboard, replacing what onCopy
    // placed there.
    return;
  }
  QTableView::keyPressEvent(e);
}

}  // namespace app
