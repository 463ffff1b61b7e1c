// Text quoted in messages: control characters and bytes that are not UTF-8
// are shown as escapes, everything else as it is.
#include "platform/message_text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace std::string_literals;

TEST(MessageText, EscapesControlCharactersAndInvalidBytes) {
  const std::pair<std::string, std::string> cases[] = {
      {"plain text 1.5", "plain text 1.5"},
      {"a\0b"s, "a\\0b"},
      {"\x1b[31mred", "\\x1b[31mred"},
      {"tab\there", "tab\\there"},
      {"\r\n", "\\r\\n"},
      {"\x7f\x01\x1f", "\\x7f\\x01\\x1f"},
      {"caf\xc3\xa9 \xe6\x96\x87 \xf0\x9f\x94\xa6", "caf\xc3\xa9 \xe6\x96\x87 \xf0\x9f\x94\xa6"},
      {"caf\xe9", "caf\\xe9"},  // Latin-1, not UTF-8
      {"\xc2\x9b"
       "2J",
       "\\xc2\\x9b2J"},                                         // a C1 control
      {"\xc0\xaf \xed\xa0\x80", "\\xc0\\xaf \\xed\\xa0\\x80"},  // overlong, surrogate
      {"\xf4\x90\x80\x80", "\\xf4\\x90\\x80\\x80"},             // beyond U+10FFFF
      {"\xe6\x96", "\\xe6\\x96"},                               // cut short
      {"C:\\x41", "C:\\x41"},                                   // a backslash stays
  };
  for (const auto& [in, out] : cases) {
    EXPECT_EQ(platform::EscapeControlCharacters(in), out) << out;
    EXPECT_EQ(platform::EscapeControlCharacters(out), out) << "escaping twice changes nothing";
  }
}

TEST(MessageText, PrefixIsNeverCutInsideASequence) {
  const std::string text = "ab\xe6\x96\x87z";  // a, b, one 3-byte character, z
  const std::pair<size_t, std::string> cases[] = {
      {2, "ab"}, {3, "ab"}, {4, "ab"}, {5, "ab\xe6\x96\x87"}, {6, text}, {60, text},
  };
  for (const auto& [max, prefix] : cases) {
    EXPECT_EQ(platform::Utf8Prefix(text, max), prefix) << max;
  }
  EXPECT_EQ(platform::Utf8Prefix("\x96\x96\x96\x96", 2), "\x96\x96") << "stray bytes cut anywhere";
}

}  // namespace
