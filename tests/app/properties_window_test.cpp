// The Properties command in the real window: the tool button and both menu
// items open the experiment dialog with nothing selected, and a double click
// on a selected instrument edits it without dragging it afterwards.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "app/main_window.h"
#include "app/qt_dialogs.h"
#include "app/surface_widget.h"
#include "main_window_probe.h"

namespace {

/// Once the event loop runs again, records which modal dialog is up and lets
/// `act` finish it; with no dialog up it does nothing.
void OnModal(QWidget** shown, std::function<void(QWidget*)> act) {
  QTimer::singleShot(0, [shown, act] {
    QWidget* d = QApplication::activeModalWidget();
    *shown = d;
    if (d) act(d);
  });
}

void PressCancel(QWidget* d) {
  QTest::mouseClick(d->findChild<QPushButton*>("Button2"), Qt::LeftButton);
}

TEST(PropertiesWindow, ToolButtonAndMenuItemsOpenTheExperimentDialogWhenNothingIsSelected) {
  app::MainWindow form;
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  QWidget* const experiment = form.Dialogs().ExperimentDialog();
  const std::function<void()> commands[] = {
      [&] { QTest::mouseClick(form.Button("SpeedButton1"), Qt::LeftButton); },
      [&] { form.Action("N14")->trigger(); },
      [&] { form.Action("N5")->trigger(); },
  };
  for (const auto& command : commands) {
    QWidget* shown = nullptr;
    OnModal(&shown, PressCancel);
    command();
    EXPECT_EQ(shown, experiment);
  }
  EXPECT_EQ(form.Action("N5")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_S));
}

// Catches the focus left nowhere after a dialog or its message box closes (a
// bare X server gives it back to no window), which loses the next keys.
TEST(PropertiesWindow, FocusComesBackToTheWindowTheDialogCameFrom) {
  app::MainWindow form;
  form.show();
  form.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
  QWidget* shown = nullptr;
  bool dialogActive = false, dialogActiveAfterMessage = false;
  QString selectedAfterMessage;
  OnModal(&shown, [&](QWidget* d) {
    dialogActive = QTest::qWaitForWindowActive(d);
    auto* edit1 = d->findChild<QLineEdit*>("Edit1");
    edit1->setText("x");
    QTimer::singleShot(0, [] {
      if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) box->accept();
    });
    QTest::mouseClick(d->findChild<QPushButton*>("Button1"), Qt::LeftButton);
    dialogActiveAfterMessage = QTest::qWaitForWindowActive(d);
    selectedAfterMessage = edit1->selectedText();
    PressCancel(d);
  });
  form.Action("N14")->trigger();
  ASSERT_EQ(shown, form.Dialogs().ExperimentDialog());
  EXPECT_TRUE(dialogActive);
  EXPECT_TRUE(dialogActiveAfterMessage);
  EXPECT_EQ(selectedAfterMessage, "x");
  EXPECT_TRUE(QTest::qWaitForWindowActive(&form));
  EXPECT_EQ(QApplication::activeWindow(), &form);
}

TEST(PropertiesWindow, ADialogIsBuiltAtItsFirstShowingAndKeptForTheNext) {
  app::MainWindow form;
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  EXPECT_TRUE(form.findChildren<QDialog*>().isEmpty()) << "no form is built at start-up";
  QWidget* shown[2] = {};
  for (QWidget*& s : shown) {
    OnModal(&s, [](QWidget* d) {
      d->findChild<QLineEdit*>("Edit1")->setText("7");
      PressCancel(d);
    });
    form.Action("N14")->trigger();
  }
  ASSERT_NE(shown[0], nullptr);
  EXPECT_EQ(shown[1], shown[0]);
  EXPECT_EQ(form.findChildren<QDialog*>().size(), 1);
  EXPECT_EQ(FormsOf(form).Experiment.Boxes[1], "7");
}

TEST(PropertiesWindow, DoubleClickEditsTheSelectedLightAndTheNextMoveDragsNothing) {
  app::MainWindow form;
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  auto& s = WorkbenchOf(form).scene;
  auto& light = s.Lights.Items[0];
  light = {"", 100, 100, 200, 100, 1, 255, 255, 255};
  s.Lights.Count = 1;
  QWidget* surface = form.Image1();

  // Nothing selected: a double click on empty surface opens nothing.
  QWidget* shown = nullptr;
  OnModal(&shown, PressCancel);
  QTest::mouseDClick(surface, Qt::LeftButton, {}, QPoint(400, 400));
  QApplication::processEvents();
  EXPECT_EQ(shown, nullptr);

  QTest::mouseClick(surface, Qt::LeftButton, {}, QPoint(150, 100));
  ASSERT_EQ(s.SelKind, scene::tlLight);
  OnModal(&shown, [](QWidget* d) {
    d->findChild<QLineEdit*>("Edit1")->setText("120");
    QTest::mouseClick(d->findChild<QPushButton*>("Button1"), Qt::LeftButton);
  });
  QTest::mouseDClick(surface, Qt::LeftButton, {}, QPoint(150, 100));
  EXPECT_EQ(shown, form.Dialogs().DialogFor(dialogs::InstrumentDialog::Light));
  EXPECT_EQ(light.X1, 120.0f);

  // The dialog has closed; the first move afterwards is swallowed whatever
  // the double click's second press had grabbed.
  EXPECT_TRUE(WorkbenchOf(form).words.IgnoreNextMove);
  QTest::mouseMove(surface, QPoint(180, 130));
  EXPECT_FALSE(WorkbenchOf(form).words.IgnoreNextMove);
  EXPECT_EQ(s.DragMode, scene::Dragging::None);
  QTest::mouseRelease(surface, Qt::LeftButton, {}, QPoint(180, 130));
  EXPECT_EQ(light.X1, 120.0f);
  EXPECT_EQ(light.Y1, 100.0f);
}

}  // namespace

TEST(PropertiesWindow, TypingAnAngleAimsTheLightAndThePointBoxesFollow) {
  app::MainWindow form;
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  auto& s = WorkbenchOf(form).scene;
  s.OriginX = 100;
  s.OriginY = 300;
  s.Lights.Items[0] = {"", 100, 300, 300, 300, 1, 255, 255, 255};
  s.Lights.Count = 1;
  s.SelKind = scene::tlLight;
  s.Lights.Current = 0;
  QString followedX, followedY, followedAngle;
  QWidget* shown = nullptr;
  OnModal(&shown, [&](QWidget* d) {
    auto* angle = d->findChild<QLineEdit*>("Edit5");
    angle->selectAll();
    QTest::keyClicks(angle, "90");
    followedX = d->findChild<QLineEdit*>("Edit3")->text();
    followedY = d->findChild<QLineEdit*>("Edit4")->text();
    auto* x1 = d->findChild<QLineEdit*>("Edit1");
    x1->selectAll();
    QTest::keyClicks(x1, "-200");  // the first point moves left: the angle follows
    followedAngle = angle->text();
    QTest::mouseClick(d->findChild<QPushButton*>("Button1"), Qt::LeftButton);
  });
  form.Action("N14")->trigger();
  ASSERT_EQ(shown, form.Dialogs().DialogFor(dialogs::InstrumentDialog::Light));
  EXPECT_EQ(followedX, "0");
  EXPECT_EQ(followedY, "200");
  EXPECT_EQ(followedAngle, "45");
  const auto& light = s.Lights.Items[0];
  EXPECT_EQ(light.X1, -100);
  EXPECT_EQ(light.X2, 100);
  EXPECT_EQ(light.Y2, 100);
}

TEST(PropertiesWindow, AMaterialWritesTheBlocksIndexAndATypedIndexNamesNone) {
  app::MainWindow form;
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  auto& s = WorkbenchOf(form).scene;
  s.Quadrates.Items[0] = {"", 100, 100, 200, 200, 1.5f, 255, 255, 255};
  s.Quadrates.Count = 1;
  s.SelKind = scene::tlQuadrate;
  s.Quadrates.Current = 0;
  QString shownFirst, afterChoice, afterTyping;
  QWidget* shown = nullptr;
  OnModal(&shown, [&](QWidget* d) {
    auto* materials = d->findChild<QComboBox*>("ComboBox1");
    auto* index = d->findChild<QLineEdit*>("Edit6");
    shownFirst = materials->currentText();
    materials->setFocus();
    QTest::keyClick(materials, Qt::Key_Down);  // from glass to crown
    afterChoice = materials->currentText() + " " + index->text();
    index->selectAll();
    QTest::keyClicks(index, "1.7");
    afterTyping = materials->currentText();
    QTest::keyClick(materials, Qt::Key_End);  // diamond
    QTest::mouseClick(d->findChild<QPushButton*>("Button1"), Qt::LeftButton);
  });
  form.Action("N14")->trigger();
  ASSERT_EQ(shown, form.Dialogs().DialogFor(dialogs::InstrumentDialog::Block));
  EXPECT_EQ(shownFirst, "glass 1.5");
  EXPECT_EQ(afterChoice, "crown 1.52 1.52");
  EXPECT_EQ(afterTyping, "other");
  EXPECT_EQ(s.Quadrates.Items[0].RefractiveIndex, 2.42f);
}
