// The instrument property dialogs; see dialog_instrument.h.
#include "app/dialog_instrument.h"

#include <QColorDialog>
#include <QComboBox>
#include <QFontMetrics>
#include <QLineEdit>
#include <QScrollBar>
#include <QStyle>
#include <algorithm>
#include <cmath>
#include <vector>

#include "dialogs/colour_choices.h"
#include "dialogs/dialog_layouts.h"
#include "dialogs/direction_box.h"
#include "dialogs/form_checks.h"
#include "dialogs/index_presets.h"
#include "platform/shell.h"

namespace app {

namespace {

using dialogs::EditPlace;
using dialogs::FormLayout;
using dialogs::InstrumentDialog;
using dialogs::kEditWidth;

/// A box shows at least this many characters: a sign, the nine significant
/// digits of a float's shortest decimal and the separator.
constexpr int kBoxCharacters = 11;
constexpr int kFloatDigits = 9;
/// The gap between the last box and the colour block.
constexpr int kBlockGap = 8;
/// The least gap between a caption and the box it names.
constexpr int kCaptionGap = 2;
constexpr int kColorBlockWidth = 104;
constexpr int kSwatchTop = 28, kSwatchHeight = 14;
constexpr int kSliderPitch = 22;

}  // namespace

InstrumentFormDialog::InstrumentFormDialog(QWidget* parent, platform::Shell& shell,
                                           InstrumentDialog which)
    : FormDialog(parent, shell, dialogs::LayoutOf(which).name, dialogs::LayoutOf(which).width,
                 dialogs::LayoutOf(which).height, dialogs::LayoutOf(which).resizable),
      which_(which) {
  const FormLayout layout = dialogs::LayoutOf(which);
  int labelNumber = 0;
  auto nextLabelName = [&] {
    if (++labelNumber == 5) ++labelNumber;  // Label5 is the colour label
    return QString("Label%1").arg(labelNumber);
  };
  for (const EditPlace& p : layout.edits) {
    captions_[p.edit] = AddLabel(nextLabelName(), p.caption, p.labelX, p.labelY);
    QLineEdit* edit = AddEdit(QString("Edit%1").arg(p.edit), p.x, p.y, p.width);
    edit->setEnabled(p.enabled);
    edit->setReadOnly(p.readOnly);
    edits_[p.edit] = edit;
  }
  if (which == InstrumentDialog::SphereMirror) {
    AddLabel(nextLabelName(), "angle:", 8, 68);
    connect(edits_[3], &QLineEdit::textChanged, this, [this] { UpdateFocalLengthBox(); });
  }
  if (which == InstrumentDialog::ThickLens) {
    for (int n : {4, 5, 6, 7}) {
      connect(edits_[n], &QLineEdit::textChanged, this, [this] { UpdateFocalLengthBox(); });
    }
    BuildShapeChooser(nextLabelName());
  }
  if (dialogs::HasDirectionBox(which)) {
    // Only the user's own typing: the boxes that follow are set by the form.
    for (int n = 1; n <= dialogs::kDirectionBox; ++n) {
      connect(edits_[n], &QLineEdit::textEdited, this, [this, n] { FollowDirection(n); });
    }
  }
  if (const auto& p = layout.presets) {
    presetsCaption_ = AddLabel(nextLabelName(), p->caption, p->labelX, p->labelY);
    presets_ = new QComboBox(this);
    presets_->setObjectName("ComboBox1");
    presets_->setFont(textFont_);
    presets_->addItem(dialogs::kOtherMaterial);
    for (const dialogs::IndexPreset& m : dialogs::IndexPresets()) {
      presets_->addItem(
          QString::fromUtf8(m.caption.data(), static_cast<qsizetype>(m.caption.size())));
    }
    presets_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    presets_->move(p->x, p->y);
    presets_->resize(std::max(p->width, presets_->sizeHint().width()),
                     presets_->sizeHint().height());
    QLineEdit* index = edits_[dialogs::kIndexBox];
    // A material chosen writes its index; an index typed names no material.
    connect(presets_, &QComboBox::activated, this, [this, index](int entry) {
      if (entry < 1) return;
      index->setText(QString::fromStdString(
          dialogs::PresetIndexText(static_cast<size_t>(entry - 1), shell_.DecimalSeparator())));
      index->setCursorPosition(0);
    });
    connect(index, &QLineEdit::textEdited, this, [this] { presets_->setCurrentIndex(0); });
  }
  const QList<QWidget*> before = findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
  BuildColorBlock(layout.width - kColorBlockWidth, layout.activeColorBlock);
  for (QWidget* w : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    if (!before.contains(w) && !w->isWindow()) colorBlock_.push_back({w, w->geometry()});
  }
  BuildChooserRow();
  AddLockBox();
  LayOut(BoxWidth({}));
}

void InstrumentFormDialog::BuildChooserRow() {
  const bool material = dialogs::HasMaterialChooser(which_);
  if (!material && !dialogs::HasColorModeChooser(which_)) return;
  constexpr int kTextWidth = 190;
  const int y = GrowDown(kChooserRowHeight);
  auto* chooser = new QComboBox(this);
  chooser->setObjectName(material ? "ComboBox2" : "ComboBox3");
  chooser->setFont(textFont_);
  for (const std::string& entry :
       material ? dialogs::MaterialEntries() : dialogs::ColorModeEntries()) {
    chooser->addItem(QString::fromStdString(entry));
  }
  chooser->setSizeAdjustPolicy(QComboBox::AdjustToContents);
  chooser->move(8, y);
  chooser->resize(chooser->sizeHint());
  chooserText_ =
      AddEdit(QString("Edit%1").arg(material ? dialogs::kMaterialBox : dialogs::kColorModeBox),
              8 + chooser->width() + 6, y, kTextWidth);
  if (material) {
    materials_ = chooser;
    materialSummary_ =
        AddLabel("MaterialSummary1", QString(), chooserText_->x() + kTextWidth + 8, y + 4);
    materialSummary_->setFont(textFont_);
    connect(chooser, &QComboBox::currentIndexChanged, this, [this] { ShowMaterialSummary(); });
    connect(chooserText_, &QLineEdit::textChanged, this, [this] { ShowMaterialSummary(); });
  } else {
    colorModes_ = chooser;
    connect(chooser, &QComboBox::currentIndexChanged, this, [this] { ShowColorMode(); });
    connect(chooserText_, &QLineEdit::textChanged, this, [this] { ShowColorMode(); });
  }
  chooserRowRight_ = chooserText_->x() + kTextWidth + (material ? 200 : 8);
  if (!material) {
    // A source's polarisation, which partial reflections weigh, after its colour.
    polarizations_ = new QComboBox(this);
    polarizations_->setObjectName("ComboBox4");
    polarizations_->setFont(textFont_);
    for (const std::string& entry : dialogs::PolarizationEntries()) {
      polarizations_->addItem(QString::fromStdString(entry));
    }
    polarizations_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    polarizations_->move(chooserRowRight_, y);
    polarizations_->resize(polarizations_->sizeHint());
    chooserRowRight_ = polarizations_->x() + polarizations_->width() + 8;
  }
}

void InstrumentFormDialog::ShowMaterialSummary() {
  const int entry = materials_->currentIndex();
  const auto m = dialogs::MaterialOfEntry(entry, chooserText_->text().toStdString(),
                                          shell_.DecimalSeparator());
  // Only the typed formulas take coefficients.
  const int presets = static_cast<int>(dialogs::MaterialEntries().size()) - 3;
  chooserText_->setEnabled(entry > presets);
  materialSummary_->setText(
      m ? QString::fromStdString(dialogs::MaterialSummary(*m, shell_.DecimalSeparator()))
        : QString());
  materialSummary_->adjustSize();
}

void InstrumentFormDialog::ShowColorMode() {
  const int entry = colorModes_->currentIndex();
  chooserText_->setEnabled(entry > 0);
  for (int i = 1; i <= 3; ++i) sliders_[i]->setEnabled(entry == 0);
  const auto s = dialogs::SpectrumOfEntry(entry, chooserText_->text().toStdString(),
                                          shell_.DecimalSeparator());
  // The swatch shows the colour the rays are drawn in; the record keeps its
  // own colour for RGB.
  platform::TColor shown = label5Color_;
  if (s && s->Mode == scene::ColorMode::Wavelength) shown = scene::WavelengthColor(s->Wavelength);
  if (s && s->Mode == scene::ColorMode::White) shown = platform::clWhite;
  QPalette p = swatch_->palette();
  p.setColor(QPalette::Window, ToQColor(shown));
  swatch_->setPalette(p);
}

int InstrumentFormDialog::BoxWidth(const dialogs::CoordinateFrame& frame) const {
  // The longest shortest decimal of a coordinate: a sign, the integer digits
  // of the largest magnitude on the 800 x 600 surface at the frame's origin
  // and scale, and as many more digits as a float's nine need. Angles in
  // degrees and the kinds' own numbers need no more than the minimum.
  const QChar separator = QChar::fromLatin1(shell_.DecimalSeparator());
  int integerDigits = 1;
  if (which_ != InstrumentDialog::SphereMirror && which_ != InstrumentDialog::CircleGlass &&
      which_ != InstrumentDialog::SemicircleGlass && which_ != InstrumentDialog::Protractor &&
      which_ != InstrumentDialog::ThickLens && which_ != InstrumentDialog::ParabolicMirror &&
      which_ != InstrumentDialog::Beam && which_ != InstrumentDialog::Fan) {
    const double scale = frame.Divisor();
    const double reach =
        scale *
        std::max({std::fabs(static_cast<double>(frame.OriginX)), std::fabs(800.0 - frame.OriginX),
                  std::fabs(static_cast<double>(frame.OriginY)), std::fabs(600.0 - frame.OriginY)});
    while (integerDigits < 40 && reach >= std::pow(10.0, integerDigits)) ++integerDigits;
  }
  QString sample = QString("-") + QString(std::max(integerDigits, kFloatDigits), QChar('0'));
  if (integerDigits < kFloatDigits) sample += separator;
  const QString minimum =
      QString("-") + QString(kBoxCharacters - 2, QChar('0')) + separator;  // 11 characters
  const QLineEdit* box = edits_[1];
  const QFontMetrics fm(box->font());
  const int text = std::max(fm.horizontalAdvance(sample), fm.horizontalAdvance(minimum));
  // QLineEdit keeps its frame, its text margins and two pixels a side, and
  // one for the cursor.
  const int frameWidth = box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, box);
  const QMargins margins = box->textMargins();
  return text + 2 * frameWidth + margins.left() + margins.right() + 2 * 2 + 1;
}

void InstrumentFormDialog::LayOut(int boxWidth) {
  const FormLayout layout = dialogs::LayoutOf(which_);
  boxWidth = std::max(boxWidth, kEditWidth);
  // A caption beside its box that the dialog's font makes wider than the form
  // left room for pushes the box along by the difference.
  const auto captionOverflow = [&](const EditPlace& q) {
    if (q.labelX >= q.x || std::abs(q.labelY - 4 - q.y) >= 21) return 0;
    return std::max(0, q.labelX + captions_[q.edit]->sizeHint().width() + kCaptionGap - q.x);
  };
  // What lies right of a box in its row moves along by as much as the box grew
  // or was pushed.
  const auto shiftAt = [&](int x, int y) {
    int shift = 0;
    for (const EditPlace& q : layout.edits) {
      if (std::abs(q.y - y) >= 21) continue;
      if (q.x < x) shift += std::max(0, boxWidth - q.width);
      if (q.x <= x) shift += captionOverflow(q);
    }
    return shift;
  };
  int right = 0;
  for (const EditPlace& p : layout.edits) {
    captions_[p.edit]->move(p.labelX + shiftAt(p.labelX, p.labelY - 4), p.labelY);
    const int x = p.x + shiftAt(p.x, p.y);
    // A box laid out wider than the numbers need (the polygon's vertices) keeps its width.
    const int width = std::max(boxWidth, p.width);
    edits_[p.edit]->setGeometry(x, p.y, width, edits_[p.edit]->height());
    right = std::max(right, x + width);
  }
  if (const auto& p = layout.presets) {
    presetsCaption_->move(p->labelX + shiftAt(p->labelX, p->labelY - 4), p->labelY);
    int x = std::max(p->x + shiftAt(p->x, p->y),
                     presetsCaption_->x() + presetsCaption_->sizeHint().width() + kCaptionGap);
    // The materials stay in the column of the index box they write.
    for (const EditPlace& q : layout.edits) {
      if (q.edit == dialogs::kIndexBox && q.x == p->x) x = std::max(x, edits_[q.edit]->x());
    }
    presets_->move(x, p->y);
    right = std::max(right, x + presets_->width());
  }
  const int width =
      std::max({layout.width, right + kBlockGap + kColorBlockWidth, chooserRowRight_});
  const int blockShift = width - layout.width;
  for (const auto& [widget, place] : colorBlock_)
    widget->setGeometry(place.translated(blockShift, 0));
  SetClientWidth(width);
  boxWidth_ = boxWidth;
}

void InstrumentFormDialog::BuildColorBlock(int x, bool active) {
  // The caption in the dialog's own text colour, readable on any instrument
  // colour, and under it a swatch of the colour itself.
  auto* label = new ClickLabel("Color:(Click here)", this);
  label->setObjectName("Label5");
  auto* swatch = new ClickLabel(QString(), this);
  swatch->setObjectName("Label5Swatch");
  swatch->setFrameStyle(QFrame::Box | QFrame::Plain);
  swatch->setAutoFillBackground(true);
  if (active) {
    label->setFont(textFont_);
    label->onClick = [this] { ChooseColor(); };
    swatch->onClick = [this] { ChooseColor(); };
  }  // the spherical mirror's block keeps the 11-pixel window font and is inert
  label->adjustSize();
  label->move(std::min(x, width() - label->width() - 4), 8);  // keep the caption whole
  swatch->setGeometry(x, kSwatchTop, kColorBlockWidth - 8, kSwatchHeight);
  label5_ = label;
  swatch_ = swatch;
  ShowLabelColor(label5Color_);

  const struct {
    const char* caption;
    platform::TColor color;
  } channels[] = {
      {"R:", platform::clRed}, {"G:", platform::RGB(0, 255, 0)}, {"B:", platform::clBlue}};
  for (int i = 1; i <= 3; ++i) {
    const int y = kSwatchTop + kSwatchHeight + 6 + kSliderPitch * (i - 1);
    QLabel* caption = AddLabel(QString("ColorLabel%1").arg(i), channels[i - 1].caption, x, y);
    SetTextColor(caption, channels[i - 1].color);
    sliders_[i] = AddSlider(QString("ScrollBar%1").arg(i), x + 18, y, kColorBlockWidth - 26, 255);
    if (active) {
      connect(sliders_[i], &QScrollBar::valueChanged, this, [this] { SliderMoved(); });
    }
  }
}

void InstrumentFormDialog::Load(const dialogs::InstrumentForm& form) {
  setWindowTitle(QString::fromStdString(form.Caption));
  frame_ = form.Frame;
  const int boxWidth = BoxWidth(form.Frame);
  if (boxWidth != boxWidth_) LayOut(boxWidth);
  for (int i = 1; i <= dialogs::kBoxCount; ++i) {
    if (!edits_[i]) continue;
    edits_[i]->setText(QString::fromStdString(form.Boxes[i]));
    edits_[i]->setCursorPosition(0);  // a number reads from its start
  }
  if (which_ == InstrumentDialog::SphereMirror || which_ == InstrumentDialog::ThickLens)
    UpdateFocalLengthBox();  // whatever the model's focal length box held
  if (shapes_) shapes_->setCurrentIndex(0);
  if (dialogs::HasDirectionBox(which_)) turnFrom_ = {edits_[3]->text(), edits_[4]->text()};
  if (presets_) ShowPresetOfIndex();
  ShowLabelColor(form.Color);
  SetSliders(form);
  if (chooserText_) {
    chooserText_->setText(
        QString::fromStdString(materials_ ? form.MaterialText : form.ColorModeText));
    chooserText_->setCursorPosition(0);
  }
  if (materials_) {
    materials_->setCurrentIndex(form.MaterialEntry);
    ShowMaterialSummary();
  }
  if (colorModes_) {
    colorModes_->setCurrentIndex(form.ColorModeEntry);
    ShowColorMode();
  }
  if (polarizations_) polarizations_->setCurrentIndex(form.PolarizationEntry);
  ShowLockBox(form.Lockable, form.Locked);
}

void InstrumentFormDialog::Store(dialogs::InstrumentForm& form) const {
  for (int i = 1; i <= dialogs::kBoxCount; ++i) {
    if (edits_[i]) form.Boxes[i] = edits_[i]->text().toStdString();
  }
  form.Color = label5Color_;
  for (int i = 1; i <= 3; ++i) form.ColorChannels[i] = sliders_[i]->value();
  if (materials_) {
    form.MaterialEntry = materials_->currentIndex();
    form.MaterialText = chooserText_->text().toStdString();
  }
  if (colorModes_) {
    form.ColorModeEntry = colorModes_->currentIndex();
    form.ColorModeText = chooserText_->text().toStdString();
  }
  if (polarizations_) form.PolarizationEntry = polarizations_->currentIndex();
  form.Locked = LockTicked();
}

dialogs::InstrumentForm InstrumentFormDialog::Scratch() const {
  dialogs::InstrumentForm scratch;
  scratch.Which = which_;
  return scratch;
}

QLineEdit* InstrumentFormDialog::EditBox(int n) const {
  if (n == dialogs::kMaterialBox || n == dialogs::kColorModeBox) return chooserText_;
  return n >= 1 && n <= dialogs::kBoxCount ? edits_[n] : nullptr;
}

void InstrumentFormDialog::ShowLabelColor(platform::TColor color) {
  label5Color_ = color;
  QPalette p = swatch_->palette();
  p.setColor(QPalette::Window, ToQColor(color));
  swatch_->setPalette(p);
}

void InstrumentFormDialog::SetSliders(const dialogs::InstrumentForm& form) {
  // The label already shows the model's colour; the sliders follow it quietly.
  for (int i = 1; i <= 3; ++i) {
    const QSignalBlocker quiet(sliders_[i]);
    sliders_[i]->setValue(form.ColorChannels[i]);
  }
}

void InstrumentFormDialog::UpdateFocalLengthBox() {
  dialogs::InstrumentForm shown;
  shown.Which = which_;
  if (which_ == InstrumentDialog::ThickLens) {
    for (int n = 4; n <= 9; ++n) shown.Boxes[n] = edits_[n]->text().toStdString();
    dialogs::UpdateFocalLengthBox(shown, shell_.DecimalSeparator());
    edits_[9]->setText(QString::fromStdString(shown.Boxes[9]));
    edits_[9]->setCursorPosition(0);
    return;
  }
  shown.Boxes[3] = edits_[3]->text().toStdString();
  shown.Boxes[6] = edits_[6]->text().toStdString();
  dialogs::UpdateFocalLengthBox(shown, shell_.DecimalSeparator());
  edits_[6]->setText(QString::fromStdString(shown.Boxes[6]));
  edits_[6]->setCursorPosition(0);
}

void InstrumentFormDialog::BuildShapeChooser(const QString& captionName) {
  constexpr int kShapeRow = 192;
  AddLabel(captionName, "starting shape:", 8, kShapeRow + 4);
  shapes_ = new QComboBox(this);
  shapes_->setObjectName("ComboBox2");
  shapes_->setFont(textFont_);
  for (const char* shape : {"(as it is)", "biconvex", "biconcave", "plano-convex", "meniscus"}) {
    shapes_->addItem(shape);
  }
  shapes_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
  shapes_->move(112, kShapeRow);
  shapes_->resize(std::max(dialogs::kPresetWidth, shapes_->sizeHint().width()),
                  shapes_->sizeHint().height());
  connect(shapes_, &QComboBox::activated, this, [this](int entry) { ChooseLensShape(entry); });
}

void InstrumentFormDialog::ChooseLensShape(int entry) {
  if (entry < 1) return;
  dialogs::InstrumentForm shown;
  shown.Which = which_;
  for (int n = 4; n <= 9; ++n) shown.Boxes[n] = edits_[n]->text().toStdString();
  dialogs::ApplyLensShape(shown, static_cast<scene::LensShape>(entry - 1),
                          shell_.DecimalSeparator());
  for (int n : {4, 5, 7, 9}) {
    edits_[n]->setText(QString::fromStdString(shown.Boxes[n]));
    edits_[n]->setCursorPosition(0);
  }
}

void InstrumentFormDialog::FollowDirection(int edited) {
  dialogs::InstrumentForm shown = Scratch();
  shown.Frame = frame_;
  for (int n = 1; n <= dialogs::kDirectionBox; ++n)
    shown.Boxes[n] = edits_[n]->text().toStdString();
  const char separator = shell_.DecimalSeparator();
  const bool turned = edited == dialogs::kDirectionBox;
  if (turned) {
    shown.Boxes[3] = turnFrom_[0].toStdString();
    shown.Boxes[4] = turnFrom_[1].toStdString();
    dialogs::TurnToDirectionBox(shown, separator);
  } else {
    dialogs::UpdateDirectionBox(shown, separator);
    turnFrom_ = {edits_[3]->text(), edits_[4]->text()};
  }
  for (int n : turned ? std::vector<int>{3, 4} : std::vector<int>{dialogs::kDirectionBox}) {
    const QString text = QString::fromStdString(shown.Boxes[n]);
    if (edits_[n]->text() == text) continue;
    edits_[n]->setText(text);
    edits_[n]->setCursorPosition(0);
  }
}

void InstrumentFormDialog::ShowPresetOfIndex() {
  const auto preset = dialogs::PresetOfIndex(edits_[dialogs::kIndexBox]->text().toStdString(),
                                             shell_.DecimalSeparator());
  presets_->setCurrentIndex(preset ? static_cast<int>(*preset) + 1 : 0);
}

void InstrumentFormDialog::SliderMoved() {
  ShowLabelColor(
      dialogs::SliderColor(sliders_[1]->value(), sliders_[2]->value(), sliders_[3]->value()));
  if (colorModes_) ShowColorMode();
}

void InstrumentFormDialog::ChooseColor() {
  // Built at the first click: a colour dialog costs as much as the rest of
  // the form. It opens at the colour the block shows, the instrument's.
  if (!colorDialog1_) {
    colorDialog1_ = new QColorDialog(this);
    colorDialog1_->setObjectName("ColorDialog1");
    colorDialog1_->setOption(QColorDialog::DontUseNativeDialog);
  }
  colorDialog1_->setCurrentColor(ToQColor(label5Color_));
  if (ExecWithFocus(*colorDialog1_) != QDialog::Accepted) return;
  dialogs::InstrumentForm chosen;
  chosen.Which = which_;
  dialogs::ColorChosen(chosen, FromQColor(colorDialog1_->selectedColor()));
  ShowLabelColor(chosen.Color);
  SetSliders(chosen);
}

}  // namespace app
