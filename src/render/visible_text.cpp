// Cutting a long text to the part a canvas can show; see visible_text.h.
#include "render/visible_text.h"

#include <cstdint>
#include <string>

namespace render {

namespace {

/// The largest position at or before n where a UTF-8 character starts.
size_t CharacterStart(std::string_view text, size_t n) {
  if (n >= text.size()) return text.size();
  while (n > 0 && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80) --n;
  return n;
}

bool IsRightToLeft(uint32_t c) {
  return (c >= 0x0590 && c <= 0x08FF) ||    // Hebrew, Arabic, Syriac, Thaana, NKo, ...
         (c >= 0xFB1D && c <= 0xFDFF) ||    // Hebrew and Arabic presentation forms
         (c >= 0xFE70 && c <= 0xFEFF) ||    // Arabic presentation forms B
         (c >= 0x10800 && c <= 0x10FFF) ||  // historic right-to-left scripts
         (c >= 0x1E800 && c <= 0x1EFFF) ||  // Adlam, Arabic mathematical letters
         c == 0x200F || c == 0x202B || c == 0x202E || c == 0x2067;  // RLM, RLE, RLO, RLI
}

}  // namespace

bool HasRightToLeft(std::string_view text) {
  // Every right-to-left character lies above U+0590: two or more bytes, the
  // lead byte at least 0xD6. Plain ASCII is passed over at once.
  for (size_t i = 0; i < text.size(); ++i) {
    const auto lead = static_cast<unsigned char>(text[i]);
    if (lead < 0xD6) continue;
    uint32_t c = 0;
    size_t more = 0;
    if (lead < 0xE0) {
      c = lead & 0x1F, more = 1;
    } else if (lead < 0xF0) {
      c = lead & 0x0F, more = 2;
    } else if (lead < 0xF8) {
      c = lead & 0x07, more = 3;
    } else {
      continue;
    }
    if (i + more >= text.size()) return false;
    bool valid = true;
    for (size_t k = 1; k <= more; ++k) {
      const auto b = static_cast<unsigned char>(text[i + k]);
      valid = valid && (b & 0xC0) == 0x80;
      c = (c << 6) | (b & 0x3F);
    }
    if (!valid) continue;
    if (IsRightToLeft(c)) return true;
    i += more;
  }
  return false;
}

std::string_view VisibleText(platform::Canvas& canvas, int x, std::string_view text) {
  if (text.size() <= kMeasuredTextBytes) return text;
  // A canvas width to spare on the right covers glyph overhangs and a
  // picture that lays the text out a little wider or narrower than the
  // surface measures it (an export at another scale).
  const int64_t reach = 2 * int64_t{canvas.Width()} - x;
  if (reach <= 0) return {};
  if (HasRightToLeft(text)) return text;
  for (size_t n = kMeasuredTextBytes;; n *= 2) {
    const size_t cut = CharacterStart(text, n);
    if (cut >= text.size()) return text;
    if (canvas.TextWidth(std::string(text.substr(0, cut))) >= reach) return text.substr(0, cut);
  }
}

}  // namespace render
