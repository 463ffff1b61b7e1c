// The font dialog with a colour box; see dialog_font.h.
#include "app/dialog_font.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QVBoxLayout>

#include "app/dialog_common.h"

namespace app {

namespace {

// The order here is the order in the colour box: these entries take indexes 0 to 15, which leaves
// index 16 for the one custom colour SelectColor may append.
const struct {
  const char* name;
  platform::TColor color;
} kBasicColors[] = {
    {"Black", platform::RGB(0, 0, 0)},        {"Maroon", platform::RGB(128, 0, 0)},
    {"Green", platform::RGB(0, 128, 0)},      {"Olive", platform::RGB(128, 128, 0)},
    {"Navy", platform::RGB(0, 0, 128)},       {"Purple", platform::RGB(128, 0, 128)},
    {"Teal", platform::RGB(0, 128, 128)},     {"Gray", platform::RGB(128, 128, 128)},
    {"Silver", platform::RGB(192, 192, 192)}, {"Red", platform::RGB(255, 0, 0)},
    {"Lime", platform::RGB(0, 255, 0)},       {"Yellow", platform::RGB(255, 255, 0)},
    {"Blue", platform::RGB(0, 0, 255)},       {"Fuchsia", platform::RGB(255, 0, 255)},
    {"Aqua", platform::RGB(0, 255, 255)},     {"White", platform::RGB(255, 255, 255)},
};

QIcon Swatch(platform::TColor color) {
  QPixmap p(16, 12);
  p.fill(ToQColor(color));
  return QIcon(p);
}

}  // namespace

FontColorDialog::FontColorDialog(QWidget* parent) : QDialog(parent) {
  setObjectName("FontDialog1");
  setWindowTitle("Font");
  setModal(true);

  chooser_ = new QFontDialog(this);
  chooser_->setObjectName("FontChooser");
  // A QFontDialog is a window of its own by default; the plain widget flag embeds it in this
  // dialog's layout.
  chooser_->setWindowFlags(Qt::Widget);
  // The chooser's own buttons are left out because the button box below closes the whole dialog,
  // and a native font dialog could not sit inside a layout.
  chooser_->setOptions(QFontDialog::NoButtons | QFontDialog::DontUseNativeDialog);

  colorBox_ = new QComboBox(this);
  colorBox_->setObjectName("ColorBox");
  // The colour goes in as item data, which SelectColor searches and ChosenFont reads back; the
  // text is only for display.
  for (const auto& c : kBasicColors) colorBox_->addItem(Swatch(c.color), c.name, c.color);

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

  auto* colorRow = new QHBoxLayout;
  colorRow->addWidget(new QLabel("Color:", this));
  colorRow->addWidget(colorBox_);
  colorRow->addStretch();
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(chooser_);
  layout->addLayout(colorRow);
  layout->addWidget(buttons);
}

void FontColorDialog::SetChosenFont(const platform::TFont& font) {
  chooser_->setCurrentFont(ToQFont(font));
  SelectColor(font.Color);
}

platform::TFont FontColorDialog::ChosenFont() const {
  return FromQFont(chooser_->currentFont(), colorBox_->currentData().toInt());
}

void FontColorDialog::SelectColor(platform::TColor color) {
  int index = colorBox_->findData(color);
  if (index < 0) {
    // A colour from outside the list (a stored remark's) stays choosable.
    constexpr int kBasicCount = static_cast<int>(std::size(kBasicColors));
    // At most one custom entry exists: with 17 items the old one at index 16 goes first, so the
    // new one lands at 16 again. A basic colour, or the custom colour already there, was found
    // above and leaves the list alone.
    if (colorBox_->count() > kBasicCount) colorBox_->removeItem(kBasicCount);
    colorBox_->addItem(Swatch(color), "Custom", color);
    index = kBasicCount;
  }
  colorBox_->setCurrentIndex(index);
}

}  // namespace app
