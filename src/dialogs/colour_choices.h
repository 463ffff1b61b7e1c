// The two choosers that say what light and glass are made of: a medium's
// material (a constant index, a preset, or Cauchy's or Sellmeier's
// coefficients typed in one box) with its n_d and Abbe number shown, and a
// source's colour mode (RGB, one wavelength, or white light of a count of
// wavelengths from one to another, typed in one box).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "dialogs/forms.h"
#include "scene/light_spectrum.h"
#include "scene/material.h"

namespace dialogs {

/// The box of a medium dialog's coefficients and of a source dialog's
/// wavelengths (the Qt forms' Edit10 and Edit11, after every form's own
/// boxes), which a failed check focuses.
inline constexpr int kMaterialBox = 10;
inline constexpr int kColorModeBox = 11;

/// "The material gives no refractive index of at least 1 from 380 to 780 nm"
inline constexpr char kBadMaterial[] =
    "The material gives no refractive index of at least 1 from 380 to 780 nm";
/// "A wavelength is from 380 to 780 nm; white light has 2 to 64 wavelengths, from the first to
/// the last"
inline constexpr char kBadWavelengths[] =
    "A wavelength is from 380 to 780 nm; white light has 2 to 64 wavelengths, from the first to "
    "the last";

/// Whether dialog `which` has the material chooser (every medium) or the
/// colour mode chooser (the light and the point source).
bool HasMaterialChooser(InstrumentDialog which);
bool HasColorModeChooser(InstrumentDialog which);

/// The source dialogs' polarisation chooser (ComboBox4, beside the colour
/// mode chooser): "unpolarised", "s-polarised", "p-polarised", in the order
/// of scene::Polarization. It decides the share a face reflects with
/// partial reflections on.
std::vector<std::string> PolarizationEntries();
/// The entry that shows `p`, and the polarisation of an entry (one outside
/// the chooser counts as unpolarised).
int PolarizationEntryOf(scene::Polarization p);
scene::Polarization PolarizationOfEntry(int entry);

/// The material chooser's entries: "constant index", each preset's caption,
/// "Cauchy: A B C", "Sellmeier: B1 B2 B3 C1 C2 C3".
std::vector<std::string> MaterialEntries();
/// The colour mode chooser's entries: "RGB", "wavelength (nm)", "white: count from to".
std::vector<std::string> ColorModeEntries();

/// The chooser's entry and the box's text that show `m` / `s`.
int MaterialEntryOf(const scene::Material& m);
std::string CoefficientsText(const scene::Material& m, char separator);
int ColorModeEntryOf(const scene::LightSpectrum& s);
std::string WavelengthsText(const scene::LightSpectrum& s, char separator);

/// The material of chooser entry `entry` and coefficients `text` (numbers
/// apart by spaces), or nothing when the text holds too few or too many
/// numbers or the material gives no index of at least 1 across the visible.
std::optional<scene::Material> MaterialOfEntry(int entry, std::string_view text, char separator);
/// Likewise the colour mode: "589.3" for a wavelength, "7 400 700" for white.
std::optional<scene::LightSpectrum> SpectrumOfEntry(int entry, std::string_view text,
                                                    char separator);

/// What the dialog shows of a material: "n_d = 1.5168   V_d = 64.17", empty for
/// a constant index or one that cannot be traced.
std::string MaterialSummary(const scene::Material& m, char separator);

}  // namespace dialogs
