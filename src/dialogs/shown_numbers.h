// How the dialogs show the numbers they are filled with: the shortest decimal
// that Ok reads back to the very 32-bit value the box was filled from, so a
// value typed as 123.2 shows as "123.2" again (not as the widened float's
// "123.199996948242") and an Ok without an edit changes nothing.
#pragma once

#include <functional>
#include <string>

namespace dialogs {

/// Whether the number read from a box (in full precision) stores the value the
/// box was filled from.
using ReadsBack = std::function<bool(double)>;

/// The text of `shown` in the general format of FloatToStr, with as few
/// significant digits as will do, that StrToFloat reads with `separator` to a
/// number that `readsBack` accepts. When no text of up to 17 digits is
/// accepted (the way back loses the value whatever the text), the 17-digit
/// text of `shown`.
std::string ShortestText(long double shown, char separator, const ReadsBack& readsBack);

/// The shortest decimal that reads back to exactly `value` once rounded to a
/// 32-bit float: 1.3f shows as "1.3".
std::string ShortestFloatText(float value, char separator);

}  // namespace dialogs
