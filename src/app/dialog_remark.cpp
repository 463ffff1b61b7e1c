// The remark dialog; see dialog_remark.h.
#include "app/dialog_remark.h"

#include <QLineEdit>

#include "app/dialog_font.h"
#include "dialogs/form_checks.h"
#include "platform/shell.h"

namespace app {

RemarkFormDialog::RemarkFormDialog(QWidget* parent, platform::Shell& shell)
    : FormDialog(parent, shell, "TextForm", 316, 184, false) {
  const struct {
    int edit;
    const char* caption;
    int labelX, labelY, x, y, width;
    bool readOnly;
  } places[] = {{1, "X1:", 8, 12, 32, 8, 73, false},
                {2, "Y1:", 8, 40, 32, 36, 73, false},
                {3, "X2:", 160, 12, 184, 8, 73, true},
                {4, "Y2:", 160, 40, 184, 36, 73, true},
                {5, "text:", 8, 72, 48, 68, 260, false}};
  for (const auto& p : places) {
    AddLabel(QString("Label%1").arg(p.edit), p.caption, p.labelX, p.labelY);
    edits_[p.edit] = AddEdit(QString("Edit%1").arg(p.edit), p.x, p.y, p.width);
    edits_[p.edit]->setReadOnly(p.readOnly);
  }

  auto* sample = new ClickLabel("Click here to select the font", this);
  sample->setObjectName("Label7");
  sample->move(8, 100);
  sample->onClick = [this] { ChooseFont(); };
  label7_ = sample;
  AddLockBox();
}

FontColorDialog* RemarkFormDialog::FontDialog1() {
  // Built at its first use: the font chooser lists every family and style.
  if (!fontDialog1_) fontDialog1_ = new FontColorDialog(this);
  return fontDialog1_;
}

void RemarkFormDialog::Load(const dialogs::RemarkForm& form) {
  setWindowTitle(QString::fromStdString(form.Caption));
  for (int i = 1; i <= 5; ++i) edits_[i]->setText(QString::fromStdString(form.Boxes[i]));
  ShowSampleFont(form.SampleFont);
  fontDialog1Font_ = form.ChooserFont;
  ShowLockBox(form.Lockable, form.Locked);
}

void RemarkFormDialog::Store(dialogs::RemarkForm& form) const {
  for (int i = 1; i <= 5; ++i) form.Boxes[i] = edits_[i]->text().toStdString();
  form.SampleFont = label7Font_;
  form.ChooserFont = fontDialog1Font_;
  form.Locked = LockTicked();
}

QLineEdit* RemarkFormDialog::EditBox(int n) const {
  return n >= 1 && n <= 5 ? edits_[n] : nullptr;
}

void RemarkFormDialog::ShowSampleFont(const platform::TFont& font) {
  label7Font_ = font;
  label7_->setFont(ToQFont(font));
  SetTextColor(label7_, font.Color);
  label7_->adjustSize();
}

void RemarkFormDialog::ChooseFont() {
  FontColorDialog* chooser = FontDialog1();
  chooser->SetChosenFont(fontDialog1Font_);
  if (ExecWithFocus(*chooser) != QDialog::Accepted) return;
  fontDialog1Font_ = chooser->ChosenFont();
  ShowSampleFont(fontDialog1Font_);
}

}  // namespace app
