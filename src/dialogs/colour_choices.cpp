// The material and colour mode choosers' entries, texts and checks.
#include "dialogs/colour_choices.h"

#include <algorithm>
#include <cmath>

#include "dialogs/shown_numbers.h"
#include "optics/ledger_text.h"
#include "platform/convert.h"

namespace dialogs {

namespace {

std::vector<std::string_view> Words(std::string_view text) {
  std::vector<std::string_view> words;
  size_t at = 0;
  while (at < text.size()) {
    const size_t start = text.find_first_not_of(" \t", at);
    if (start == std::string_view::npos) break;
    const size_t end = std::min(text.find_first_of(" \t", start), text.size());
    words.push_back(text.substr(start, end - start));
    at = end;
  }
  return words;
}

/// The numbers of `text`, exactly `count` of them, each a finite float.
std::optional<std::vector<float>> Numbers(std::string_view text, size_t count, char separator) {
  const std::vector<std::string_view> words = Words(text);
  if (words.size() != count) return std::nullopt;
  std::vector<float> out;
  for (const std::string_view w : words) {
    const auto v = platform::StrToFloat(w, separator);
    if (!v || !std::isfinite(static_cast<float>(*v))) return std::nullopt;
    out.push_back(static_cast<float>(*v));
  }
  return out;
}

std::string Joined(const float* v, size_t n, char separator) {
  std::string out;
  for (size_t i = 0; i < n; ++i) {
    if (i > 0) out += ' ';
    out += ShortestFloatText(v[i], separator);
  }
  return out;
}

int PresetCount() {
  return static_cast<int>(scene::MaterialPresets().size());
}

}  // namespace

bool HasMaterialChooser(InstrumentDialog which) {
  return which == InstrumentDialog::Block || which == InstrumentDialog::Prism ||
         which == InstrumentDialog::CircleGlass || which == InstrumentDialog::SemicircleGlass ||
         which == InstrumentDialog::ThickLens || which == InstrumentDialog::PolygonGlass;
}

bool HasColorModeChooser(InstrumentDialog which) {
  return which == InstrumentDialog::Light || which == InstrumentDialog::PointSource;
}

std::vector<std::string> PolarizationEntries() {
  return {"unpolarised", "s-polarised", "p-polarised"};
}

int PolarizationEntryOf(scene::Polarization p) {
  switch (p) {
    case scene::Polarization::S:
      return 1;
    case scene::Polarization::P:
      return 2;
    case scene::Polarization::Unpolarised:
      break;
  }
  return 0;
}

scene::Polarization PolarizationOfEntry(int entry) {
  if (entry == 1) return scene::Polarization::S;
  if (entry == 2) return scene::Polarization::P;
  return scene::Polarization::Unpolarised;
}

std::vector<std::string> MaterialEntries() {
  std::vector<std::string> out{"constant index"};
  for (const scene::MaterialPreset& p : scene::MaterialPresets()) out.emplace_back(p.caption);
  out.emplace_back("Cauchy: A B C");
  out.emplace_back("Sellmeier: B1 B2 B3 C1 C2 C3");
  return out;
}

std::vector<std::string> ColorModeEntries() {
  return {"RGB", "wavelength (nm)", "white: count from to"};
}

int MaterialEntryOf(const scene::Material& m) {
  switch (m.Law) {
    case scene::MaterialLaw::Constant:
      return 0;
    case scene::MaterialLaw::Preset:
      for (int i = 0; i < PresetCount(); ++i) {
        if (scene::MaterialPresets()[static_cast<size_t>(i)].name == m.Preset) return 1 + i;
      }
      return 0;
    case scene::MaterialLaw::Cauchy:
      return 1 + PresetCount();
    case scene::MaterialLaw::Sellmeier:
      return 2 + PresetCount();
  }
  return 0;
}

std::string CoefficientsText(const scene::Material& m, char separator) {
  if (m.Law == scene::MaterialLaw::Cauchy) return Joined(m.Coefficients.data(), 3, separator);
  if (m.Law == scene::MaterialLaw::Sellmeier) return Joined(m.Coefficients.data(), 6, separator);
  return {};
}

int ColorModeEntryOf(const scene::LightSpectrum& s) {
  return static_cast<int>(s.Mode);
}

std::string WavelengthsText(const scene::LightSpectrum& s, char separator) {
  if (s.Mode == scene::ColorMode::Wavelength) return ShortestFloatText(s.Wavelength, separator);
  if (s.Mode == scene::ColorMode::White) {
    return platform::IntToStr(s.Count) + " " + ShortestFloatText(s.From, separator) + " " +
           ShortestFloatText(s.To, separator);
  }
  return {};
}

std::optional<scene::Material> MaterialOfEntry(int entry, std::string_view text, char separator) {
  scene::Material m;
  if (entry <= 0) return m;
  if (entry <= PresetCount()) {
    m.Law = scene::MaterialLaw::Preset;
    m.Preset = std::string(scene::MaterialPresets()[static_cast<size_t>(entry - 1)].name);
  } else {
    const bool cauchy = entry == 1 + PresetCount();
    const auto numbers = Numbers(text, cauchy ? 3 : 6, separator);
    if (!numbers) return std::nullopt;
    m.Law = cauchy ? scene::MaterialLaw::Cauchy : scene::MaterialLaw::Sellmeier;
    std::copy(numbers->begin(), numbers->end(), m.Coefficients.begin());
  }
  if (!scene::MaterialHoldsVisible(m)) return std::nullopt;
  return m;
}

std::optional<scene::LightSpectrum> SpectrumOfEntry(int entry, std::string_view text,
                                                    char separator) {
  scene::LightSpectrum s;
  if (entry <= 0) return s;
  if (entry == 1) {
    const auto numbers = Numbers(text, 1, separator);
    if (!numbers) return std::nullopt;
    s.Mode = scene::ColorMode::Wavelength;
    s.Wavelength = (*numbers)[0];
  } else {
    const auto numbers = Numbers(text, 3, separator);
    if (!numbers || (*numbers)[0] != std::floor((*numbers)[0])) return std::nullopt;
    s.Mode = scene::ColorMode::White;
    s.Count = static_cast<int32_t>(std::clamp((*numbers)[0], -1.0f, 1000.0f));
    s.From = (*numbers)[1];
    s.To = (*numbers)[2];
  }
  if (!scene::SpectrumIsValid(s)) return std::nullopt;
  return s;
}

std::string MaterialSummary(const scene::Material& m, char separator) {
  if (!scene::MaterialHoldsVisible(m)) return {};
  return "n_d = " + optics::FixedDecimals(scene::IndexD(m), 4, separator) +
         "   V_d = " + optics::FixedDecimals(scene::AbbeNumber(m), 2, separator);
}

}  // namespace dialogs
