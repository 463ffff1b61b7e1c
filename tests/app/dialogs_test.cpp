// The Qt property dialogs on the offscreen platform: their look, their keys,
// the colour and font blocks, and how Ok and Cancel hand the model back.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QColorDialog>
#include <QComboBox>
#include <QFontDatabase>
#include <QFontDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <cstdlib>
#include <functional>

#include "app/dialog_common.h"
#include "app/dialog_font.h"
#include "app/dialog_instrument.h"
#include "app/qt_canvas.h"
#include "app/qt_dialogs.h"
#include "dialogs/form_checks.h"
#include "fake_shell.h"

namespace app {
namespace {

using dialogs::InstrumentDialog;

/// Runs `act` on the open modal dialog once the modal loop has started.
void WhenShown(std::function<void()> act) {
  QTimer::singleShot(0, act);
}

/// The modal window that is up now (a dialog opened from another dialog).
QWidget* TopModal() {
  return QApplication::activeModalWidget();
}

template <class T>
T* Child(QWidget* dialog, const char* name) {
  T* child = dialog->findChild<T*>(name);
  EXPECT_NE(child, nullptr) << name;
  return child;
}

/// A nested dialog that should have opened did not: fail, and close whatever
/// is modal so that the test ends.
void CloseStray() {
  ADD_FAILURE() << "the expected dialog is not open";
  if (QWidget* w = TopModal()) w->close();
}

QColor TextColor(QWidget* w) {
  return w->palette().color(QPalette::WindowText);
}

/// The colour the colour block's swatch shows.
QColor SwatchColor(QWidget* dialog) {
  auto* swatch = Child<QLabel>(dialog, "Label5Swatch");
  return swatch ? swatch->palette().color(QPalette::Window) : QColor();
}

class Dialogs : public ::testing::Test {
 protected:
  testing_support::FakeShell shell;
  QtDialogs qt{nullptr, shell};
  dialogs::Forms forms;
};

TEST_F(Dialogs, LookAsTheirFormsSay) {
  struct Case {
    QWidget* dialog;
    const char* name;
    const char* caption;
    QSize client;
    std::vector<std::pair<const char*, const char*>> edits;  ///< name and initial text
  };
  const Case cases[] = {
      {qt.DialogFor(InstrumentDialog::Light),
       "GxForm",
       "light",
       {379, 186},
       {{"Edit5", "0"}, {"Edit6", "1"}}},
      {qt.DialogFor(InstrumentDialog::Block),
       "FxblForm",
       "quadrate medium",
       {315, 182},
       {{"Edit6", "1"}}},
      {qt.DialogFor(InstrumentDialog::Prism),
       "SjblForm",
       "triangle medium(prism)",
       {311, 182},
       {{"Edit5", ""}, {"Edit7", ""}, {"Edit6", "1"}}},
      {qt.DialogFor(InstrumentDialog::Mirror), "JzForm", "mirror", {311, 182}, {{"Edit5", "0"}}},
      {qt.DialogFor(InstrumentDialog::Lens),
       "TjForm",
       "ideal converging lens",
       {313, 183},
       {{"Edit5", "0"}, {"Edit6", "1"}}},
      {qt.DialogFor(InstrumentDialog::Line), "XdForm", "Line", {313, 181}, {{"Edit5", "0"}}},
      {qt.DialogFor(InstrumentDialog::SphereMirror),
       "QmjForm",
       "convex mirror",
       {313, 184},
       {{"Edit4", "-60"}, {"Edit5", "60"}, {"Edit6", "1"}}},
      {qt.TextDialog(),
       "TextForm",
       "remark",
       {316, 184},
       {{"Edit1", "Edit1"},
        {"Edit2", "Edit1"},
        {"Edit3", "Edit1"},
        {"Edit4", "Edit1"},
        {"Edit5", "0"}}},
      {qt.ExperimentDialog(),
       "SyForm",
       "experiment",
       {349, 359},
       {{"Edit1", "Edit1"}, {"Edit2", "Edit1"}, {"Edit3", "1"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_NE(c.dialog, nullptr);
    EXPECT_EQ(c.dialog->objectName(), c.name);
    EXPECT_EQ(c.dialog->windowTitle(), c.caption);
    // The instrument dialogs grow wider where their boxes need the room to
    // show whole numbers (see the test below); their height is the form's,
    // and a row more where they choose a material or a colour mode.
    if (dynamic_cast<app::InstrumentFormDialog*>(c.dialog)) {
      const bool chooser = c.dialog->findChild<QComboBox*>("ComboBox2") ||
                           c.dialog->findChild<QComboBox*>("ComboBox3");
      EXPECT_EQ(c.dialog->height(), c.client.height() + (chooser ? app::kChooserRowHeight : 0));
      EXPECT_GE(c.dialog->width(), c.client.width());
      for (const QWidget* w : c.dialog->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (w->isWindow()) continue;
        EXPECT_TRUE(c.dialog->rect().contains(w->geometry())) << w->objectName().toStdString();
      }
    } else {
      EXPECT_EQ(c.dialog->size(), c.client);
    }
    for (const auto& [name, text] : c.edits) {
      if (auto* e = Child<QLineEdit>(c.dialog, name)) {
        EXPECT_EQ(e->text(), text) << name;
      }
    }
    auto* ok = Child<QPushButton>(c.dialog, "Button1");
    auto* cancel = Child<QPushButton>(c.dialog, "Button2");
    ASSERT_TRUE(ok && cancel);
    EXPECT_EQ(ok->text(), "&Ok");
    EXPECT_EQ(cancel->text(), "&Cancel");
    EXPECT_FALSE(ok->autoDefault() || ok->isDefault() || cancel->autoDefault() ||
                 cancel->isDefault());
    EXPECT_GT(ok->x(), cancel->x());
  }
}

// Catches a dialog that opens without the keyboard focus in its first box, or
// with that box's text unselected, so that typing at once goes elsewhere.
TEST_F(Dialogs, EveryShowingStartsInTheFirstBoxWithItsTextSelected) {
  struct Case {
    const char* name;
    std::function<void()> show;
    QWidget* dialog;
  };
  auto instrument = [&](dialogs::InstrumentForm& f) {
    f.Boxes[1] = "12.5";
    return [&] { qt.ShowModal(f); };
  };
  forms.Remark.Boxes[1] = "12.5";
  forms.Experiment.Boxes[1] = "12.5";
  const Case cases[] = {
      {"light", instrument(forms.Light), qt.DialogFor(InstrumentDialog::Light)},
      {"quadrate", instrument(forms.Block), qt.DialogFor(InstrumentDialog::Block)},
      {"triangle", instrument(forms.Prism), qt.DialogFor(InstrumentDialog::Prism)},
      {"plane mirror", instrument(forms.Mirror), qt.DialogFor(InstrumentDialog::Mirror)},
      {"lens", instrument(forms.Lens), qt.DialogFor(InstrumentDialog::Lens)},
      {"line", instrument(forms.Line), qt.DialogFor(InstrumentDialog::Line)},
      {"sphere mirror", instrument(forms.SphereMirror),
       qt.DialogFor(InstrumentDialog::SphereMirror)},
      {"remark", [&] { qt.ShowModal(forms.Remark); }, qt.TextDialog()},
      {"experiment", [&] { qt.ShowModal(forms.Experiment); }, qt.ExperimentDialog()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (int showing = 0; showing < 2; ++showing) {
      QWidget* focused = nullptr;
      QString selected;
      bool active = false;
      WhenShown([&] {
        active = QTest::qWaitForWindowActive(c.dialog);
        focused = QApplication::focusWidget();
        if (auto* edit = qobject_cast<QLineEdit*>(focused)) selected = edit->selectedText();
        // Ok moves the focus to the button; the next showing starts over.
        QTest::mouseClick(Child<QPushButton>(c.dialog, "Button1"), Qt::LeftButton);
        if (c.dialog->isVisible()) c.dialog->close();
      });
      c.show();
      EXPECT_TRUE(active) << "showing " << showing;
      EXPECT_EQ(focused, c.dialog->findChild<QLineEdit*>("Edit1")) << "showing " << showing;
      EXPECT_EQ(selected, "12.5");
    }
  }
}

// The boxes once showed the end of a long number: X1 -284.38024 as "4.38024".
TEST_F(Dialogs, EveryBoxShowsItsWholeNumberFromItsStart) {
  // The longest shortest decimal of a float on the surface, and numbers of
  // the dispersion example.
  const char* const texts[] = {"-399.999969", "-284.38024", "-9.24802", "18.5903549",
                               "-179.999985"};
  for (InstrumentDialog which :
       {InstrumentDialog::Light, InstrumentDialog::Block, InstrumentDialog::Prism,
        InstrumentDialog::Mirror, InstrumentDialog::Lens, InstrumentDialog::Line,
        InstrumentDialog::SphereMirror, InstrumentDialog::IdealMirror}) {
    auto* d = dynamic_cast<app::InstrumentFormDialog*>(qt.DialogFor(which));
    ASSERT_NE(d, nullptr);
    SCOPED_TRACE(d->objectName().toStdString());
    for (const char* text : texts) {
      SCOPED_TRACE(text);
      dialogs::InstrumentForm form;
      form.Which = which;
      form.Frame = {400, 300, 1};
      for (int i = 1; i <= 7; ++i) form.Boxes[i] = text;
      d->Load(form);
      d->show();
      ASSERT_TRUE(QTest::qWaitForWindowExposed(d));
      for (QLineEdit* box : d->findChildren<QLineEdit*>()) {
        if (box->text() != text) continue;  // the focal length box computes its own
        SCOPED_TRACE(box->objectName().toStdString());
        const int middle = box->height() / 2;
        const int left = box->contentsRect().left() + 3, right = box->contentsRect().right() - 3;
        EXPECT_EQ(box->cursorPositionAt({left, middle}), 0) << "from its start";
        EXPECT_EQ(box->cursorPositionAt({right, middle}), box->text().size()) << "to its end";
      }
      auto* edit1 = Child<QLineEdit>(d, "Edit1");
      EXPECT_TRUE(edit1->hasFocus() || !QApplication::focusWidget());
      EXPECT_EQ(edit1->selectedText(), edit1->text()) << "Edit1 starts selected";
      d->hide();
    }
  }
}

TEST_F(Dialogs, InstrumentControlsAndTheirStates) {
  for (InstrumentDialog which :
       {InstrumentDialog::Light, InstrumentDialog::Block, InstrumentDialog::Prism,
        InstrumentDialog::Mirror, InstrumentDialog::Lens, InstrumentDialog::Line,
        InstrumentDialog::SphereMirror, InstrumentDialog::IdealMirror}) {
    QWidget* d = qt.DialogFor(which);
    SCOPED_TRACE(d->objectName().toStdString());
    auto* label = Child<QLabel>(d, "Label5");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), "Color:(Click here)");
    EXPECT_EQ(SwatchColor(d), QColor(255, 255, 255));
    // The caption keeps the dialog's own text colour, dark on its light face,
    // and sits beside the swatch.
    EXPECT_EQ(TextColor(label), d->palette().color(QPalette::WindowText));
    EXPECT_GT(
        std::abs(TextColor(label).lightness() - d->palette().color(QPalette::Window).lightness()),
        128);
    auto* swatch = Child<QLabel>(d, "Label5Swatch");
    ASSERT_NE(swatch, nullptr);
    EXPECT_TRUE(d->rect().contains(swatch->geometry()));
    EXPECT_FALSE(swatch->geometry().intersects(label->geometry()));
    EXPECT_LT(swatch->y() - label->geometry().bottom(), 10);
    for (const char* name : {"ScrollBar1", "ScrollBar2", "ScrollBar3"}) {
      auto* bar = Child<QScrollBar>(d, name);
      ASSERT_NE(bar, nullptr);
      EXPECT_EQ(bar->orientation(), Qt::Horizontal);
      EXPECT_EQ(bar->minimum(), 0);
      EXPECT_EQ(bar->maximum(), 255);
    }
  }
  // The two-point dialogs' angle boxes take a typed direction.
  for (InstrumentDialog which :
       {InstrumentDialog::Light, InstrumentDialog::Lens, InstrumentDialog::IdealMirror,
        InstrumentDialog::Mirror, InstrumentDialog::Line}) {
    auto* angle = Child<QLineEdit>(qt.DialogFor(which), "Edit5");
    EXPECT_TRUE(angle->isEnabled()) << static_cast<int>(which);
    EXPECT_FALSE(angle->isReadOnly()) << static_cast<int>(which);
  }
  EXPECT_FALSE(
      Child<QLineEdit>(qt.DialogFor(InstrumentDialog::SphereMirror), "Edit6")->isEnabled());
  EXPECT_TRUE(Child<QLineEdit>(qt.DialogFor(InstrumentDialog::Prism), "Edit5")->isEnabled());
  EXPECT_TRUE(Child<QLineEdit>(qt.TextDialog(), "Edit3")->isReadOnly());
  EXPECT_TRUE(Child<QLineEdit>(qt.TextDialog(), "Edit4")->isReadOnly());
  EXPECT_EQ(Child<QLabel>(qt.TextDialog(), "Label7")->text(), "Click here to select the font");

  QWidget* sy = qt.ExperimentDialog();
  EXPECT_EQ(Child<QScrollBar>(sy, "ScrollBar1")->maximum(), 1000);
  EXPECT_EQ(Child<QPlainTextEdit>(sy, "Memo1")->toPlainText(), "Memo1");
  EXPECT_EQ(Child<QPlainTextEdit>(sy, "Memo1")->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
}

// Catches a caption running under the box beside it: "refractive index:" lost
// its colon under the index box of the medium dialogs.
TEST_F(Dialogs, EveryCaptionEndsBeforeTheBoxBesideIt) {
  // Every instrument dialog there is: past the last one there is none.
  for (int i = 0; QWidget* d = qt.DialogFor(static_cast<InstrumentDialog>(i)); ++i) {
    SCOPED_TRACE(d->objectName().toStdString());
    std::vector<QWidget*> boxes;
    for (QWidget* w : d->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
      if (qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w)) boxes.push_back(w);
    }
    for (QLabel* label : d->findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
      if (label->text().isEmpty()) continue;
      const QRect text(label->pos(), label->sizeHint());
      for (const QWidget* box : boxes) {
        const QRect place = box->geometry();
        if (place.left() <= text.left() || !place.contains(place.left(), text.center().y()))
          continue;
        EXPECT_LT(text.right(), place.left())
            << label->text().toStdString() << " and " << box->objectName().toStdString();
      }
    }
  }
}

TEST_F(Dialogs, EnterAndEscPressNothingAndCancelDiscards) {
  dialogs::InstrumentForm& form = forms.Light;
  form.Color = platform::RGB(10, 20, 30);
  bool stayedOpen = false;
  WhenShown([&] {
    QWidget* d = qt.DialogFor(InstrumentDialog::Light);
    auto* edit1 = Child<QLineEdit>(d, "Edit1");
    edit1->setText("5");
    QTest::keyClick(edit1, Qt::Key_Return);
    QTest::keyClick(edit1, Qt::Key_Escape);
    QTest::keyClick(Child<QPushButton>(d, "Button1"), Qt::Key_Return);
    stayedOpen = d->isVisible();
    Child<QScrollBar>(d, "ScrollBar1")->setValue(200);
    QTest::mouseClick(Child<QPushButton>(d, "Button2"), Qt::LeftButton);
  });
  qt.ShowModal(form);
  EXPECT_TRUE(stayedOpen);
  EXPECT_FALSE(form.Accepted);
  EXPECT_TRUE(shell.messages.empty());
}

TEST_F(Dialogs, SliderRecoloursTheLabelAndOkHandsItBack) {
  dialogs::InstrumentForm& form = forms.Block;
  for (int i = 1; i <= 4; ++i) form.Boxes[i] = "1";
  form.Color = platform::RGB(10, 20, 30);
  QColor whileMoving;
  int sliderAtShow = -1;
  WhenShown([&] {
    QWidget* d = qt.DialogFor(InstrumentDialog::Block);
    auto* green = Child<QScrollBar>(d, "ScrollBar2");
    sliderAtShow = green->value();
    green->setValue(200);
    whileMoving = SwatchColor(d);
    QTest::mouseClick(Child<QPushButton>(d, "Button1"), Qt::LeftButton);
  });
  qt.ShowModal(form);
  EXPECT_EQ(sliderAtShow, 20);
  EXPECT_EQ(whileMoving, QColor(10, 200, 30));
  EXPECT_TRUE(form.Accepted);
  EXPECT_EQ(form.ColorChannels[2], 200);
  EXPECT_EQ(form.Color, platform::RGB(10, 200, 30));
}

TEST_F(Dialogs, FailedCheckShowsTheMessageAndFocusesTheBox) {
  dialogs::InstrumentForm& form = forms.Lens;
  for (int i = 1; i <= 4; ++i) form.Boxes[i] = "1";
  form.Boxes[2] = "12a";
  form.Boxes[6] = "0";
  QWidget* d = qt.DialogFor(InstrumentDialog::Lens);
  std::vector<QWidget*> focused;
  std::vector<QString> selectedTexts;
  WhenShown([&] {
    auto* ok = Child<QPushButton>(d, "Button1");
    QTest::mouseClick(ok, Qt::LeftButton);
    focused.push_back(d->focusWidget());
    selectedTexts.push_back(Child<QLineEdit>(d, "Edit2")->selectedText());
    Child<QLineEdit>(d, "Edit2")->setText("2");
    QTest::mouseClick(ok, Qt::LeftButton);
    focused.push_back(d->focusWidget());
    selectedTexts.push_back(Child<QLineEdit>(d, "Edit6")->selectedText());
    Child<QLineEdit>(d, "Edit6")->setText("0.001");
    QTest::mouseClick(ok, Qt::LeftButton);
  });
  qt.ShowModal(form);
  EXPECT_EQ(shell.messages,
            (std::vector<std::string>{"Sorry,It is not a number", "Sorry,It is invalid number"}));
  ASSERT_EQ(focused.size(), 2u);
  EXPECT_EQ(focused[0], d->findChild<QLineEdit*>("Edit2"));
  EXPECT_EQ(focused[1], d->findChild<QLineEdit*>("Edit6"));
  // The offending texts were selected, so that typing replaced them.
  EXPECT_EQ(selectedTexts, (std::vector<QString>{"12a", "0"}));
  EXPECT_TRUE(form.Accepted);
  EXPECT_EQ(form.Boxes[2], "2");
  EXPECT_EQ(form.Boxes[6], "0.001");
}

TEST_F(Dialogs, CloseBoxActsAsCancelAndContentsStay) {
  dialogs::ExperimentForm& form = forms.Experiment;
  form.Boxes = {"", "400", "300", "1"};
  form.IntroductionLines = {"one", "", "three"};
  form.SlowDelay = 100;
  bool enterKeptOpen = false;
  WhenShown([&] {
    QWidget* d = qt.ExperimentDialog();
    auto* memo = Child<QPlainTextEdit>(d, "Memo1");
    memo->setFocus();
    memo->moveCursor(QTextCursor::End);
    QTest::keyClick(memo, Qt::Key_Return);  // a new line in the memo, nothing else
    QTest::keyClicks(memo, "four");
    enterKeptOpen = d->isVisible();
    d->close();
  });
  qt.ShowModal(form);
  EXPECT_TRUE(enterKeptOpen);
  EXPECT_FALSE(form.Accepted);
  EXPECT_EQ(form.IntroductionLines, (std::vector<std::string>{"one", "", "three", "four"}));

  // Unchanged texts come back unchanged, an empty last line included.
  form.IntroductionLines = {"a", ""};
  form.Boxes[1] = "12.5";
  WhenShown([&] {
    QWidget* d = qt.ExperimentDialog();
    QTest::mouseClick(Child<QPushButton>(d, "Button1"), Qt::LeftButton);
    Child<QLineEdit>(d, "Edit1")->setText("-50");
    QTest::mouseClick(Child<QPushButton>(d, "Button1"), Qt::LeftButton);
  });
  qt.ShowModal(form);
  EXPECT_EQ(shell.messages, std::vector<std::string>{"Sorry,It is not a number"});
  EXPECT_TRUE(form.Accepted);
  EXPECT_EQ(form.Boxes[1], "-50");
  EXPECT_EQ(form.IntroductionLines, (std::vector<std::string>{"a", ""}));
}

// Catches an introduction of one empty line coming back empty after Ok.
TEST_F(Dialogs, UntouchedMemoHandsBackTheLinesItWasGiven) {
  dialogs::ExperimentForm& form = forms.Experiment;
  form.Boxes = {"", "0", "0", "1"};
  for (const std::vector<std::string>& lines :
       std::vector<std::vector<std::string>>{{""}, {}, {"", ""}, {"a", ""}}) {
    form.IntroductionLines = lines;
    WhenShown([&] {
      QTest::mouseClick(Child<QPushButton>(qt.ExperimentDialog(), "Button1"), Qt::LeftButton);
    });
    qt.ShowModal(form);
    EXPECT_TRUE(form.Accepted);
    EXPECT_EQ(form.IntroductionLines, lines) << lines.size() << " lines";
  }
}

// Catches the colour chooser opening at black (or at its last colour) for a
// white light, where an Ok makes the ray invisible.
TEST_F(Dialogs, ColorDialogOpensAtTheInstrumentsColour) {
  dialogs::InstrumentForm& form = forms.Light;
  const platform::TColor shown[] = {platform::clWhite, platform::RGB(0, 128, 255)};
  QColor openedWith[2];
  QColor afterChoice, afterSlider;
  int blueAfterChoice = -1;
  for (int round = 0; round < 2; ++round) {
    form.Color = shown[round];
    WhenShown([&, round] {
      QWidget* d = qt.DialogFor(InstrumentDialog::Light);
      WhenShown([&, round] {
        auto* colors = qobject_cast<QColorDialog*>(TopModal());
        if (!colors) return CloseStray();
        EXPECT_EQ(colors->objectName(), "ColorDialog1");
        openedWith[round] = colors->currentColor();
        colors->setCurrentColor(QColor(1, 2, 3));
        if (round == 0) {
          colors->accept();
        } else {
          colors->reject();
        }
      });
      QTest::mouseClick(Child<QLabel>(d, round == 0 ? "Label5" : "Label5Swatch"), Qt::LeftButton);
      if (round == 0) {
        afterChoice = SwatchColor(d);
        blueAfterChoice = Child<QScrollBar>(d, "ScrollBar3")->value();
      } else {
        // A slider moved since: the chooser opens at the colour shown now.
        Child<QScrollBar>(d, "ScrollBar1")->setValue(200);
        WhenShown([&] {
          if (auto* colors = qobject_cast<QColorDialog*>(TopModal())) {
            afterSlider = colors->currentColor();
            colors->reject();
          }
        });
        QTest::mouseClick(Child<QLabel>(d, "Label5"), Qt::LeftButton);
      }
      QTest::mouseClick(Child<QPushButton>(d, "Button2"), Qt::LeftButton);
    });
    qt.ShowModal(form);
  }
  EXPECT_EQ(openedWith[0], QColor(255, 255, 255));
  EXPECT_EQ(openedWith[1], QColor(0, 128, 255));
  EXPECT_EQ(afterChoice, QColor(1, 2, 3));  // the chosen colour, in the swatch and sliders
  EXPECT_EQ(blueAfterChoice, 3);
  EXPECT_EQ(afterSlider, QColor(200, 128, 255));
  // The cancelled choice changed nothing.
  EXPECT_EQ(SwatchColor(qt.DialogFor(InstrumentDialog::Light)), QColor(200, 128, 255));
  EXPECT_EQ(form.Color, platform::RGB(200, 128, 255));
}

TEST_F(Dialogs, SphereMirrorColourBlockIsInert) {
  dialogs::InstrumentForm& form = forms.SphereMirror;
  form.Color = platform::RGB(0, 128, 255);
  bool colorDialogOpened = false;
  WhenShown([&] {
    QWidget* d = qt.DialogFor(InstrumentDialog::SphereMirror);
    WhenShown([&] {
      if (auto* m = qobject_cast<QColorDialog*>(TopModal())) {
        colorDialogOpened = true;
        m->reject();
      }
    });
    QTest::mouseClick(Child<QLabel>(d, "Label5"), Qt::LeftButton);
    Child<QScrollBar>(d, "ScrollBar1")->setValue(99);
    EXPECT_EQ(SwatchColor(d), QColor(0, 128, 255));
    QTest::mouseClick(Child<QPushButton>(d, "Button2"), Qt::LeftButton);
  });
  qt.ShowModal(form);
  EXPECT_FALSE(colorDialogOpened);
  EXPECT_EQ(form.Color, platform::RGB(0, 128, 255));
  EXPECT_EQ(form.ColorChannels[1], 99);  // Properties takes the sliders on Ok
}

// Catches the spherical mirror's "focal length:" box showing a stale value
// (always "1") instead of half the radius.
TEST_F(Dialogs, SphereMirrorFocalLengthBoxFollowsTheRadius) {
  dialogs::InstrumentForm& form = forms.SphereMirror;
  form.Boxes = {"", "100", "100", "80.3", "-60", "60", "1", ""};
  QString atShow, afterTyping;
  WhenShown([&] {
    QWidget* d = qt.DialogFor(InstrumentDialog::SphereMirror);
    atShow = Child<QLineEdit>(d, "Edit6")->text();
    auto* radius = Child<QLineEdit>(d, "Edit3");
    radius->selectAll();
    QTest::keyClicks(radius, "25");
    afterTyping = Child<QLineEdit>(d, "Edit6")->text();
    QTest::mouseClick(Child<QPushButton>(d, "Button1"), Qt::LeftButton);
  });
  qt.ShowModal(form);
  EXPECT_EQ(atShow, "40.15");
  EXPECT_EQ(afterTyping, "12.5");
  EXPECT_TRUE(form.Accepted);
  EXPECT_EQ(form.Boxes[6], "12.5");
}

TEST_F(Dialogs, FontDialogSetsTheSampleAndOpensWithItsLastFont) {
  dialogs::RemarkForm& form = forms.Remark;
  platform::TFont openedWith[2];
  QFont chosen = QFont("DejaVu Sans", 20);
  chosen.setBold(true);
  for (int round = 0; round < 2; ++round) {
    WhenShown([&, round] {
      QWidget* d = qt.TextDialog();
      WhenShown([&, round] {
        auto* fonts = dynamic_cast<FontColorDialog*>(TopModal());
        if (!fonts) return CloseStray();
        openedWith[round] = fonts->ChosenFont();
        if (round == 0) {
          fonts->Chooser()->setCurrentFont(chosen);
          fonts->ColorBox()->setCurrentIndex(fonts->ColorBox()->findText("Red"));
          fonts->accept();
        } else {
          fonts->Chooser()->setCurrentFont(QFont("DejaVu Sans", 30));
          fonts->reject();
        }
      });
      QTest::mouseClick(Child<QLabel>(d, "Label7"), Qt::LeftButton);
      QTest::mouseClick(Child<QPushButton>(d, "Button2"), Qt::LeftButton);
    });
    qt.ShowModal(form);
  }
  EXPECT_EQ(openedWith[0].Size, 8);
  EXPECT_EQ(openedWith[0].Color, platform::clWhite);
  EXPECT_EQ(openedWith[1].Size, 20);
  EXPECT_TRUE(openedWith[1].Bold);
  // A font picked before Cancel stays in the sample.
  EXPECT_EQ(form.SampleFont.Size, 20);
  EXPECT_TRUE(form.SampleFont.Bold);
  EXPECT_EQ(form.SampleFont.Color, platform::clRed);
  EXPECT_EQ(form.ChooserFont, form.SampleFont);
  EXPECT_EQ(Child<QLabel>(qt.TextDialog(), "Label7")->font().pointSize(), 20);
  EXPECT_EQ(TextColor(Child<QLabel>(qt.TextDialog(), "Label7")), QColor(255, 0, 0));
}

TEST_F(Dialogs, RemarkTakesWholeNumbersAndText) {
  dialogs::RemarkForm& form = forms.Remark;
  form.Boxes = {"", "12.5", "10", "20", "30", ""};
  WhenShown([&] {
    QWidget* d = qt.TextDialog();
    auto* ok = Child<QPushButton>(d, "Button1");
    QTest::mouseClick(ok, Qt::LeftButton);
    Child<QLineEdit>(d, "Edit1")->setText("12");
    QTest::mouseClick(ok, Qt::LeftButton);
    EXPECT_EQ(d->focusWidget(), d->findChild<QLineEdit*>("Edit5"));
    Child<QLineEdit>(d, "Edit5")->setText(" ");
    QTest::mouseClick(ok, Qt::LeftButton);
  });
  qt.ShowModal(form);
  EXPECT_EQ(shell.messages,
            (std::vector<std::string>{"Sorry,It is not a number", "It can not be empty"}));
  EXPECT_TRUE(form.Accepted);
  EXPECT_EQ(form.Boxes[5], " ");
}

// The sample of a remark whose size reads as zero from its file showed Qt's
// default size, while the surface draws it at the smallest listed size.
TEST_F(Dialogs, RemarkSampleShowsASizeOfZeroAsTheSurfaceDrawsIt) {
  dialogs::RemarkForm& form = forms.Remark;
  form.Boxes = {"", "10", "10", "20", "30", "text"};
  form.SampleFont = platform::TFont{"DejaVu Sans", 0, platform::clWhite};
  int shown = -1;
  WhenShown([&] {
    QWidget* d = qt.TextDialog();
    shown = Child<QLabel>(d, "Label7")->font().pointSize();
    QTest::mouseClick(Child<QPushButton>(d, "Button1"), Qt::LeftButton);
  });
  qt.ShowModal(form);
  EXPECT_EQ(shown, DrawnPointSize(0));
  EXPECT_EQ(shown, QFontDatabase::standardSizes().front());
  EXPECT_TRUE(form.Accepted);
  EXPECT_EQ(form.SampleFont.Size, 0) << "an Ok without a new font keeps the stored size";
}

// Catches a crash inside Qt's own paste into the introduction (on a clipboard
// without any format, as a bare X server has) and rich text pasted as such.
TEST_F(Dialogs, IntroductionTakesPastesAsPlainText) {
  struct Case {
    const char* name;
    std::function<QMimeData*()> clipboard;  ///< nullptr: an empty clipboard
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"empty clipboard", [] { return nullptr; }, {"abcfirstabcfirstabcfirst"}},
      {"Markdown first",
       [] {
         auto* data = new QMimeData;
         data->setData("text/markdown", "**b** c");
         data->setText("**b** c");
         return data;
       },
       {"**b** cabcfirst**b** cabcfirst**b** cabcfirst"}},
  };
  dialogs::ExperimentForm& form = forms.Experiment;
  form.Boxes = {"", "0", "0", "1"};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    form.IntroductionLines = {"first"};
    if (QMimeData* data = c.clipboard()) {
      QApplication::clipboard()->setMimeData(data);
    } else {
      QApplication::clipboard()->clear();
    }
    WhenShown([&] {
      QWidget* d = qt.ExperimentDialog();
      auto* memo = Child<QPlainTextEdit>(d, "Memo1");
      QTest::mouseClick(memo->viewport(), Qt::LeftButton, {}, QPoint(4, 4));
      QTest::keyClick(memo, Qt::Key_V, Qt::ControlModifier);
      QTest::keyClicks(memo, "abc");
      QTest::keyClick(memo, Qt::Key_A, Qt::ControlModifier);
      QTest::keyClick(memo, Qt::Key_C, Qt::ControlModifier);
      QTest::keyClick(memo, Qt::Key_End);
      QTest::keyClick(memo, Qt::Key_V, Qt::ControlModifier);
      QTest::keyClick(memo, Qt::Key_V, Qt::ControlModifier);
      QTest::mouseClick(Child<QPushButton>(d, "Button1"), Qt::LeftButton);
    });
    qt.ShowModal(form);
    EXPECT_TRUE(form.Accepted);
    EXPECT_EQ(form.IntroductionLines, c.lines);
  }
}

}  // namespace
}  // namespace app
