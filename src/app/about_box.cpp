// The About box and the place of the help page shipped with the program.
#include "app/about_box.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>

#include "app/build_config.h"
#include "app/icons.h"

namespace app {

namespace {

constexpr int kMargin = 8;
constexpr int kFrameWidth = 481, kFrameHeight = 289;
constexpr int kButtonWidth = 90, kButtonHeight = 28;

}  // namespace

AboutBox::AboutBox(QWidget* parent) : QDialog(parent) {
  setObjectName("AboutForm");
  setWindowTitle("About Lumivex");
  // The picture is taller than its frame: the frame shows its top 289 rows.
  auto* frame = new QLabel(this);
  frame->setObjectName("Image1");
  frame->setGeometry(kMargin, kMargin, kFrameWidth, kFrameHeight);
  frame->setPixmap(QPixmap::fromImage(AboutPicture()));
  frame->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  auto* ok = new QPushButton("OK", this);
  ok->setObjectName("Button1");
  ok->setGeometry(kMargin + kFrameWidth - kButtonWidth, kMargin + kFrameHeight + kMargin,
                  kButtonWidth, kButtonHeight);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  setFixedSize(kMargin + kFrameWidth + kMargin,
               kMargin + kFrameHeight + kMargin + kButtonHeight + kMargin);
}

QString ShippedHelpPage() {
  const QString appDir = QCoreApplication::applicationDirPath();
  const QString beside = appDir + "/help.htm";
  if (QFileInfo::exists(beside)) return beside;
  // An installed program finds its data relative to its own prefix first, so
  // an install with --prefix works wherever it was put.
  const QString dataDir = kInstallDataDir;
  if (!QDir::isAbsolutePath(dataDir)) {
    QDir prefix(appDir);
    const QStringList binParts = QString(kInstallBinDir).split('/', Qt::SkipEmptyParts);
    bool reached = true;
    for (qsizetype i = 0; i < binParts.size() && reached; ++i) reached = prefix.cdUp();
    const QString relative = prefix.filePath(dataDir + "/lumivex/help.htm");
    if (reached && QFileInfo::exists(relative)) return QDir::cleanPath(relative);
  }
  return QString(kInstalledDataDir) + "/help.htm";
}

}  // namespace app
