// The recovery box; see recovery_box.h.
#include "app/recovery_box.h"

#include <QDialogButtonBox>
#include <QFontMetrics>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace app {

namespace {

/// Rows beyond this many scroll instead of growing the box past the screen.
constexpr int kRowsShownAtOnce = 8;

}  // namespace

RecoveryBox::RecoveryBox(QWidget* parent, const QString& question, const std::vector<Row>& rows,
                         Actions actions)
    : QDialog(parent), actions_(std::move(actions)), done_(rows.size(), false) {
  setObjectName("RecoveryBox");
  setWindowTitle("?");
  setModal(true);
  auto* layout = new QVBoxLayout(this);
  auto* heading = new QLabel(question, this);
  heading->setObjectName("RecoveryQuestion");
  layout->addWidget(heading);

  auto* list = new QWidget;
  auto* grid = new QGridLayout(list);
  grid->setContentsMargins(0, 0, 0, 0);
  for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
    const Row& row = rows[static_cast<size_t>(i)];
    const QString n = QString::number(i);
    auto* time = new QLabel(row.time, list);
    time->setObjectName("RecoveryTime" + n);
    auto* name = new QLabel(list);
    name->setObjectName("RecoveryName" + n);
    name->setText(name->fontMetrics().elidedText(row.name, Qt::ElideMiddle, kNameWidth));
    name->setToolTip(row.tip);
    name->setMinimumWidth(kNameWidth);
    auto* restore = new QPushButton("&Restore", list);
    auto* discard = new QPushButton("&Discard", list);
    auto* later = new QPushButton("&Later", list);
    restore->setObjectName("RestoreButton" + n);
    discard->setObjectName("DiscardButton" + n);
    later->setObjectName("LaterButton" + n);
    restore->setEnabled(row.restorable);
    for (QPushButton* b : {restore, discard, later}) b->setAutoDefault(false);
    connect(restore, &QPushButton::clicked, this, [this, i] {
      if (actions_.restore && actions_.restore(i)) {
        restored_ = true;
        accept();
        return;
      }
      Done(i);
    });
    connect(discard, &QPushButton::clicked, this, [this, i] {
      if (actions_.discard) actions_.discard(i);
      Done(i);
    });
    connect(later, &QPushButton::clicked, this, [this, i] {
      if (actions_.later) actions_.later(i);
      Done(i);
    });
    grid->addWidget(time, i, 0);
    grid->addWidget(name, i, 1);
    grid->addWidget(restore, i, 2);
    grid->addWidget(discard, i, 3);
    grid->addWidget(later, i, 4);
    buttons_.push_back({restore, discard, later});
  }
  if (rows.size() > static_cast<size_t>(kRowsShownAtOnce)) {
    auto* scroll = new QScrollArea(this);
    scroll->setWidget(list);
    scroll->setWidgetResizable(true);
    scroll->setMinimumHeight(kRowsShownAtOnce * list->sizeHint().height() /
                             static_cast<int>(rows.size()));
    layout->addWidget(scroll);
  } else {
    layout->addWidget(list);
  }

  auto* bottom = new QDialogButtonBox(this);
  QPushButton* discardAll = bottom->addButton("Discard &All", QDialogButtonBox::DestructiveRole);
  discardAll->setObjectName("DiscardAllButton");
  discardAll->setAutoDefault(false);
  connect(discardAll, &QPushButton::clicked, this, [this] { DiscardAll(); });
  layout->addWidget(bottom);
}

void RecoveryBox::Done(int row) {
  done_[static_cast<size_t>(row)] = true;
  for (QPushButton* b : buttons_[static_cast<size_t>(row)]) b->setEnabled(false);
  for (const bool d : done_) {
    if (!d) return;
  }
  accept();
}

void RecoveryBox::DiscardAll() {
  for (size_t i = 0; i < done_.size(); ++i) {
    if (done_[i]) continue;
    if (actions_.discard) actions_.discard(static_cast<int>(i));
    done_[i] = true;
  }
  accept();
}

}  // namespace app
