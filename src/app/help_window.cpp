#include "app/help_window.h"

#include <QFileInfo>
#include <QShortcut>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

namespace app {

HelpWindow::HelpWindow(QWidget* owner) : QWidget(owner, Qt::Window) {
  setObjectName("HelpWindow");
  setWindowTitle("Lumivex Help");
  browser_ = new QTextBrowser(this);
  browser_->setObjectName("HelpBrowser1");
  browser_->setOpenExternalLinks(true);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(browser_);
  resize(720, 640);
  // Ctrl+W and Escape close the page, as they close a browser's.
  for (const QKeySequence& key :
       {QKeySequence(Qt::CTRL | Qt::Key_W), QKeySequence(Qt::Key_Escape)}) {
    auto* shortcut = new QShortcut(key, this);
    connect(shortcut, &QShortcut::activated, this, &QWidget::close);
  }
}

void HelpWindow::ShowPage(const QString& page) {
  if (QFileInfo(page).isFile()) {
    browser_->setSource(QUrl::fromLocalFile(page));
  } else {
    browser_->setPlainText(QString("The help page %1 cannot be found.").arg(page));
  }
  show();
  raise();
  activateWindow();
}

}  // namespace app
