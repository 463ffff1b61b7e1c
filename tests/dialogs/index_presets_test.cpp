// The materials of the medium dialogs: the index each writes, in either
// decimal separator, and which material an index box names.
#include "dialogs/index_presets.h"

#include <gtest/gtest.h>

#include "dialogs/form_checks.h"

namespace {

using dialogs::InstrumentDialog;

TEST(IndexPresets, EachMaterialWritesItsIndexThatTheBlockDialogAccepts) {
  const struct {
    const char* caption;
    const char* point;
    const char* comma;
  } expected[] = {{"water 1.33", "1.33", "1,33"},
                  {"glass 1.5", "1.5", "1,5"},
                  {"crown 1.52", "1.52", "1,52"},
                  {"flint 1.62", "1.62", "1,62"},
                  {"diamond 2.42", "2.42", "2,42"}};
  ASSERT_EQ(dialogs::IndexPresets().size(), std::size(expected));
  for (size_t i = 0; i < std::size(expected); ++i) {
    EXPECT_EQ(dialogs::IndexPresets()[i].caption, expected[i].caption);
    EXPECT_EQ(dialogs::PresetIndexText(i, '.'), expected[i].point);
    EXPECT_EQ(dialogs::PresetIndexText(i, ','), expected[i].comma);
    dialogs::InstrumentForm f;
    f.Which = InstrumentDialog::Block;
    f.Boxes = {"", "0", "0", "10", "10", "", dialogs::PresetIndexText(i, ','), ""};
    EXPECT_TRUE(dialogs::CheckInstrumentForm(f, ',').Passed()) << expected[i].caption;
  }
}

TEST(IndexPresets, AnIndexBoxNamesTheMaterialOfItsValueOrNone) {
  const struct {
    const char* text;
    char separator;
    std::optional<size_t> preset;
  } cases[] = {{"1.33", '.', 0},   {"1.330", '.', 0}, {"1,5", ',', 1},
               {"2.42", '.', 4},   {"1.34", '.', {}}, {"1", '.', {}},
               {"glass", '.', {}}, {"1.5", ',', {}},  {"", '.', {}}};
  for (const auto& c : cases) {
    EXPECT_EQ(dialogs::PresetOfIndex(c.text, c.separator), c.preset) << c.text;
  }
}

}  // namespace
