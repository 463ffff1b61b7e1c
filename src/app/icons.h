// The program's pictures, drawn at start-up: tool button faces, the window
// icon and the about picture.
#pragma once

#include <QIcon>
#include <QImage>
#include <QString>

namespace app {

/// The face of a tool button, by its control name ("SpeedButton19", ...).
QIcon ToolButtonIcon(const QString& buttonName);
/// The program's icon.
QIcon ProgramIcon();
/// The 480 by 318 about picture.
QImage AboutPicture();

}  // namespace app
