#include "app/help_window.h"

#include <QFileInfo>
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
