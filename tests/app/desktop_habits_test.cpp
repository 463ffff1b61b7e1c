// The window's desktop habits: Open Recent, drops of project files, F1 and the
// help window, the file dialogs' filters and folder, and what the window
// remembers from one run to the next (a new window is the next run).
#include "app/desktop_habits.h"
#include "main_window_probe.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <QAction>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QMenu>
#include <QMimeData>
#include <QTest>
#include <QTextBrowser>
#include <QToolBar>
#include <QToolButton>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>

#include "app/help_window.h"
#include "app/main_window.h"
#include "editor/undo_commands.h"
#include "modal_answers.h"
#include "platform/file_io.h"
#include "project/file_commands.h"
#include "project/project_file.h"
#include "project/recent_files.h"
#include "temp_folder.h"

namespace {

namespace fs = std::filesystem;
using app::MainWindow;
using testing_support::ModalAnswers;

class DesktopHabitsTest : public testing_support::TempFolderTest {
 protected:
  /// A project with one line whose origin x is originX.
  std::string Project(const std::string& name, int originX) {
    scene::Scene s;
    s.Scale = 1;
    s.OriginX = originX;
    s.Lines.Items[0] = {"", 1, 2, 300, 400, 255, 0, 0};
    s.Lines.Count = 1;
    const std::string path = (dir / name).string();
    EXPECT_TRUE(platform::WriteWholeFileAtomically(path, project::WriteProject(s, '.').Bytes).Ok);
    return path;
  }
};

/// The recent menu as "caption|tip" lines, "-" for the separator.
std::vector<QString> RecentEntries(const MainWindow& form) {
  std::vector<QString> entries;
  for (const QAction* a : form.Habits().RecentMenu()->actions()) {
    entries.push_back(a->isSeparator() ? "-" : a->text() + "|" + a->toolTip());
  }
  return entries;
}

QAction* RecentAction(const MainWindow& form, const QString& name) {
  for (QAction* a : form.Habits().RecentMenu()->actions()) {
    if (a->objectName() == name) return a;
  }
  return nullptr;
}

TEST_F(DesktopHabitsTest, OpenRecentListsTheFilesMostRecentFirstAndSurvivesARestart) {
  const std::string a = Project("a.lmx", 1), b = Project("b & c.lmx", 2);
  {
    MainWindow form;
    KeepDesktopOut(form);
    EXPECT_FALSE(form.Habits().RecentMenu()->menuAction()->isEnabled()) << "nothing to list yet";
    for (const std::string& p : {a, b, a}) form.OpenAtStartUp(p);
    EXPECT_TRUE(form.Habits().RecentMenu()->menuAction()->isEnabled());
  }
  MainWindow next;
  const QString qa = QString::fromStdString(a), qb = QString::fromStdString(b);
  EXPECT_EQ(RecentEntries(next), (std::vector<QString>{"a.lmx|" + qa, "b && c.lmx|" + qb, "-",
                                                       "Clear List|Clear List"}));
}

TEST_F(DesktopHabitsTest, ChoosingAnEntryAsksToSaveFirstAndAMissingFileGoesWithAMessage) {
  const std::string a = Project("a.lmx", 11), b = Project("b.lmx", 22);
  MainWindow form;
  KeepDesktopOut(form);
  form.OpenAtStartUp(a);
  form.OpenAtStartUp(b);  // the list: b, a
  fs::remove(a);

  ModalAnswers answers;
  QString told;
  answers.Click(QMessageBox::Ok, &told);
  RecentAction(form, "Recent2")->trigger();
  EXPECT_EQ(told.toStdString(), project::kRecentFileMissing + a);
  EXPECT_EQ(form.Habits().Recent().Paths(), std::vector<std::string>{b});
  EXPECT_EQ(WorkbenchOf(form).scene.OriginX, 22) << "nothing else happened";

  // An entry of a scene worth saving: the save prompt first, as Open asks it.
  WorkbenchOf(form).scene.OriginX = 5;
  QString asked;
  answers.Click(QMessageBox::Cancel, &asked);
  RecentAction(form, "Recent1")->trigger();
  EXPECT_EQ(asked.toStdString(), project::kSavePrompt);
  EXPECT_EQ(WorkbenchOf(form).scene.OriginX, 5) << "Cancel opens nothing";
  answers.Click(QMessageBox::No);
  RecentAction(form, "Recent1")->trigger();
  EXPECT_EQ(WorkbenchOf(form).scene.OriginX, 22);
  EXPECT_EQ(WorkbenchOf(form).scene.FileName, b);
  EXPECT_TRUE(answers.AllAnswered());
  EXPECT_EQ(answers.Unexpected(), 0);
}

TEST_F(DesktopHabitsTest, ClearListEmptiesTheListForGood) {
  {
    MainWindow form;
    KeepDesktopOut(form);
    form.OpenAtStartUp(Project("a.lmx", 1));
    RecentAction(form, "ClearRecent1")->trigger();
    EXPECT_EQ(RecentEntries(form), (std::vector<QString>{"-", "Clear List|Clear List"}));
    EXPECT_FALSE(form.Habits().RecentMenu()->menuAction()->isEnabled());
  }
  MainWindow next;
  EXPECT_TRUE(next.Habits().Recent().Empty());
}

/// Sends a drag onto the window and, when it is taken, drops it. True when
/// the window took the drag.
bool DragAndDrop(MainWindow& form, QMimeData& data) {
  QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(&form, &enter);
  if (!enter.isAccepted()) return false;
  QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(&form, &drop);
  QApplication::processEvents();  // the file opens once the drop is over
  return drop.isAccepted();
}

TEST_F(DesktopHabitsTest, ADroppedProjectFileOpensAndAnythingElseIsRefused) {
  const std::string lmx = Project("dropped.lmx", 42);
  const std::string upper = Project("LOUD.LMX", 43);
  fs::create_directory(dir / "folder.lmx");
  std::ofstream(dir / "notes.txt") << "text";
  const QUrl file = QUrl::fromLocalFile(QString::fromStdString(lmx));
  struct Case {
    const char* what;
    QList<QUrl> urls;
    QString text;
    int origin;  ///< OriginX afterwards; 0: refused
  };
  const Case cases[] = {
      {"a project file", {file}, {}, 42},
      {"its suffix in capitals", {QUrl::fromLocalFile(QString::fromStdString(upper))}, {}, 43},
      {"another kind of file",
       {QUrl::fromLocalFile(QString::fromStdString((dir / "notes.txt").string()))},
       {},
       0},
      {"a folder named like a project",
       {QUrl::fromLocalFile(QString::fromStdString((dir / "folder.lmx").string()))},
       {},
       0},
      {"a project file that is gone",
       {QUrl::fromLocalFile(QString::fromStdString((dir / "gone.lmx").string()))},
       {},
       0},
      {"two project files", {file, file}, {}, 0},
      {"a web address", {QUrl("https://example.org/x.lmx")}, {}, 0},
      {"text", {}, "dropped.lmx", 0},
  };
  for (const Case& c : cases) {
    MainWindow form;
    KeepDesktopOut(form);
    QMimeData data;
    if (!c.urls.isEmpty()) data.setUrls(c.urls);
    if (!c.text.isEmpty()) data.setText(c.text);
    const bool taken = DragAndDrop(form, data);
    EXPECT_EQ(taken, c.origin != 0) << c.what;
    EXPECT_EQ(WorkbenchOf(form).scene.OriginX, c.origin) << c.what;
    EXPECT_EQ(WorkbenchOf(form).scene.Lines.Count, c.origin != 0 ? 1 : 0) << c.what;
  }
}

TEST_F(DesktopHabitsTest, ADropOntoUnsavedWorkAsksToSaveFirst) {
  MainWindow form;
  KeepDesktopOut(form);
  WorkbenchOf(form).scene.Lights.Count = 1;
  QMimeData data;
  data.setUrls({QUrl::fromLocalFile(QString::fromStdString(Project("d.lmx", 42)))});
  ModalAnswers answers;
  QString asked;
  answers.Click(QMessageBox::Cancel, &asked);
  EXPECT_TRUE(DragAndDrop(form, data));
  EXPECT_EQ(asked.toStdString(), project::kSavePrompt);
  EXPECT_EQ(WorkbenchOf(form).scene.Lights.Count, 1) << "Cancel keeps the work";
  EXPECT_EQ(WorkbenchOf(form).scene.OriginX, 0);
}

// Open Recent and a drop once left Live Rays untraced and the Undo button
// enabled for the history the opened file had replaced.
TEST_F(DesktopHabitsTest, EveryWayOfOpeningTracesLiveRaysAndRenewsTheUndoItems) {
  scene::Scene lit;
  lit.Scale = 1;
  lit.OriginX = 400;
  lit.OriginY = 300;
  lit.Lights.Items[0] = {"", 100, 200, 120, 200, 1.0f, 255, 255, 255};
  lit.Lights.Count = 1;
  const std::string path = (dir / "lit.lmx").string();
  ASSERT_TRUE(platform::WriteWholeFileAtomically(path, project::WriteProject(lit, '.').Bytes).Ok);
  const std::string other = Project("other.lmx", 7);

  const std::vector<std::pair<const char*, std::function<void(MainWindow&)>>> ways = {
      {"the command line", [&](MainWindow& form) { form.OpenAtStartUp(path); }},
      {"Open Recent", [&](MainWindow& form) { RecentAction(form, "Recent2")->trigger(); }},
      {"a drop",
       [&](MainWindow& form) {
         QMimeData data;
         data.setUrls({QUrl::fromLocalFile(QString::fromStdString(path))});
         EXPECT_TRUE(DragAndDrop(form, data));
       }},
  };
  for (const auto& [way, open] : ways) {
    SCOPED_TRACE(way);
    MainWindow form;
    KeepDesktopOut(form);
    form.OpenAtStartUp(path);
    form.OpenAtStartUp(other);  // the list: other, lit
    // The window before may have left Live Rays on for the next start.
    if (!form.LiveRaysOn()) form.Button("SpeedButton34")->click();
    // A step to take back, with nothing left unsaved that would ask first.
    scene::Workbench& wb = WorkbenchOf(form);
    wb.scene.OriginX = 9;
    editor::RecordStep(wb, "Change");
    wb.history.MarkClean(wb.scene);
    form.UpdateUndoItems();
    ASSERT_TRUE(form.Button("SpeedButton30")->isEnabled());

    open(form);
    ASSERT_EQ(wb.scene.FileName, path);
    EXPECT_EQ(CanvasOf(form).Image().pixelColor(300, 200), QColor(Qt::white)) << "the live ray";
    EXPECT_FALSE(form.Action("Undo1")->isEnabled());
    EXPECT_FALSE(form.Button("SpeedButton30")->isEnabled());
  }
}

TEST_F(DesktopHabitsTest, F1OpensTheHelpPageAndWithoutABrowserShowsItInAWindow) {
  MainWindow form;
  KeepDesktopOut(form);
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  QDir::setCurrent(QString::fromStdString(dir.string()));
  {
    std::ofstream(dir / "help.htm") << "<html><head><title>T</title></head><body>"
                                       "<h1>Lumivex help</h1></body></html>";
  }
  const QString page = QString::fromStdString((dir / "help.htm").string());
  std::vector<QUrl> handed;
  bool desktopOpens = true;
  form.Habits().openOnDesktop = [&](const QUrl& url) {
    handed.push_back(url);
    return desktopOpens;
  };

  QTest::keyClick(&form, Qt::Key_F1);
  ASSERT_EQ(handed, std::vector<QUrl>{QUrl::fromLocalFile(page)});
  EXPECT_EQ(form.Habits().Help(), nullptr) << "the desktop showed it";

  desktopOpens = false;
  QTest::keyClick(&form, Qt::Key_F1);
  ASSERT_NE(form.Habits().Help(), nullptr);
  EXPECT_TRUE(form.Habits().Help()->isVisible());
  EXPECT_TRUE(form.Habits().Help()->isWindow());
  EXPECT_EQ(form.Habits().Help()->Browser()->source(), QUrl::fromLocalFile(page));
  EXPECT_TRUE(form.Habits().Help()->Browser()->toPlainText().contains("Lumivex help"));
}

TEST_F(DesktopHabitsTest, AMissingHelpPageIsSaidSoInTheWindow) {
  MainWindow form;
  KeepDesktopOut(form);
  form.Habits().openOnDesktop = [](const QUrl&) { return false; };
  form.Habits().OpenHelp("/nowhere/help.htm");
  ASSERT_NE(form.Habits().Help(), nullptr);
  EXPECT_TRUE(form.Habits().Help()->Browser()->toPlainText().contains("/nowhere/help.htm"));
}

TEST_F(DesktopHabitsTest, FileDialogsOfferProjectsFirstAndOpenInTheLastFolderChosen) {
  const std::string chosen = Project("pick.lmx", 3);
  fs::create_directories(dir / "elsewhere");
  QDir::setCurrent(QString::fromStdString((dir / "elsewhere").string()));
  const QStringList filters = {"Lumivex experiments (*.lmx)", "All files (*)"};
  {
    MainWindow form;
    KeepDesktopOut(form);
    ModalAnswers answers;
    QStringList openFilters, saveFilters;
    answers.Then([&](QWidget* w) {
      auto* dialog = qobject_cast<QFileDialog*>(w);
      if (!dialog) return false;
      openFilters = dialog->nameFilters();
      dialog->selectFile(QString::fromStdString(chosen));
      static_cast<QDialog*>(dialog)->accept();
      return true;
    });
    EXPECT_EQ(form.OpenFileDialog(), chosen);
    answers.Then([&](QWidget* w) {
      auto* dialog = qobject_cast<QFileDialog*>(w);
      if (!dialog) return false;
      saveFilters = dialog->nameFilters();
      dialog->reject();
      return true;
    });
    EXPECT_EQ(form.SaveFileDialog(), std::nullopt);
    EXPECT_EQ(openFilters, filters);
    EXPECT_EQ(saveFilters, filters);
  }
  QDir::setCurrent(QString::fromStdString((dir / "elsewhere").string()));
  MainWindow next;
  ModalAnswers answers;
  QString folder;
  answers.Then([&](QWidget* w) {
    auto* dialog = qobject_cast<QFileDialog*>(w);
    if (!dialog) return false;
    folder = dialog->directory().absolutePath();
    dialog->reject();
    return true;
  });
  next.OpenFileDialog();
  EXPECT_EQ(fs::canonical(folder.toStdString()), fs::canonical(dir));
}

TEST_F(DesktopHabitsTest, TheWindowsLayoutSizeAndSlowModeComeBackAtTheNextStart) {
  {
    MainWindow form;
    KeepDesktopOut(form);
    EXPECT_FALSE(form.Habits().RestoreWindow()) << "the first start has nothing to restore";
    form.resize(900, 700);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    form.Action("ToolBox1")->trigger();
    QTest::mouseClick(form.Button("SpeedButton16"), Qt::LeftButton);
    ASSERT_FALSE(form.SlowToRunDown());
    form.close();
  }
  MainWindow next;
  EXPECT_TRUE(next.Habits().RestoreWindow());
  EXPECT_EQ(next.size(), QSize(900, 700));
  EXPECT_FALSE(next.ToolBar1()->isVisibleTo(&next));
  EXPECT_TRUE(next.ToolBar2()->isVisibleTo(&next));
  EXPECT_FALSE(next.Action("ToolBox1")->isChecked());
  EXPECT_TRUE(next.Action("InstrumentBox1")->isChecked());
  EXPECT_FALSE(next.SlowToRunDown());
  EXPECT_FALSE(next.Action("Z3")->isChecked());
}

}  // namespace
