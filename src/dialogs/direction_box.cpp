// The angle box of the two-point dialogs; see direction_box.h.
#include "dialogs/direction_box.h"

#include <cmath>

#include "dialogs/form_checks.h"
#include "dialogs/shown_numbers.h"
#include "geometry/plane_geometry.h"

namespace dialogs {

namespace {

/// The two points of boxes 1 to 4 in surface pixels, when all four are numbers.
struct BoxPoints {
  float x1, y1, x2, y2;
};

std::optional<BoxPoints> PointsInBoxes(const InstrumentForm& form, char separator) {
  const auto x1 = StoredX(form.Boxes[1], form.Frame, separator);
  const auto y1 = StoredY(form.Boxes[2], form.Frame, separator);
  const auto x2 = StoredX(form.Boxes[3], form.Frame, separator);
  const auto y2 = StoredY(form.Boxes[4], form.Frame, separator);
  if (!x1 || !y1 || !x2 || !y2) return std::nullopt;
  return BoxPoints{*x1, *y1, *x2, *y2};
}

}  // namespace

bool HasDirectionBox(InstrumentDialog which) {
  switch (which) {
    case InstrumentDialog::Light:
    case InstrumentDialog::Lens:
    case InstrumentDialog::IdealMirror:
    case InstrumentDialog::Mirror:
    case InstrumentDialog::Line:
    case InstrumentDialog::Detector:
      return true;
    default:
      return false;
  }
}

std::string DirectionText(float x1, float y1, float x2, float y2, char separator) {
  const float radians = geometry::DirectionAngle(x1, y1, x2, y2);
  return ShortestText(geometry::Degrees(radians), separator,
                      [&](double degrees) { return RadiansOf(degrees) == radians; });
}

std::optional<std::pair<float, float>> TurnedEnd(float x1, float y1, float x2, float y2,
                                                 double degrees) {
  const double length = std::hypot(static_cast<double>(x2) - x1, static_cast<double>(y2) - y1);
  const double radians = degrees * geometry::kPi / 180;
  // Surface y grows downwards: the direction a is the offset (cos a, -sin a).
  const auto x = StoredCoordinate(x1 + length * std::cos(radians));
  const auto y = StoredCoordinate(y1 - length * std::sin(radians));
  if (!x || !y) return std::nullopt;
  return std::pair{*x, *y};
}

void TurnToTypedDirection(const std::string& angleText, char separator, float x1, float y1,
                          float& x2, float& y2) {
  const auto degrees = NumberValue(angleText, separator);
  if (!degrees) return;
  if (RadiansOf(*degrees) == geometry::DirectionAngle(x1, y1, x2, y2)) return;
  if (const auto end = TurnedEnd(x1, y1, x2, y2, *degrees)) {
    x2 = end->first;
    y2 = end->second;
  }
}

void UpdateDirectionBox(InstrumentForm& form, char separator) {
  if (!HasDirectionBox(form.Which)) return;
  if (const auto p = PointsInBoxes(form, separator)) {
    form.Boxes[kDirectionBox] = DirectionText(p->x1, p->y1, p->x2, p->y2, separator);
  }
}

void TurnToDirectionBox(InstrumentForm& form, char separator) {
  if (!HasDirectionBox(form.Which)) return;
  const auto p = PointsInBoxes(form, separator);
  const auto degrees = NumberValue(form.Boxes[kDirectionBox], separator);
  if (!p || !degrees) return;
  const auto end = TurnedEnd(p->x1, p->y1, p->x2, p->y2, *degrees);
  if (!end) return;
  // The shortest texts that Ok reads back to the turned point's floats.
  const CoordinateFrame& frame = form.Frame;
  form.Boxes[3] = ShortestText(frame.U(end->first), separator, [&](double u) {
    const auto x = StoredCoordinate(frame.X(u));
    return x && *x == end->first;
  });
  form.Boxes[4] = ShortestText(frame.V(end->second), separator, [&](double v) {
    const auto y = StoredCoordinate(frame.Y(v));
    return y && *y == end->second;
  });
}

}  // namespace dialogs
