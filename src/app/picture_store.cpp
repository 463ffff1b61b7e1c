#include "app/picture_store.h"

#include <QByteArray>
#include <cstring>

namespace app {

QImage StoredPicture(const QString& name) {
  for (const StoredPictureData& d : StoredPictureTable()) {
    if (name != QLatin1String(d.name)) continue;
    const auto format = static_cast<QImage::Format>(d.format);
    const auto* bytes = reinterpret_cast<const uchar*>(d.bytes);
    if (!d.compressed) {
      // The image reads the program's own bytes; a change would copy them.
      const QImage image(bytes, d.width, d.height, format);
      return image.sizeInBytes() == d.size ? image : QImage();
    }
    const QByteArray pixels = qUncompress(bytes, d.size);
    QImage image(d.width, d.height, format);
    if (image.isNull() || pixels.size() != image.sizeInBytes()) return {};
    std::memcpy(image.bits(), pixels.constData(), static_cast<size_t>(pixels.size()));
    return image;
  }
  return {};
}

}  // namespace app
