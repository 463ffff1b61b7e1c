// Locked instruments and the Introduction dock in the window: the "Locked"
// check box of an instrument's dialog locks it, Edit > Unlock All frees the
// bench, and the dock shows the introduction of the file that opened.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDockWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <string>

#include "app/desktop_habits.h"
#include "app/main_window.h"
#include "app/settings.h"
#include "app/surface_widget.h"
#include "main_window_probe.h"
#include "platform/file_io.h"
#include "project/file_commands.h"

namespace {

using app::MainWindow;

/// Once the event loop runs again, lets `act` finish the modal dialog that is
/// up, and notes that one was.
void OnModal(bool* shown, std::function<void(QWidget*)> act) {
  QTimer::singleShot(0, [shown, act] {
    QWidget* d = QApplication::activeModalWidget();
    *shown = d != nullptr;
    if (d) act(d);
  });
}

struct LockWindow : ::testing::Test {
  void SetUp() override {
    form = std::make_unique<MainWindow>();
    KeepDesktopOut(*form);
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
  }
  scene::Scene& S() { return WorkbenchOf(*form).scene; }
  QWidget* Surface() { return form->findChild<QWidget*>("Image1"); }
  /// Writes a JSON experiment with `intro` and `instruments` and opens it.
  void OpenJson(const std::string& intro, const std::string& instruments = "") {
    const std::string path = folder.filePath("lesson.lmx").toStdString();
    const std::string text =
        "{\"format\": \"Lumivex experiment\", \"version\": 2, "
        "\"origin\": [0, 0], \"scale\": 1, \"introduction\": \"" +
        intro + "\", \"instruments\": [" + instruments + "]}";
    ASSERT_TRUE(platform::WriteWholeFileAtomically(path, text).Ok);
    ASSERT_TRUE(project::OpenPath(WorkbenchOf(*form), CanvasOf(*form), *form, path));
    form->FinishOpen(true, true);
  }
  std::unique_ptr<MainWindow> form;
  QTemporaryDir folder;
};

constexpr char kBlock[] =
    "{\"kind\": \"quadrate\", \"corner1\": [100, 100], \"corner2\": [200, 200], \"index\": 1.5, "
    "\"color\": [255, 255, 255]}";

TEST_F(LockWindow, TheLockedBoxLocksTheInstrumentAndUnlockAllFreesIt) {
  OpenJson("", kBlock);
  QTest::mouseClick(Surface(), Qt::LeftButton, {}, QPoint(150, 150));
  ASSERT_EQ(S().SelKind, scene::tlQuadrate);
  bool shown = false, boxShown = false;
  OnModal(&shown, [&](QWidget* d) {
    auto* locked = d->findChild<QCheckBox*>("CheckBox1");
    boxShown = locked && locked->isVisible() && locked->text() == "Locked" && !locked->isChecked();
    if (locked) locked->setChecked(true);
    QTest::mouseClick(d->findChild<QPushButton*>("Button1"), Qt::LeftButton);
  });
  form->Action("N5")->trigger();
  ASSERT_TRUE(shown);
  EXPECT_TRUE(boxShown);
  ASSERT_TRUE(S().Quadrates.Items[0].Locked);
  EXPECT_EQ(S().SelKind, 0);
  EXPECT_EQ(form->Action("Undo1")->text(), "&Undo Properties");

  // A click on the locked block selects nothing, and a drag leaves it.
  QTest::mouseClick(Surface(), Qt::LeftButton, {}, QPoint(150, 150));
  EXPECT_EQ(S().SelKind, 0);
  QTest::mousePress(Surface(), Qt::LeftButton, {}, QPoint(150, 150));
  QTest::mouseMove(Surface(), QPoint(180, 170));
  QTest::mouseRelease(Surface(), Qt::LeftButton, {}, QPoint(180, 170));
  EXPECT_EQ(S().Quadrates.Items[0].X1, 100);

  ASSERT_EQ(form->Action("UnlockAll1")->text(), "Unlock All");
  form->Action("UnlockAll1")->trigger();
  EXPECT_FALSE(S().Quadrates.Items[0].Locked);
  EXPECT_EQ(form->Action("Undo1")->text(), "&Undo Unlock All");
  QTest::mouseClick(Surface(), Qt::LeftButton, {}, QPoint(150, 150));
  EXPECT_EQ(S().SelKind, scene::tlQuadrate);
}

TEST_F(LockWindow, OnlyPropertiesOffersTheLockedBox) {
  // A dialog shown for a placement (the spherical mirror's) has the box hidden.
  bool shown = false, boxHidden = false;
  OnModal(&shown, [&](QWidget* d) {
    auto* locked = d->findChild<QCheckBox*>("CheckBox1");
    boxHidden = locked && !locked->isVisible();
    QTest::mouseClick(d->findChild<QPushButton*>("Button2"), Qt::LeftButton);
  });
  form->ShowModal(FormsOf(*form).SphereMirror);
  ASSERT_TRUE(shown);
  EXPECT_TRUE(boxHidden);
  // The experiment dialog, with nothing selected, has none at all.
  bool none = false;
  OnModal(&shown, [&](QWidget* d) {
    none = d->findChild<QCheckBox*>("CheckBox1") == nullptr;
    QTest::mouseClick(d->findChild<QPushButton*>("Button2"), Qt::LeftButton);
  });
  form->Action("N5")->trigger();
  EXPECT_TRUE(none);
}

TEST_F(LockWindow, TheIntroductionDockShowsTheOpenedFilesIntroduction) {
  QDockWidget* dock = form->findChild<QDockWidget*>("IntroductionDock");
  ASSERT_TRUE(dock);
  EXPECT_FALSE(dock->isVisible()) << "an empty experiment has nothing to show";
  OpenJson("Predict the path first.\\nThen run.");
  EXPECT_TRUE(dock->isVisible());
  auto* text = dock->findChild<QPlainTextEdit*>("IntroductionText");
  ASSERT_TRUE(text);
  EXPECT_EQ(text->toPlainText(), "Predict the path first.\nThen run.");
  EXPECT_TRUE(text->isReadOnly());
  EXPECT_TRUE(form->Action("Introduction1")->isChecked());

  // Hidden by the user, it stays hidden for the next file, and is remembered.
  form->Action("Introduction1")->trigger();
  EXPECT_FALSE(dock->isVisible());
  EXPECT_FALSE(form->Habits().AppSettings().Flag(app::Settings::kIntroductionDock, true));
  OpenJson("Another lesson.");
  EXPECT_FALSE(dock->isVisible());
  EXPECT_EQ(text->toPlainText(), "Another lesson.");
  form->Action("Introduction1")->trigger();
  EXPECT_TRUE(dock->isVisible());
  EXPECT_TRUE(form->Habits().AppSettings().Flag(app::Settings::kIntroductionDock, false));

  // New empties the introduction, and the dock goes.
  form->Action("N3")->trigger();
  EXPECT_FALSE(dock->isVisible());
  EXPECT_EQ(text->toPlainText(), "");
}

TEST_F(LockWindow, TheIntroductionDockFollowsTheExperimentDialog) {
  QDockWidget* dock = form->findChild<QDockWidget*>("IntroductionDock");
  bool shown = false;
  OnModal(&shown, [&](QWidget* d) {
    d->findChild<QPlainTextEdit*>("Memo1")->setPlainText("Written in the dialog.");
    QTest::mouseClick(d->findChild<QPushButton*>("Button1"), Qt::LeftButton);
  });
  form->Action("N5")->trigger();
  ASSERT_TRUE(shown);
  EXPECT_TRUE(dock->isVisible());
  EXPECT_EQ(dock->findChild<QPlainTextEdit*>("IntroductionText")->toPlainText(),
            "Written in the dialog.");
}

}  // namespace
