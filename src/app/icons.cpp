// placeholder until the pictures land
#include "app/icons.h"

namespace app {

QIcon ToolButtonIcon(const QString&) { return {}; }
QIcon ProgramIcon() { return {}; }
QImage AboutPicture() {
  QImage img(480, 318, QImage::Format_RGB32);
  img.fill(Qt::darkBlue);
  return img;
}

}  // namespace app
