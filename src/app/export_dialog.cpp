// The export options dialog; see export_dialog.h.
#include "app/export_dialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QRadioButton>
#include <QVBoxLayout>

namespace app {

namespace {

constexpr int kScales[] = {1, 2, 4};

}  // namespace

ExportDialog::ExportDialog(QWidget* parent) : QDialog(parent) {
  setObjectName("ExportDialog1");
  auto* form = new QFormLayout;

  scaleBox_ = new QComboBox(this);
  scaleBox_->setObjectName("ScaleBox1");
  for (const int s : kScales) {
    // Each scale multiplies a base of 800 x 600, so 2 reads "2x (1600 x 1200 pixels)". The number
    // itself goes in as item data for Ask to find and read.
    scaleBox_->addItem(QString("%1x (%2 x %3 pixels)").arg(s).arg(800 * s).arg(600 * s), s);
  }
  form->addRow("&Size:", scaleBox_);

  screenButton_ = new QRadioButton("S&creen: the surface's colours on black", this);
  screenButton_->setObjectName("ScreenPalette1");
  paperButton_ = new QRadioButton("&Paper: black on white, rays darkened", this);
  paperButton_->setObjectName("PaperPalette1");
  // The group makes the two buttons exclusive and does no placing; the layout below does that.
  auto* palette = new QButtonGroup(this);
  palette->addButton(screenButton_);
  palette->addButton(paperButton_);
  auto* colours = new QVBoxLayout;
  colours->addWidget(screenButton_);
  colours->addWidget(paperButton_);
  form->addRow("Colours:", colours);

  introBox_ = new QCheckBox("The &introduction text under the picture", this);
  introBox_->setObjectName("IntroBox1");
  tableBox_ = new QCheckBox("The ray &table after it", this);
  tableBox_->setObjectName("RayTableBox1");
  form->addRow(introBox_);
  form->addRow(tableBox_);

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  buttons->setObjectName("ButtonBox1");
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addWidget(buttons);
}

// Every call refills the widgets from choices, then blocks in exec. On cancel choices is
// untouched; on accept only the options that apply to this use are written, so the others keep
// their values for a later call.
bool ExportDialog::Ask(PictureUse use, ExportChoices& choices, bool rayTableShown) {
  const bool paged = use == PictureUse::Pdf || use == PictureUse::Print;
  setWindowTitle(use == PictureUse::Print ? "Print" : "Export Picture");
  scaleBox_->setEnabled(use == PictureUse::Png);
  const int at = scaleBox_->findData(choices.scale);
  // A scale missing from the list falls back to the first entry, 1x.
  scaleBox_->setCurrentIndex(at >= 0 ? at : 0);
  // Qt ignores unchecking the checked button of an exclusive group, so a switch happens when the
  // other one is checked.
  screenButton_->setChecked(choices.palette == render::Palette::Screen);
  paperButton_->setChecked(choices.palette == render::Palette::Paper);
  introBox_->setEnabled(paged);
  introBox_->setChecked(choices.introduction);
  tableBox_->setEnabled(paged && rayTableShown);
  // With no table shown the box appears clear, but the stored choice survives because the write
  // below is skipped.
  tableBox_->setChecked(choices.rayTable && rayTableShown);
  if (exec() != QDialog::Accepted) return false;

  if (use == PictureUse::Png) choices.scale = scaleBox_->currentData().toInt();
  choices.palette = paperButton_->isChecked() ? render::Palette::Paper : render::Palette::Screen;
  if (paged) {
    choices.introduction = introBox_->isChecked();
    if (rayTableShown) choices.rayTable = tableBox_->isChecked();
  }
  return true;
}

}  // namespace app
