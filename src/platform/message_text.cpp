#include "platform/message_text.h"

#include <cstdint>

namespace platform {

namespace {

constexpr char kHex[] = "0123456789abcdef";

void AppendHex(std::string& out, unsigned char byte) {
  out += "\\x";
  out += kHex[byte >> 4];
  out += kHex[byte & 0xF];
}

bool IsContinuation(unsigned char byte) {
  return (byte & 0xC0) == 0x80;
}

/// The length of the valid UTF-8 sequence at text[i], or 0 when the byte
/// there does not start one (overlong forms, surrogates and values beyond
/// U+10FFFF are not valid).
size_t SequenceLength(std::string_view text, size_t i) {
  const auto at = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned char lead = at(i);
  size_t length = 0;
  unsigned char low = 0x80, high = 0xBF;  // allowed range of the second byte
  if (lead < 0x80) return 1;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return 0;
  }
  if (i + length > text.size()) return 0;
  if (at(i + 1) < low || at(i + 1) > high) return 0;
  for (size_t k = 2; k < length; ++k) {
    if (!IsContinuation(at(i + k))) return 0;
  }
  return length;
}

}  // namespace

std::string EscapeControlCharacters(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    const auto byte = static_cast<unsigned char>(text[i]);
    const size_t length = SequenceLength(text, i);
    if (length == 0) {
      AppendHex(out, byte);
      ++i;
    } else if (length == 1) {
      switch (byte) {
        case '\0':
          out += "\\0";
          break;
        case '\t':
          out += "\\t";
          break;
        case '\n':
          out += "\\n";
          break;
        case '\r':
          out += "\\r";
          break;
        default:
          if (byte < 0x20 || byte == 0x7F) {
            AppendHex(out, byte);
          } else {
            out += static_cast<char>(byte);
          }
      }
      ++i;
    } else if (byte == 0xC2 && static_cast<unsigned char>(text[i + 1]) <= 0x9F) {
      // U+0080..U+009F: the C1 controls (0x9B starts a terminal command).
      AppendHex(out, byte);
      AppendHex(out, static_cast<unsigned char>(text[i + 1]));
      i += 2;
    } else {
      out.append(text.substr(i, length));
      i += length;
    }
  }
  return out;
}

std::string_view Utf8Prefix(std::string_view text, size_t maxBytes) {
  if (text.size() <= maxBytes) return text;
  // The cut falls inside a sequence when continuation bytes of a valid
  // sequence that starts before it follow it; stray continuation bytes are
  // escaped one by one and may be cut anywhere.
  size_t lead = maxBytes;
  while (lead > 0 && maxBytes - lead < 3 &&
         IsContinuation(static_cast<unsigned char>(text[lead]))) {
    --lead;
  }
  const size_t length = SequenceLength(text, lead);
  if (lead < maxBytes && length > 0 && lead + length > maxBytes) return text.substr(0, lead);
  return text.substr(0, maxBytes);
}

}  // namespace platform
