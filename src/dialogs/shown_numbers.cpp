// The dialogs' numbers; see shown_numbers.h.
#include "dialogs/shown_numbers.h"

#include "platform/convert.h"

namespace dialogs {

namespace {

/// Seventeen significant digits tell every double apart.
constexpr int kDoubleDigits = 17;

}  // namespace

// Tries one digit first and adds one at a time: the float nearest 0.1 already reads back from
// "0.1", so the loop stops there.
std::string ShortestText(long double shown, char separator, const ReadsBack& readsBack) {
  for (int digits = 1; digits <= kDoubleDigits; ++digits) {
    std::string text = platform::FloatToStrDigits(shown, digits, separator);
    const auto read = platform::StrToFloat(text, separator);
    if (read && readsBack(*read)) return text;
  }
  // No length satisfied readsBack, so the fullest text is shown.
  return platform::FloatToStrDigits(shown, kDoubleDigits, separator);
}

std::string ShortestFloatText(float value, char separator) {
  return ShortestText(value, separator, [value](double read) {
    // The range test must come first, since casting an out-of-range double to float is undefined.
    return platform::RoundsToFiniteFloat(read) && static_cast<float>(read) == value;
  });
}

}  // namespace dialogs
