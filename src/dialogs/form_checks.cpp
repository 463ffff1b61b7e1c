// The dialogs' own behaviour on their form models; see form_checks.h.
#include "dialogs/form_checks.h"

#include <cmath>

#include "platform/convert.h"
#include "scene/light_groups.h"

namespace dialogs {

namespace {

/// One step of a dialog's Ok sequence.
enum class Test {
  Number,
  AtLeastOne,
  Positive,
  StartBeforeEnd,
  UnderHalfCircle,
  RayCount,   ///< a whole number of rays a beam or fan may have
  FanSpread,  ///< a full angle above 0 and below 180 degrees
};

struct Step {
  Test test;
  int edit;  ///< the box tested, which also gets the focus on failure
};

std::vector<Step> StepsFor(InstrumentDialog which) {
  using enum Test;
  switch (which) {
    case InstrumentDialog::Gx:
    case InstrumentDialog::Fxbl:
      return {{Number, 1}, {Number, 2}, {Number, 3}, {Number, 4}, {Number, 6}, {AtLeastOne, 6}};
    case InstrumentDialog::Sjbl:
      return {{Number, 1}, {Number, 2}, {Number, 3}, {Number, 4},
              {Number, 5}, {Number, 7}, {Number, 6}, {AtLeastOne, 6}};
    case InstrumentDialog::Jz:
    case InstrumentDialog::Xd:
      return {{Number, 1}, {Number, 2}, {Number, 3}, {Number, 4}};
    case InstrumentDialog::Tj:
      return {{Number, 1}, {Number, 2}, {Number, 3}, {Number, 4}, {Number, 6}, {Positive, 6}};
    case InstrumentDialog::Qmj:
      return {{Number, 1}, {Number, 2}, {Number, 3},         {Positive, 3},
              {Number, 4}, {Number, 5}, {StartBeforeEnd, 4}, {UnderHalfCircle, 4}};
    case InstrumentDialog::Beam:
      return {{Number, 1}, {RayCount, 1}};
    case InstrumentDialog::Fan:
      return {{Number, 1}, {RayCount, 1}, {Number, 2}, {FanSpread, 2}};
  }
  return {};
}

}  // namespace

std::optional<double> NumberValue(std::string_view text, char separator) {
  const auto value = platform::StrToFloat(text, separator);
  // A value beyond the float range would become infinity in a record; the
  // largest float as the dialogs show it still passes.
  if (!value || !platform::RoundsToFiniteFloat(*value)) return std::nullopt;
  return value;
}

std::optional<int> WholeNumberValue(std::string_view text) {
  return platform::StrToInt(text);
}

platform::TColor SliderColor(int red, int green, int blue) {
  return red + 256 * green + 65536 * blue;
}

void SetSlidersFromColor(TInstrumentForm& form, platform::TColor color) {
  form.ScrollBar[1] = color & 0xFF;
  form.ScrollBar[2] = (color >> 8) & 0xFF;
  form.ScrollBar[3] = (color >> 16) & 0xFF;
}

void FormShow(TInstrumentForm& form) {
  SetSlidersFromColor(form, form.Label5Color);
  form.Accepted = false;
}

void FormShow(TTextForm& form) {
  form.Accepted = false;
}

void FormShow(TSyForm& form) {
  form.Accepted = false;
}

bool HasActiveColorBlock(const TInstrumentForm& form) {
  return form.Which != InstrumentDialog::Qmj;
}

void ScrollBar1Change(TInstrumentForm& form) {
  if (!HasActiveColorBlock(form)) return;
  form.Label5Color = SliderColor(form.ScrollBar[1], form.ScrollBar[2], form.ScrollBar[3]);
}

void ColorChosen(TInstrumentForm& form, platform::TColor color) {
  if (!HasActiveColorBlock(form)) return;
  form.Label5Color = color;
  SetSlidersFromColor(form, color);
}

CheckResult Button1Click(TInstrumentForm& form, char separator) {
  auto value = [&](int edit) { return NumberValue(form.Edit[edit], separator); };
  for (const Step& step : StepsFor(form.Which)) {
    bool passed = true;
    const char* message = InvalidNumber;
    // The range tests come after the number tests of the boxes they read, so
    // the values they compare exist.
    switch (step.test) {
      case Test::Number:
        passed = value(step.edit).has_value();
        message = NotANumber;
        break;
      case Test::AtLeastOne:
        passed = *value(step.edit) >= 1;
        break;
      case Test::Positive:
        passed = *value(step.edit) > 0;
        break;
      case Test::StartBeforeEnd:
        passed = *value(4) < *value(5);
        break;
      case Test::UnderHalfCircle:
        passed = *value(5) - *value(4) < 180;
        break;
      case Test::RayCount: {
        const double n = *value(step.edit);
        passed = n == std::floor(n) && n >= scene::kMinGroupRays && n <= scene::kMaxGroupRays;
        break;
      }
      case Test::FanSpread:
        passed = *value(step.edit) > 0 && *value(step.edit) < 180;
        break;
    }
    if (!passed) return {message, step.edit};
  }
  form.Accepted = true;
  return {};
}

CheckResult Button1Click(TTextForm& form, char separator) {
  // The corner is computed from X1 and Y1 as whole numbers, so they take
  // nothing else; X2 and Y2 are shown values that only need to be numbers.
  for (int edit : {1, 2}) {
    if (!WholeNumberValue(form.Edit[edit])) return {NotANumber, edit};
  }
  for (int edit : {3, 4}) {
    if (!NumberValue(form.Edit[edit], separator)) return {NotANumber, edit};
  }
  if (form.Edit[5].empty()) return {EmptyText, 5};
  form.Accepted = true;
  return {};
}

CheckResult Button1Click(TSyForm& form, char) {
  // The origin is a whole pixel position; a fraction is refused here rather
  // than half applying the dialog's values afterwards.
  for (int edit : {1, 2}) {
    if (!WholeNumberValue(form.Edit[edit])) return {NotANumber, edit};
  }
  form.Accepted = true;
  return {};
}

std::string MemoText(const std::vector<std::string>& lines) {
  std::string text;
  for (const auto& line : lines) {
    text += line;
    text += "\r\n";
  }
  return text;
}

std::vector<std::string> MemoLines(std::string_view text) {
  std::vector<std::string> lines;
  size_t start = 0;
  size_t i = 0;
  while (i < text.size()) {
    if (text[i] == '\r' || text[i] == '\n') {
      lines.emplace_back(text.substr(start, i - start));
      if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      start = ++i;
    } else {
      ++i;
    }
  }
  if (start < text.size()) lines.emplace_back(text.substr(start));
  return lines;
}

}  // namespace dialogs
