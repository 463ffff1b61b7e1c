// The window side of the file commands: the menu wiring, opening a project
// named at start-up, and the save prompt when the window closes.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QMessageBox>
#include <QTimer>
#include <QToolButton>
#include <filesystem>
#include <string>
#include <vector>

#include "app/main_window.h"
#include "main_window_probe.h"
#include "platform/file_io.h"
#include "project/project_file.h"
#include "temp_folder.h"

namespace {

namespace fs = std::filesystem;

class WindowFileCommands : public testing_support::TempFolderTest {
 protected:
};

/// Answers the next modal message box with `button` once it is showing.
void AnswerNextMessageBox(QMessageBox::StandardButton button, int* asked) {
  QTimer::singleShot(0, [button, asked] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box) return AnswerNextMessageBox(button, asked);
    ++*asked;
    box->button(button)->click();
  });
}

TEST_F(WindowFileCommands, ProjectNamedAtStartUpOpensWithItsFolderAsCurrentDirectory) {
  scene::Scene s;
  s.Scale = 2;
  s.OriginX = 123;
  s.Lines.Items[0] = {"", 1, 2, 300, 400, 255, 0, 0};
  s.Lines.Count = 1;
  ASSERT_TRUE(platform::WriteWholeFileAtomically((dir / "start.lmx").string(),
                                                 project::WriteProject(s, '.').Bytes)
                  .Ok);
  app::MainWindow form;
  form.show();
  QDir::setCurrent(QString::fromStdString(dir.parent_path().string()));
  form.OpenAtStartUp((dir.filename() / "start.lmx").string());

  EXPECT_EQ(WorkbenchOf(form).scene.Lines.Count, 1);
  EXPECT_EQ(WorkbenchOf(form).scene.OriginX, 123);
  EXPECT_EQ(WorkbenchOf(form).scene.Scale, 2);
  EXPECT_EQ(fs::path(WorkbenchOf(form).scene.FileName), fs::canonical(dir / "start.lmx"));
  EXPECT_EQ(fs::canonical(QDir::currentPath().toStdString()), fs::canonical(dir));
}

TEST_F(WindowFileCommands, NewFromTheMenuBlackensTheSurfaceAndPressesTheArrow) {
  app::MainWindow form;
  form.show();
  WorkbenchOf(form).scene.Tool = scene::tlLine;
  CanvasOf(form).Brush.Color = platform::clWhite;
  CanvasOf(form).Brush.Style = platform::BrushStyle::bsSolid;
  CanvasOf(form).Rectangle(-1, -1, 801, 601);
  form.Action("N3")->trigger();  // nothing worth saving: no question

  EXPECT_EQ(WorkbenchOf(form).scene.PlaceMode, scene::Placing::Origin());
  EXPECT_EQ(WorkbenchOf(form).scene.Tool, scene::tlSelect);
  EXPECT_TRUE(form.Button("SpeedButton13")->isChecked());
  const QImage& img = CanvasOf(form).Image();
  for (QPoint p : {QPoint(0, 0), QPoint(400, 300), QPoint(799, 599)}) {
    EXPECT_EQ(img.pixelColor(p), QColor(Qt::black)) << p.x() << "," << p.y();
  }
}

TEST_F(WindowFileCommands, ClosingAsksAndCancelKeepsTheWindowOpen) {
  app::MainWindow form;
  form.show();
  WorkbenchOf(form).scene.Lights.Count = 1;
  int asked = 0;
  AnswerNextMessageBox(QMessageBox::Cancel, &asked);
  form.Action("E1")->trigger();
  EXPECT_EQ(asked, 1);
  EXPECT_TRUE(form.isVisible());

  AnswerNextMessageBox(QMessageBox::No, &asked);
  EXPECT_TRUE(form.close());
  EXPECT_EQ(asked, 2);
  EXPECT_FALSE(form.isVisible());
}

TEST_F(WindowFileCommands, ClosingWithNothingWorthSavingAsksNothing) {
  app::MainWindow form;
  form.show();
  EXPECT_TRUE(form.close());
}

/// Closes every modal dialog that opens while it lives, keeping its text, so
/// that a message box or a file dialog cannot block a test.
class DialogCloser {
 public:
  DialogCloser() {
    timer_.setInterval(10);
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
      if (!dialog) return;
      auto* box = qobject_cast<QMessageBox*>(dialog);
      closed.push_back(box ? box->text().toStdString() : dialog->objectName().toStdString());
      dialog->reject();
    });
    timer_.start();
  }
  std::vector<std::string> closed;

 private:
  QTimer timer_;
};

// Catches: the window turned file names into UTF-8 text and back, so a name
// that is not UTF-8 could neither be opened nor saved ("No such file").
TEST_F(WindowFileCommands, ANameThatIsNotUtf8OpensAndSavesUnderItsOwnBytes) {
  const fs::path file = dir / "caf\xe9.lmx";
  scene::Scene s;
  s.Scale = 1;
  s.Lines.Items[0] = {"", 1, 2, 300, 400, 255, 0, 0};
  s.Lines.Count = 1;
  ASSERT_TRUE(
      platform::WriteWholeFileAtomically(file.string(), project::WriteProject(s, '.').Bytes).Ok);
  app::MainWindow form;
  form.show();
  DialogCloser closer;
  form.OpenAtStartUp(file.string());
  EXPECT_EQ(WorkbenchOf(form).scene.Lines.Count, 1);
  EXPECT_EQ(WorkbenchOf(form).scene.FileName, file.string());

  WorkbenchOf(form).scene.OriginX = 77;
  form.Action("S1")->trigger();
  EXPECT_TRUE(closer.closed.empty()) << closer.closed.front();
  std::string bytes;
  ASSERT_TRUE(platform::ReadWholeFile(file.string(), bytes).Ok);
  scene::Scene back;
  ASSERT_TRUE(project::ReadProject(bytes, back).Ok);
  EXPECT_EQ(back.OriginX, 77);
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
}

}  // namespace
