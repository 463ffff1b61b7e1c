// What the dialogs do on their own, as plain functions on the form models: the
// showing (FormShow), the colour block, the Ok checks in each dialog's fixed
// order (Button1Click) and the memo's text. The Qt forms call these, and the
// headless tests drive them directly.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "dialogs/forms.h"
#include "platform/canvas.h"

namespace dialogs {

inline constexpr const char* NotANumber = "Sorry,It is not a number";
inline constexpr const char* InvalidNumber = "Sorry,It is invalid number";
inline constexpr const char* EmptyText = "It can not be empty";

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

/// The whole-number check of the remark's and the experiment's coordinates:
/// optional blanks, optional sign, decimal digits, within int32.
std::optional<int> WholeNumberValue(std::string_view text);

/// Red + 256 Green + 65536 Blue of three slider positions.
platform::TColor SliderColor(int red, int green, int blue);

/// Sets the three sliders from the bytes of `color` (red, green, blue).
void SetSlidersFromColor(TInstrumentForm& form, platform::TColor color);

/// OnShow of an instrument dialog: the sliders follow Label5's colour and
/// Accepted becomes false.
void FormShow(TInstrumentForm& form);
/// OnShow of the remark and experiment dialogs: Accepted becomes false; the
/// controls keep what the caller or the previous showing left.
void FormShow(TTextForm& form);
void FormShow(TSyForm& form);

/// Whether the dialog's colour block reacts to clicks and slider moves (every
/// instrument dialog but the spherical mirror's).
bool HasActiveColorBlock(const TInstrumentForm& form);

/// A slider moved: Label5 previews the sliders' colour (active blocks only).
void ScrollBar1Change(TInstrumentForm& form);

/// The colour dialog returned `color`: Label5 takes it and the sliders follow
/// (active blocks only).
void ColorChosen(TInstrumentForm& form, platform::TColor color);

/// Ok: runs the dialog's checks in order and stops at the first failure.
/// When all pass, Accepted becomes true; otherwise the form is left as it is.
CheckResult Button1Click(TInstrumentForm& form, char separator);
CheckResult Button1Click(TTextForm& form, char separator);
CheckResult Button1Click(TSyForm& form, char separator);

/// The memo's whole text: every line followed by CR LF.
std::string MemoText(const std::vector<std::string>& lines);

/// The lines of a text given to the memo, split at CR LF, CR or LF; a break at
/// the very end does not start another line, and an empty text has no lines.
std::vector<std::string> MemoLines(std::string_view text);

}  // namespace dialogs
