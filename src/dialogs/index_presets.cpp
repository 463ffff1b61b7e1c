// The materials of the medium dialogs; see index_presets.h.
#include "dialogs/index_presets.h"

#include <array>

#include "dialogs/form_checks.h"
#include "dialogs/shown_numbers.h"

namespace dialogs {

namespace {

constexpr std::array kPresets = {
    IndexPreset{"water 1.33", 1.33},   IndexPreset{"glass 1.5", 1.5},
    IndexPreset{"crown 1.52", 1.52},   IndexPreset{"flint 1.62", 1.62},
    IndexPreset{"diamond 2.42", 2.42},
};

}  // namespace

std::span<const IndexPreset> IndexPresets() {
  return kPresets;
}

bool HasIndexPresets(InstrumentDialog which) {
  return which == InstrumentDialog::Block || which == InstrumentDialog::Prism;
}

std::string PresetIndexText(size_t preset, char separator) {
  if (preset >= kPresets.size()) return {};
  return ShortestFloatText(static_cast<float>(kPresets[preset].index), separator);
}

std::optional<size_t> PresetOfIndex(std::string_view text, char separator) {
  const auto value = NumberValue(text, separator);
  if (!value) return std::nullopt;
  for (size_t i = 0; i < kPresets.size(); ++i) {
    if (static_cast<float>(*value) == static_cast<float>(kPresets[i].index)) return i;
  }
  return std::nullopt;
}

}  // namespace dialogs
