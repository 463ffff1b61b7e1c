// Text from outside the program (a line of a project file, a file name) made
// safe to quote in a message: nothing in it can cut the message short, move
// the cursor of a terminal or turn into a replacement sign.
#pragma once

#include <string>
#include <string_view>

namespace platform {

/// The text with each control character written as an escape: "\0", "\t",
/// "\n", "\r", otherwise "\x" and two lower-case hex digits ("\x1b", "\x7f",
/// the C1 controls byte by byte as "\xc2\x9b"). Each byte that is not part of
/// valid UTF-8 is written as "\x" and its hex digits too. Everything else,
/// the backslash included, stays as it is, so escaping twice changes nothing.
std::string EscapeControlCharacters(std::string_view text);

/// At most maxBytes of the text's start, cut before a UTF-8 sequence rather
/// than inside it.
std::string_view Utf8Prefix(std::string_view text, size_t maxBytes);

}  // namespace platform
