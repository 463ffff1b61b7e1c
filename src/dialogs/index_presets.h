// The materials a medium's dialog offers for its refractive index: choosing
// one writes its index into the index box, so a class need not look up what
// water or crown glass is.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "dialogs/forms.h"

namespace dialogs {

/// One material with its index as the chooser shows it.
struct IndexPreset {
  std::string_view caption;  ///< "water 1.33"
  double index;
};

/// The chooser's first entry, which names no material: a typed index.
inline constexpr char kOtherMaterial[] = "other";

/// The materials in the order the chooser lists them after kOtherMaterial.
std::span<const IndexPreset> IndexPresets();

/// Whether dialog `which` offers the materials (the block and the prism).
bool HasIndexPresets(InstrumentDialog which);

/// The box of the refractive index in the dialogs that offer the materials.
inline constexpr int kIndexBox = 6;

/// The index box's text for material `preset` (0-based in IndexPresets),
/// with the user's decimal separator: "1.33" or "1,33".
std::string PresetIndexText(size_t preset, char separator);

/// The material whose index the text holds (as the 32-bit value a record
/// stores), or nothing when it names none of them.
std::optional<size_t> PresetOfIndex(std::string_view text, char separator);

}  // namespace dialogs
