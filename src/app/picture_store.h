// The program's pictures as they were drawn when the program was built: the
// about picture, the tool button faces at both densities and the program icon
// at its sizes. The build runs the drawing code once (picture_tool/) and
// stores the pixels in the program, compressed, so that start-up decodes them
// instead of drawing shapes and loading fonts.
#pragma once

#include <QImage>
#include <QString>
#include <span>

namespace app {

/// One stored picture: the pixels of a QImage of that format, as the image
/// holds them (scan lines of bytesPerLine), or as qCompress packs them.
struct StoredPictureData {
  const char* name;
  int width, height;
  int format;  ///< a QImage::Format
  bool compressed;
  const char* bytes;  ///< aligned as a QImage's scan lines need
  int size;
};

/// Every stored picture (none in the tool that draws them).
std::span<const StoredPictureData> StoredPictureTable();

/// The stored picture of that name, decoded; a null image when none is stored.
QImage StoredPicture(const QString& name);

}  // namespace app
