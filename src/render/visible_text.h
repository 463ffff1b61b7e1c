// The part of a long text that can show on a canvas. A remark is one line of
// text, and a file may hold one of many megabytes; the canvas would shape and
// lay out every character of it on every repaint although only the first few
// hundred can fall inside the 800x600 surface. Only that part is handed on.
#pragma once

#include <cstddef>
#include <string_view>

#include "platform/canvas.h"

namespace render {

/// Texts up to this many bytes are drawn as they are, unmeasured.
inline constexpr size_t kMeasuredTextBytes = 4096;

/// The prefix of `text` that can show when it is drawn in the canvas's font
/// with its left edge at x (surface pixels): one that reaches at least one
/// canvas width past the right edge, cut where a character starts. The whole
/// text when it is short, when it holds right-to-left script (whose visual
/// order a cut would change) or when no shorter prefix reaches that far; an
/// empty text when it starts more than a canvas width right of the canvas.
std::string_view VisibleText(platform::Canvas& canvas, int x, std::string_view text);

/// Whether text (UTF-8) holds a right-to-left letter or a bidirectional
/// control that starts right-to-left order.
bool HasRightToLeft(std::string_view text);

}  // namespace render
