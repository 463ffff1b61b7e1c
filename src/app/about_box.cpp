#include "app/about_box.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>

#include "app/build_config.h"
#include "app/icons.h"

namespace app {

AboutBox::AboutBox(QWidget* parent) : QDialog(parent) {
  setObjectName("AboutForm");
  setWindowTitle("About Lumivex");
  auto* frame = new QLabel(this);
  frame->setObjectName("Image1");
  frame->setGeometry(8, 8, 481, 289);
  frame->setPixmap(QPixmap::fromImage(AboutPicture()));
  frame->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  auto* ok = new QPushButton("OK", this);
  ok->setObjectName("Button1");
  ok->setGeometry(8 + 481 - 90, 8 + 289 + 8, 90, 28);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  setFixedSize(8 + 481 + 8, 8 + 289 + 8 + 28 + 8);
}

QString ShippedHelpPage() {
  const QString beside = QCoreApplication::applicationDirPath() + "/help.htm";
  if (QFileInfo::exists(beside)) return beside;
  return QString(kInstalledDataDir) + "/help.htm";
}

}  // namespace app
