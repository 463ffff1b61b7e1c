// Each instrument dialog's layout against its record shape's field table:
// every box a field is shown in has its place, no place is without a field,
// and what the user may not edit is not editable.
#include "dialogs/dialog_layouts.h"

#include <gtest/gtest.h>

#include <map>
#include <type_traits>

#include "scene/kind_fields.h"

namespace {

using dialogs::InstrumentDialog;

/// Whether each box of the field table of Rec may be edited, by box number.
template <class Rec>
std::map<int, bool> EditableBoxes() {
  std::map<int, bool> boxes;
  for (const auto& f : scene::kFieldsOf<Rec>) {
    for (int box : f.boxes) {
      if (box != 0) boxes[box] = !f.readOnly;
    }
  }
  return boxes;
}

std::map<int, bool> PlacedBoxes(InstrumentDialog which) {
  std::map<int, bool> boxes;
  for (const dialogs::EditPlace& p : dialogs::LayoutOf(which).edits) {
    boxes[p.edit] = p.enabled && !p.readOnly;
  }
  return boxes;
}

TEST(DialogLayouts, EachShapesFieldsHaveTheirBoxesAndNoBoxIsWithoutAField) {
  const struct {
    InstrumentDialog which;
    std::map<int, bool> fields;
  } cases[] = {
      {InstrumentDialog::Light, EditableBoxes<scene::TLightRec>()},
      {InstrumentDialog::Block, EditableBoxes<scene::TQuadrateRec>()},
      {InstrumentDialog::Prism, EditableBoxes<scene::TTriangleRec>()},
      {InstrumentDialog::Lens, EditableBoxes<scene::TLensRec>()},
      {InstrumentDialog::IdealMirror, EditableBoxes<scene::TLensRec>()},
      {InstrumentDialog::SphereMirror, EditableBoxes<scene::TSphereMirrorRec>()},
      {InstrumentDialog::Mirror, EditableBoxes<scene::TPlaneMirrorRec>()},
      {InstrumentDialog::Line, EditableBoxes<scene::TPlaneMirrorRec>()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(dialogs::LayoutOf(c.which).name);
    EXPECT_FALSE(c.fields.empty());
    EXPECT_EQ(PlacedBoxes(c.which), c.fields);
  }
}

}  // namespace
