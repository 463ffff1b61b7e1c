// The instrument dialogs' layouts as data: each dialog's form name and size,
// and for each box its number (the Qt form's Edit1..Edit7, the number the
// record shape's field table gives the field it shows), its caption and its
// place in client pixels, whether it is enabled and whether it is read-only.
// The Qt forms are built from these; a test holds them to the field tables.
#pragma once

#include <optional>
#include <vector>

#include "dialogs/forms.h"

namespace dialogs {

/// One edit box with its caption label, in client pixels.
struct EditPlace {
  int edit;
  const char* caption;
  int labelX, labelY;
  int x, y, width;
  bool enabled = true;
  bool readOnly = false;
};

struct FormLayout {
  const char* name;
  int width, height;
  bool resizable;
  std::vector<EditPlace> edits;
  bool activeColorBlock;
  /// The materials chooser (index_presets.h) with its caption, where the
  /// dialog has one; its `edit` is 0.
  std::optional<EditPlace> presets = std::nullopt;
};

/// The materials chooser's width before the Qt form widens it to its entries.
inline constexpr int kPresetWidth = 100;

/// The width of the polygon dialog's box of vertices, which holds them all.
inline constexpr int kVertexBoxWidth = 330;

/// The boxes' width in the forms' own layouts, before the Qt form widens them.
inline constexpr int kEditWidth = 60;

/// The layout of dialog `which`, as its form was drawn.
FormLayout LayoutOf(InstrumentDialog which);

}  // namespace dialogs
