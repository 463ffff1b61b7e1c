// The experiment dialog; see dialog_experiment.h.
#include "app/dialog_experiment.h"

#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QScrollBar>

#include "dialogs/form_checks.h"
#include "platform/shell.h"

namespace app {

namespace {

/// The introduction box. It holds plain text, so whatever is pasted or
/// dropped into it goes in as its plain text; Qt 6.4's own insertion of
/// clipboard data crashes on a clipboard without any format (as a bare X
/// server's is until something is copied) and renders Markdown as rich text.
class PlainTextMemo : public QPlainTextEdit {
 public:
  using QPlainTextEdit::QPlainTextEdit;

 protected:
  bool canInsertFromMimeData(const QMimeData* source) const override {
    return source && source->hasText();
  }
  void insertFromMimeData(const QMimeData* source) override {
    if (!source || !source->hasText()) return;
    insertPlainText(source->text());
    ensureCursorVisible();
  }
};

}  // namespace

ExperimentFormDialog::ExperimentFormDialog(QWidget* parent, platform::Shell& shell)
    : FormDialog(parent, shell, "SyForm", 349, 359, false) {
  AddLabel("Label3", "coordinates:", 8, 8);
  AddLabel("Label1", "X:", 8, 36);
  edit1_ = AddEdit("Edit1", 28, 32, 120);
  AddLabel("Label2", "Y:", 180, 36);
  edit2_ = AddEdit("Edit2", 200, 32, 120);

  AddLabel("Label5", "run slowly:", 8, 68);
  AddLabel("Label6", "falst", 8, 92);
  scrollBar1_ = AddSlider("ScrollBar1", 44, 92, 258, 1000);
  AddLabel("Label7", "slow", 310, 92);

  AddLabel("Label4", "introduction:", 8, 120);
  memo1_ = new PlainTextMemo(this);
  memo1_->setObjectName("Memo1");
  memo1_->setFont(textFont_);
  memo1_->setGeometry(8, 140, 333, 145);
  memo1_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  memo1_->setTabChangesFocus(true);

  AddLabel("Label8", "partial reflections down to:", 8, 296);
  edit3_ = AddEdit("Edit3", 180, 292, 80);
  AddLabel("Label9", "% of a ray", 266, 296);
}

void ExperimentFormDialog::Load(const dialogs::ExperimentForm& form) {
  setWindowTitle(QString::fromStdString(form.Caption));
  edit1_->setText(QString::fromStdString(form.Boxes[1]));
  edit2_->setText(QString::fromStdString(form.Boxes[2]));
  edit3_->setText(QString::fromStdString(form.Boxes[3]));
  scrollBar1_->setValue(form.SlowDelay);
  QStringList lines;
  for (const auto& line : form.IntroductionLines) lines << QString::fromStdString(line);
  shownLines_ = form.IntroductionLines;
  shownText_ = lines.join('\n');
  memo1_->setPlainText(shownText_);
}

void ExperimentFormDialog::Store(dialogs::ExperimentForm& form) const {
  form.Boxes[1] = edit1_->text().toStdString();
  form.Boxes[2] = edit2_->text().toStdString();
  form.Boxes[3] = edit3_->text().toStdString();
  form.SlowDelay = scrollBar1_->value();
  // Every line of the memo, an empty last one included, so that the lines
  // that were put in come back unchanged.
  const QString text = memo1_->toPlainText();
  if (text == shownText_) {
    form.IntroductionLines = shownLines_;
    return;
  }
  form.IntroductionLines.clear();
  if (!text.isEmpty()) {
    for (const QString& line : text.split('\n'))
      form.IntroductionLines.push_back(line.toStdString());
  }
}

QLineEdit* ExperimentFormDialog::EditBox(int n) const {
  return n == 1 ? edit1_ : n == 2 ? edit2_ : n == 3 ? edit3_ : nullptr;
}

}  // namespace app
