// The keys of the file and run commands pressed in the real window, the title
// that names the experiment's file and marks unsaved changes, and the keys
// that close the help window.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <filesystem>
#include <fstream>

#include "app/help_window.h"
#include "app/main_window.h"
#include "app/surface_widget.h"
#include "main_window_probe.h"
#include "platform/file_io.h"
#include "project/project_file.h"
#include "temp_folder.h"

namespace {

namespace fs = std::filesystem;

// Each test gets its own window, shown and active before the first key, and a timer that runs
// through the whole test to cancel modal dialogs.
class WindowKeys : public testing_support::TempFolderTest {
 protected:
  void SetUp() override {
    testing_support::TempFolderTest::SetUp();
    KeepDesktopOut(form);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    // Qt matches a window's shortcuts only while that window is active, so without this and the
    // wait below the key presses could trigger nothing.
    QApplication::setActiveWindow(&form);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    // The open and save dialogs that a key brings up are cancelled.
    closer.setInterval(10);
    // A modal dialog runs its own event loop inside the key press, which would not return until
    // the dialog closed. The timer still fires in that loop and rejects the dialog. With no modal
    // dialog up the cast gives null and the tick does nothing.
    QObject::connect(&closer, &QTimer::timeout, [] {
      if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget())) d->reject();
    });
    closer.start();
  }

  app::MainWindow form;
  QTimer closer;
};

TEST_F(WindowKeys, EachFileAndRunKeyTriggersItsCommand) {
  const struct {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    const char* action;
  } cases[] = {
      {Qt::Key_N, Qt::ControlModifier, "N3"},
      {Qt::Key_O, Qt::ControlModifier, "O2"},
      {Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier, "A1"},
      {Qt::Key_F5, Qt::NoModifier, "S2"},
      {Qt::Key_F5, Qt::ShiftModifier, "T1"},
      {Qt::Key_S, Qt::ControlModifier, "N5"},
  };
  for (const auto& c : cases) {
    // A file dialog that a key opened took the activation with it.
    QApplication::setActiveWindow(&form);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    // A new spy for each row counts that row's press alone. Exactly one is expected: Qt triggers
    // neither of two actions that share a shortcut, so a clash shows as 0.
    QSignalSpy spy(form.Action(c.action), &QAction::triggered);
    QTest::keyClick(&form, c.key, c.modifiers);
    EXPECT_EQ(spy.count(), 1) << c.action;
  }
}

TEST_F(WindowKeys, CtrlSpacePausesAndTheNextPressGoesOn) {
  QToolButton* pause = form.Button("SpeedButton29");
  QTest::keyClick(&form, Qt::Key_Space, Qt::ControlModifier);
  // The button and the scene's run state are checked together after each press, so neither can
  // change without the other.
  EXPECT_TRUE(pause->isChecked());
  EXPECT_EQ(WorkbenchOf(form).scene.RunState, scene::RunMode::Paused);
  QTest::keyClick(&form, Qt::Key_Space, Qt::ControlModifier);
  EXPECT_FALSE(pause->isChecked());
  EXPECT_EQ(WorkbenchOf(form).scene.RunState, scene::RunMode::Running);
}

TEST_F(WindowKeys, TheTitleNamesTheOpenFileAndMarksAnEditUntilSaved) {
  EXPECT_EQ(form.windowTitle(), "Lumivex (Ver1.0)");
  scene::Scene s;
  s.Scale = 1;
  s.Lines.Items[0] = {"", 100, 200, 300, 200, 255, 0, 0};
  // The slot above is filled directly, so the count has to be raised by hand to match.
  s.Lines.Count = 1;
  const fs::path file = dir / "prism.lmx";
  ASSERT_TRUE(
      platform::WriteWholeFileAtomically(file.string(), project::WriteProject(s, '.').Bytes).Ok);
  form.OpenAtStartUp(file.string());
  EXPECT_EQ(form.windowTitle(), QString::fromUtf8("Lumivex (Ver1.0) \u2013 prism.lmx"));

  QTest::keyClick(&form, Qt::Key_A, Qt::ControlModifier);  // Select All
  QTest::keyClick(form.Image1(), Qt::Key_Right);           // a nudge
  EXPECT_EQ(form.windowTitle(), QString::fromUtf8("Lumivex (Ver1.0) \u2013 prism.lmx *"));

  form.Action("S1")->trigger();
  EXPECT_EQ(form.windowTitle(), QString::fromUtf8("Lumivex (Ver1.0) \u2013 prism.lmx"));

  // The nudge is part of the saved file, so taking it back makes the scene differ from the file
  // again and the mark returns.
  form.Action("Undo1")->trigger();  // away from the saved state
  EXPECT_EQ(form.windowTitle(), QString::fromUtf8("Lumivex (Ver1.0) \u2013 prism.lmx *"));
}

TEST_F(WindowKeys, CtrlWAndEscapeCloseTheHelpWindow) {
  form.Habits().openOnDesktop = [](const QUrl&) { return false; };
  // The temporary stream is destroyed at the end of this statement, which flushes and closes the
  // file before the help is opened.
  std::ofstream(dir / "help.htm") << "<html><body><h1>Lumivex help</h1></body></html>";
  for (const QKeySequence& key :
       {QKeySequence(Qt::CTRL | Qt::Key_W), QKeySequence(Qt::Key_Escape)}) {
    // The key of the previous round closed the window, so each round opens the help again and
    // fetches its pointer afresh.
    form.Habits().OpenHelp(QString::fromStdString((dir / "help.htm").string()));
    app::HelpWindow* help = form.Habits().Help();
    ASSERT_NE(help, nullptr);
    QApplication::setActiveWindow(help);
    ASSERT_TRUE(QTest::qWaitForWindowActive(help));
    QTest::keySequence(help, key);
    EXPECT_FALSE(help->isVisible()) << key.toString().toStdString();
  }
}

}  // namespace
