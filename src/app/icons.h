// The program's pictures: the faces of the tool buttons, the program icon and
// the about picture, drawn with QPainter. The build draws them once and
// stores them in the program (app/picture_store.h); at run time they are
// taken from there when first asked for, and drawn only when none is stored.
// Nothing is loaded from disk, so the pictures are always there. The
// instrument tool bar's buttons are listed here too, each beside its face.
#pragma once

#include <QIcon>
#include <QImage>
#include <QString>
#include <cstdint>
#include <vector>

namespace app {

/// A button of the instrument tool bar.
struct InstrumentButton {
  QString name;         ///< its control name ("SpeedButton11", ...)
  int32_t tool;         ///< the tool it picks
  QString hint;         ///< an instrument kind's is the kind table's hint
  bool hidden = false;  ///< the reserved tools' buttons are never shown
};

/// The instrument tool bar's buttons from left to right: the instrument
/// kinds' and those of the other tools (the beams, the measuring line, the
/// arrow and the two reserved ones).
std::vector<InstrumentButton> InstrumentButtons();

/// The face of a tool button, by its control name ("SpeedButton19", ...).
/// A name without a face (the hidden tool buttons, an unknown name) gives a
/// null icon.
QIcon ToolButtonIcon(const QString& buttonName);

/// The program icon drawn at size by size pixels (ARGB, transparent corners):
/// a prism splitting a white ray into colours. The same shapes as the
/// hand-written data/lumivex.svg, on a 256-unit grid.
QImage ProgramIconImage(int size);

/// The program's icon in the usual sizes from 16 to 256 pixels.
QIcon ProgramIcon();

/// The 480 by 318, 24-bit about picture: a prism dispersing white light, with
/// the program's name and version. The About box shows its top 289 rows.
QImage AboutPicture();

struct NamedPicture {
  QString name;
  QImage image;
};

/// Every picture the program stores, drawn now, under the names the
/// functions above look them up by.
std::vector<NamedPicture> DrawEveryStoredPicture();

}  // namespace app
