// The angle box of the two-point dialogs (light, lens, plane mirror, line): it
// shows the direction from the first point to the second in degrees, and a
// direction typed there turns the second point about the first, keeping their
// distance, so that a light aimed at 35 degrees needs no trigonometry.
#pragma once

#include <optional>
#include <string>
#include <utility>

#include "dialogs/forms.h"

namespace dialogs {

/// The box that shows the direction of the first two points.
inline constexpr int kDirectionBox = 5;

/// Whether dialog `which` has an angle box (the light, lens, mirror and line).
bool HasDirectionBox(InstrumentDialog which);

/// The angle box's text for two surface points: the direction from the first
/// to the second in degrees, as few digits as read back to the same float.
std::string DirectionText(float x1, float y1, float x2, float y2, char separator);

/// The surface point (x2, y2) turned about (x1, y1) to the direction
/// `degrees` (counter-clockwise as seen on the screen), as far from it as
/// before: worked out in double from the degrees as typed, so that 90 is
/// straight up, and rounded once; nothing when it would not be a finite float.
std::optional<std::pair<float, float>> TurnedEnd(float x1, float y1, float x2, float y2,
                                                 double degrees);

/// What Ok stores for an angle box that the user changed (the caller compares
/// it with what the box was filled with): when its number differs from the
/// direction of the points (x1, y1)-(x2, y2) as they were read, the second
/// point turns to it. So a typed direction wins over a typed second point,
/// whose distance is kept; a box that followed the points changes nothing.
void TurnToTypedDirection(const std::string& angleText, char separator, float x1, float y1,
                          float& x2, float& y2);

/// A point box was edited: the angle box shows the direction of the points in
/// boxes 1 to 4, and keeps what it showed while one of them is not a number.
void UpdateDirectionBox(InstrumentForm& form, char separator);

/// The angle box was edited: boxes 3 and 4 show the second point turned about
/// the first to the typed direction, and keep what they showed while a box is
/// not a number.
void TurnToDirectionBox(InstrumentForm& form, char separator);

}  // namespace dialogs
