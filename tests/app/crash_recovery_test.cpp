// Crash recovery in the window: the recovery file is written while there are
// unsaved changes (on the timer and at each Run) and goes with a clean Save,
// New, Open and exit; at start-up the file of a program killed with kill -9
// is offered back, read with the project reader's checks, and restored as an
// unsaved experiment that still knows its file.
#include "app/crash_recovery.h"
#include "file_text.h"
#include "main_window_probe.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "app/desktop_habits.h"
#include "app/main_window.h"
#include "app/recovery_box.h"
#include "child_process.h"
#include "modal_answers.h"
#include "platform/file_io.h"
#include "project/project_file.h"
#include "project/recovery.h"
#include "temp_folder.h"

namespace {

namespace fs = std::filesystem;
using app::MainWindow;
using testing_support::ModalAnswers;
using testing_support::Slurp;

class CrashRecoveryTest : public testing_support::TempFolderTest {
 protected:
  static app::CrashRecovery& Recovery(MainWindow& form) { return form.Habits().Recovery(); }
  static fs::path OwnFile(MainWindow& form) { return Recovery(form).Writer().Path(); }

  /// An edit as the editor would make it: one more line.
  static void Edit(MainWindow& form) {
    auto& lines = WorkbenchOf(form).scene.Lines;
    lines.Items[lines.Count++] = {"", 10, 20, 300, 40, 0, 255, 0};
  }

  static scene::Scene Experiment() {
    scene::Scene s;
    s.Scale = 1;
    s.OriginX = 321;
    s.Lights.Items[0] = {"", 100, 500, 700, 550, 1.0f, 255, 255, 0};
    s.Lights.Count = 1;
    return s;
  }

  /// The recovery file a program with process id pid would have left.
  static fs::path LeaveRecovery(const MainWindow& form, int pid, int64_t time,
                                const std::string& fileName, const std::string& project) {
    project::RecoveryInfo info = project::ThisProgram(fileName, time);
    info.Pid = pid;
    const fs::path folder = form.Habits().Recovery().Folder().toStdString();
    fs::create_directories(folder);
    const fs::path path = folder / project::RecoveryFileName(pid);
    EXPECT_TRUE(
        platform::WriteWholeFileAtomically(path.string(), project::EncodeRecovery(info, project))
            .Ok);
    return path;
  }

  /// The id of a program that has ended.
  static int EndedProgram() {
    testing_support::ChildProcess child;
    child.Kill();
    child.Reap();
    return child.Pid();
  }

  /// What the recovery box showed.
  struct BoxSeen {
    int boxes = 0;
    QString question;
    QStringList names, tips;
    std::vector<bool> restorable;
    bool claimed = false;  ///< while it showed, no other program would offer a file
  };

  /// Answers the recovery box by pressing these buttons in order; the last is
  /// pressed once the handler has returned, since it may open a message of
  /// its own (a restore that fails).
  static void AnswerBox(ModalAnswers& answers, const QStringList& buttons, BoxSeen* seen,
                        const std::string& folder = {}) {
    answers.Then([=](QWidget* w) {
      if (w->objectName() != "RecoveryBox") return false;
      if (seen) {
        ++seen->boxes;
        seen->question = w->findChild<QLabel*>("RecoveryQuestion")->text();
        for (int i = 0;; ++i) {
          auto* name = w->findChild<QLabel*>("RecoveryName" + QString::number(i));
          if (!name) break;
          seen->names << name->text();
          seen->tips << name->toolTip();
          seen->restorable.push_back(
              w->findChild<QPushButton*>("RestoreButton" + QString::number(i))->isEnabled());
        }
        if (!folder.empty()) seen->claimed = project::FindOrphanedRecoveries(folder).empty();
      }
      for (int i = 0; i < buttons.size(); ++i) {
        auto* b = w->findChild<QPushButton*>(buttons[i]);
        if (!b) {
          ADD_FAILURE() << "no button " << buttons[i].toStdString();
          static_cast<QDialog*>(w)->reject();
          return true;
        }
        if (i + 1 < buttons.size()) {
          b->click();
        } else {
          QTimer::singleShot(0, b, &QPushButton::click);
        }
      }
      return true;
    });
  }
};

TEST_F(CrashRecoveryTest, TheFileIsWrittenWhileThereAreUnsavedChangesOnly) {
  MainWindow form;
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  EXPECT_TRUE(Recovery(form).Timer().isActive());
  EXPECT_EQ(Recovery(form).Timer().interval(), 30 * 1000);
  EXPECT_FALSE(Recovery(form).Unsaved()) << "the first showing is no change";
  Recovery(form).Checkpoint();
  EXPECT_FALSE(fs::exists(OwnFile(form)));

  Edit(form);
  WorkbenchOf(form).scene.FileName = (dir / "exp.lmx").string();
  ASSERT_TRUE(Recovery(form).Unsaved());
  Recovery(form).Checkpoint();
  ASSERT_TRUE(fs::exists(OwnFile(form)));
  EXPECT_EQ(OwnFile(form).filename(), project::RecoveryFileName(::getpid()));
  const project::DecodedRecovery d = project::DecodeRecovery(Slurp(OwnFile(form)));
  ASSERT_TRUE(d.Ok) << d.Problem;
  EXPECT_EQ(d.Info.FileName, (dir / "exp.lmx").string());
  scene::Scene back;
  ASSERT_TRUE(project::ReadProject(d.ProjectBytes, back).Ok);
  EXPECT_EQ(back.Lines.Count, 1);

  WorkbenchOf(form).scene.Lines.Count = 0;  // edited back to where it started
  Recovery(form).Checkpoint();
  EXPECT_FALSE(fs::exists(OwnFile(form)));
}

TEST_F(CrashRecoveryTest, EachRunWritesTheFile) {
  MainWindow form;
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  QTest::mouseClick(form.Button("SpeedButton16"), Qt::LeftButton);  // a fast run
  Edit(form);
  ASSERT_FALSE(fs::exists(OwnFile(form)));
  form.Action("S2")->trigger();
  EXPECT_TRUE(fs::exists(OwnFile(form)));
}

TEST_F(CrashRecoveryTest, ACleanSaveNewOpenOrExitRemovesTheFile) {
  const std::string other = (dir / "other.lmx").string();
  ASSERT_TRUE(
      platform::WriteWholeFileAtomically(other, project::WriteProject(Experiment(), '.').Bytes).Ok);
  struct Case {
    const char* what;
    std::function<void(MainWindow&, ModalAnswers&)> command;
    bool clean;  ///< the experiment is its file's afterwards
  };
  const Case cases[] = {
      {"Save",
       [&](MainWindow& form, ModalAnswers&) {
         WorkbenchOf(form).scene.FileName = (dir / "saved.lmx").string();
         form.Action("S1")->trigger();
       },
       true},
      {"New, not saving",
       [](MainWindow& form, ModalAnswers& answers) {
         answers.Click(QMessageBox::No);
         form.Action("N3")->trigger();
       },
       true},
      {"Open", [&](MainWindow& form, ModalAnswers&) { form.OpenAtStartUp(other); }, true},
      {"exit, not saving",
       [](MainWindow& form, ModalAnswers& answers) {
         answers.Click(QMessageBox::No);
         form.close();
       },
       false},
  };
  for (const Case& c : cases) {
    MainWindow form;
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    ModalAnswers answers;
    Edit(form);
    Recovery(form).Checkpoint();
    ASSERT_TRUE(fs::exists(OwnFile(form))) << c.what;
    c.command(form, answers);
    EXPECT_FALSE(fs::exists(OwnFile(form))) << c.what;
    EXPECT_EQ(Recovery(form).Unsaved(), !c.clean) << c.what;
    EXPECT_TRUE(answers.AllAnswered()) << c.what;
    EXPECT_EQ(answers.Unexpected(), 0) << c.what;
  }
  EXPECT_TRUE(fs::exists(dir / "saved.lmx"));
}

TEST_F(CrashRecoveryTest, AFailedSaveKeepsTheFile) {
  MainWindow form;
  ModalAnswers answers;
  answers.Click(QMessageBox::Ok);  // the error message
  Edit(form);
  Recovery(form).Checkpoint();
  WorkbenchOf(form).scene.FileName = (dir / "no such folder" / "exp.lmx").string();
  form.Action("S1")->trigger();
  EXPECT_TRUE(fs::exists(OwnFile(form)));
  EXPECT_TRUE(Recovery(form).Unsaved());
  EXPECT_TRUE(answers.AllAnswered());
}

TEST_F(CrashRecoveryTest, TheWorkOfAProgramKilledWithKill9IsOfferedAndRestored) {
  const std::string original = (dir / "exp.lmx").string();
  testing_support::ChildProcess crashed;
  ASSERT_TRUE(crashed.Started());
  MainWindow form;
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  const fs::path left = LeaveRecovery(form, crashed.Pid(), 1700000000, original,
                                      project::WriteProject(Experiment(), '.').Bytes);
  ModalAnswers answers;
  EXPECT_FALSE(Recovery(form).OfferAtStartUp());
  EXPECT_EQ(answers.Unexpected(), 0) << "its program still runs: nothing is offered";

  ASSERT_NE(CanvasOf(form).Image().pixel(400, 150), QColor(Qt::black).rgb()) << "the about picture";
  crashed.Kill();
  crashed.Reap();
  BoxSeen seen;
  AnswerBox(answers, {"RestoreButton0"}, &seen);
  ASSERT_TRUE(Recovery(form).OfferAtStartUp());
  const QString question = seen.question;
  EXPECT_TRUE(question.startsWith("Restore the unsaved experiment from "))
      << question.toStdString();
  EXPECT_TRUE(question.endsWith("?"));
  EXPECT_TRUE(question.contains("2023")) << "the date of the copy, 14 November 2023";

  EXPECT_EQ(WorkbenchOf(form).scene.Lights.Count, 1);
  EXPECT_EQ(WorkbenchOf(form).scene.OriginX, 321);
  EXPECT_EQ(WorkbenchOf(form).scene.FileName, original) << "remembered for Save";
  EXPECT_TRUE(Recovery(form).Unsaved());
  EXPECT_FALSE(fs::exists(left)) << "this program's own recovery file took over";
  EXPECT_TRUE(fs::exists(OwnFile(form)));
  // Repainted: the about picture of the first showing is gone, the light is there.
  const QImage& surface = CanvasOf(form).Image();
  EXPECT_EQ(surface.pixel(400, 150), QColor(Qt::black).rgb());
  EXPECT_NE(surface.pixel(400, 525), QColor(Qt::black).rgb());

  form.Action("S1")->trigger();
  scene::Scene saved;
  ASSERT_TRUE(project::ReadProject(Slurp(original), saved).Ok);
  EXPECT_EQ(saved.Lights.Count, 1);
  EXPECT_FALSE(fs::exists(OwnFile(form)));
  EXPECT_EQ(answers.Unexpected(), 0);
}

// A restored experiment was once shown without the rays of Live Rays.
TEST_F(CrashRecoveryTest, ARestoredExperimentIsTracedWithLiveRaysOn) {
  MainWindow form;
  if (!form.LiveRaysOn()) form.Button("SpeedButton34")->click();
  scene::Scene lit = Experiment();
  lit.OriginY = 300;
  lit.Lights.Items[0] = {"", 100, 200, 120, 200, 1.0f, 255, 255, 255};
  LeaveRecovery(form, EndedProgram(), 1700000000, "", project::WriteProject(lit, '.').Bytes);
  ModalAnswers answers;
  BoxSeen seen;
  AnswerBox(answers, {"RestoreButton0"}, &seen);
  ASSERT_TRUE(Recovery(form).OfferAtStartUp());
  EXPECT_EQ(CanvasOf(form).Image().pixelColor(300, 200), QColor(Qt::white)) << "the live ray";
  EXPECT_FALSE(form.Button("SpeedButton30")->isEnabled()) << "a fresh history";
  EXPECT_EQ(answers.Unexpected(), 0);
}

// Each leftover file was offered in a box of its own, one after another.
TEST_F(CrashRecoveryTest, OneBoxListsEveryFileNewestFirstDiscardAndLaterForEach) {
  MainWindow form;
  const std::string project = project::WriteProject(Experiment(), '.').Bytes;
  const fs::path older = LeaveRecovery(form, EndedProgram(), 1000, "/home/u/older.lmx", project);
  const fs::path newer = LeaveRecovery(form, EndedProgram(), 2000, "", project);
  ModalAnswers answers;
  BoxSeen seen;
  AnswerBox(answers, {"LaterButton0", "DiscardButton1"}, &seen);
  EXPECT_FALSE(Recovery(form).OfferAtStartUp());
  EXPECT_EQ(seen.boxes, 1);
  EXPECT_EQ(seen.names,
            (QStringList{"The experiment had not been saved yet.", "/home/u/older.lmx"}));
  EXPECT_EQ(seen.question, "Restore one of the 2 unsaved experiments?");
  EXPECT_TRUE(fs::exists(newer)) << "Later, listed first";
  EXPECT_FALSE(fs::exists(older));
  EXPECT_EQ(WorkbenchOf(form).scene.Lights.Count, 0);
  EXPECT_TRUE(answers.AllAnswered());
  EXPECT_EQ(answers.Unexpected(), 0);
}

// Long names pushed the box wider than the screen.
TEST_F(CrashRecoveryTest, LongNamesAreElidedInTheMiddleAndDiscardAllRemovesEveryFile) {
  MainWindow form;
  const std::string project = project::WriteProject(Experiment(), '.').Bytes;
  const std::string longName = "/home/u/" + std::string(240, 'a') + "/the end.lmx";
  std::vector<fs::path> left;
  for (int i = 0; i < 3; ++i) {
    left.push_back(LeaveRecovery(form, EndedProgram(), 1000 + i, i == 1 ? longName : "", project));
  }
  ModalAnswers answers;
  BoxSeen seen;
  AnswerBox(answers, {"DiscardAllButton"}, &seen);
  EXPECT_FALSE(Recovery(form).OfferAtStartUp());
  ASSERT_EQ(seen.names.size(), 3);
  const QString shown = seen.names[1];
  EXPECT_TRUE(shown.startsWith("/home/u/")) << shown.toStdString();
  EXPECT_TRUE(shown.endsWith("the end.lmx")) << shown.toStdString();
  EXPECT_TRUE(shown.contains(QChar(0x2026))) << shown.toStdString();
  EXPECT_LE(QFontMetrics(QApplication::font()).horizontalAdvance(shown),
            app::RecoveryBox::kNameWidth + 10);
  EXPECT_TRUE(seen.tips[1].contains(QString::fromStdString(longName))) << "the whole name";
  for (const fs::path& p : left) EXPECT_FALSE(fs::exists(p)) << p;
  EXPECT_EQ(seen.boxes, 1);
  EXPECT_EQ(answers.Unexpected(), 0);
}

// Two programs started together both offered, and could both restore, the
// same file.
TEST_F(CrashRecoveryTest, WhileTheBoxShowsItsFilesAreClaimedAndLaterFreesThem) {
  MainWindow form;
  const std::string project = project::WriteProject(Experiment(), '.').Bytes;
  LeaveRecovery(form, EndedProgram(), 1000, "", project);
  LeaveRecovery(form, EndedProgram(), 2000, "", project);
  const std::string folder = Recovery(form).Folder().toStdString();
  ModalAnswers answers;
  BoxSeen seen;
  AnswerBox(answers, {"LaterButton0", "LaterButton1"}, &seen, folder);
  EXPECT_FALSE(Recovery(form).OfferAtStartUp());
  EXPECT_TRUE(seen.claimed) << "a second program finds nothing to offer";
  EXPECT_EQ(project::FindOrphanedRecoveries(folder).size(), 2u) << "Later: free for the next";
  EXPECT_EQ(answers.Unexpected(), 0);
}

TEST_F(CrashRecoveryTest, ADamagedFileIsReportedAndDiscardedOrKeptButNeverRestored) {
  struct Case {
    const char* what;
    std::string bytes;  ///< the whole recovery file; empty: a header before badProject
    std::string badProject;
    const char* said;
  };
  const std::string good = project::WriteProject(Experiment(), '.').Bytes;
  const Case cases[] = {
      {"not a project", "", "Not a project\r\n", "error file"},
      {"a cut-off project", "", good.substr(0, 40), "cannot be restored"},
      {"no header", "garbage\n", "", "cannot be restored"},
  };
  for (const Case& c : cases) {
    for (const QString answer : {"LaterButton", "DiscardButton"}) {
      MainWindow form;
      fs::remove_all(Recovery(form).Folder().toStdString());
      const int pid = EndedProgram();
      fs::path path = LeaveRecovery(form, pid, 1000, "", c.badProject);
      const bool headerOk = c.bytes.empty();
      if (!headerOk) {
        ASSERT_TRUE(platform::WriteWholeFileAtomically(path.string(), c.bytes).Ok);
      }
      ModalAnswers answers;
      QString said;
      BoxSeen seen;
      if (headerOk) {
        // Listed by its header; the project fails the reader when restored.
        AnswerBox(answers, {"RestoreButton0"}, &seen);
        answers.Click(answer, &said);
      } else {
        AnswerBox(answers, {answer + "0"}, &seen);
      }
      EXPECT_FALSE(Recovery(form).OfferAtStartUp()) << c.what;
      ASSERT_EQ(seen.names.size(), 1) << c.what;
      EXPECT_EQ(seen.restorable[0], headerOk) << c.what;
      if (!headerOk) said = seen.names[0];
      EXPECT_TRUE(said.contains("cannot be restored")) << c.what << ": " << said.toStdString();
      EXPECT_TRUE(said.contains(c.said)) << c.what << ": " << said.toStdString();
      EXPECT_EQ(fs::exists(path), answer == "LaterButton") << c.what << answer.toStdString();
      EXPECT_EQ(scene::InstrumentCount(WorkbenchOf(form).scene), 0) << c.what;
      EXPECT_TRUE(answers.AllAnswered()) << c.what;
      EXPECT_EQ(answers.Unexpected(), 0) << c.what;
    }
  }
}

}  // namespace
