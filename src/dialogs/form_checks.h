// What the dialogs do on their own, as plain functions on the form models: the
// showing (PrepareToShow), the colour block, the Ok checks in each dialog's fixed
// order (CheckInstrumentForm, CheckRemarkForm, CheckExperimentForm) and the memo's text. The Qt
// forms call these, and the headless tests drive them directly.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "dialogs/forms.h"
#include "platform/canvas.h"
#include "scene/thick_lens.h"

namespace dialogs {

inline constexpr const char* NotANumber = "Sorry,It is not a number";
inline constexpr const char* InvalidNumber = "Sorry,It is invalid number";
inline constexpr const char* EmptyText = "It can not be empty";
/// A thick lens whose faces cannot be cut at its diameter, or that cross.
inline constexpr const char* LensTooWide =
    "Sorry,The diameter is larger than the sphere of a face (2 times its radius)";
inline constexpr const char* LensFacesCross =
    "Sorry,The faces of the lens cross inside its diameter: make it thicker";
/// A polygon of glass refused: its outline crosses or touches itself.
inline constexpr const char* kPolygonCrossesItself =
    "The outline crosses itself: a polygon of glass must not cross or touch itself.";
/// A prediction refused: fewer than 2 or more than 64 points.
inline constexpr const char* kPathPointCount = "A prediction has 2 to 64 points.";
/// A polygon of glass refused: fewer than 3 or more than 64 vertices.
inline constexpr const char* kPolygonVertexCount = "A polygon of glass has 3 to 64 vertices.";

/// The outcome of pressing Ok: an empty message means every check passed.
/// Otherwise message is the one box to show and focus the Edit number to put
/// the keyboard focus on.
struct CheckResult {
  std::string message;
  int focus = 0;

  bool Passed() const { return message.empty(); }
};

/// The number check: the text converts with StrToFloat using `separator`, and
/// the value lies within the range of a 32-bit float. Yields the value in full
/// precision, or nothing.
std::optional<double> NumberValue(std::string_view text, char separator);

/// A surface coordinate worked out in double, as the record stores it: the
/// value rounded to a float, or nothing when it would not be a finite float.
std::optional<float> StoredCoordinate(double surfacePixels);

/// What a coordinate box's text stores through `frame`: the x (StoredX) or y
/// (StoredY) in surface pixels, or nothing when the text is not a number or
/// the pixel would not be a finite float.
std::optional<float> StoredX(std::string_view text, const CoordinateFrame& frame, char separator);
std::optional<float> StoredY(std::string_view text, const CoordinateFrame& frame, char separator);

/// The vertices a polygon's box holds: an "x y" pair of experiment
/// coordinates on each line (or between semicolons; blank lines are passed
/// over), as the surface pixels the record stores. `refusal` names what is
/// wrong: a pair that is not two numbers (NotANumber), fewer than 3 or more
/// than 64 pairs (kPolygonVertexCount), an outline that crosses or touches
/// itself (kPolygonCrossesItself). An open path (`openPath`) takes 2 to 64
/// pairs in any course (else kPathPointCount).
struct VertexListValue {
  std::vector<scene::VertexPoint> points;
  const char* refusal = nullptr;
};
VertexListValue ReadVertexList(std::string_view text, const CoordinateFrame& frame, char separator,
                               bool openPath = false);

/// An angle box's degrees as the 32-bit radians a record stores (for degrees
/// within the range of a float).
float RadiansOf(double degrees);

/// Whether the spherical mirror's boxes (centre, radius, angles; all numbers
/// already) put both ends of the arc at finite 32-bit coordinates.
bool ArcEndsFit(const InstrumentForm& form, char separator);

/// How far (surface pixels) an aperture's typed gap may lie off its segment's
/// line or beyond an end: what a shown coordinate's rounding may move it.
inline constexpr double kGapOffLine = 0.5;

/// Whether the aperture dialog's gap (boxes 5 and 6 its centre, 7 its width)
/// lies wholly on the segment between its ends (boxes 1..4).
bool GapFitsSegment(const InstrumentForm& form, char separator);

/// The whole-number check of the remark's and the experiment's coordinates:
/// optional blanks, optional sign, decimal digits, within int32.
std::optional<int> WholeNumberValue(std::string_view text);

/// Red + 256 Green + 65536 Blue of three slider positions.
platform::TColor SliderColor(int red, int green, int blue);

/// Sets the three sliders from the bytes of `color` (red, green, blue).
void SetSlidersFromColor(InstrumentForm& form, platform::TColor color);

/// OnShow of an instrument dialog: the sliders follow the colour block's colour and
/// Accepted becomes false.
void PrepareToShow(InstrumentForm& form);
/// OnShow of the remark and experiment dialogs: Accepted becomes false; the
/// controls keep what the caller or the previous showing left.
void PrepareToShow(RemarkForm& form);
void PrepareToShow(ExperimentForm& form);

/// Whether the dialog's colour block reacts to clicks and slider moves (every
/// instrument dialog but the spherical mirror's).
bool HasActiveColorBlock(const InstrumentForm& form);

/// A slider moved: the colour block previews the sliders' colour (active blocks only).
void SliderMoved(InstrumentForm& form);

/// The colour dialog returned `color`: the colour block takes it and the sliders follow
/// (active blocks only).
void ColorChosen(InstrumentForm& form, platform::TColor color);

/// The spherical mirror's radius box changed: its read-only "focal length:"
/// box shows half the radius, where the focal point is drawn (and keeps what
/// it showed while the radius is not a number). The thick lens's box 9 shows
/// its focal length by the thick-lens formula from its radii, index and
/// thickness ("none" for a lens of no power). Other dialogs are left alone.
void UpdateFocalLengthBox(InstrumentForm& form, char separator);

/// The thick lens's starting shape `shape` for the diameter in its box 8:
/// its radius and thickness boxes and its focal length. A diameter that is
/// not a positive number leaves the form as it was.
void ApplyLensShape(InstrumentForm& form, scene::LensShape shape, char separator);

/// Ok: runs the dialog's checks in order and stops at the first failure.
/// When all pass, Accepted becomes true; otherwise the form is left as it is.
CheckResult CheckInstrumentForm(InstrumentForm& form, char separator);
CheckResult CheckRemarkForm(RemarkForm& form, char separator);
CheckResult CheckExperimentForm(ExperimentForm& form, char separator);

/// The threshold box's number (percent of a light's ray), which Ok asks to be
/// above 0 and at most 100.
std::optional<double> ThresholdPercent(const ExperimentForm& form, char separator);

/// The memo's whole text: every line followed by CR LF.
std::string MemoText(const std::vector<std::string>& lines);

/// The lines of a text given to the memo, split at CR LF, CR or LF; a break at
/// the very end does not start another line, and an empty text has no lines.
std::vector<std::string> MemoLines(std::string_view text);

}  // namespace dialogs
