// TForm1, the main window: menus, the two tool bars, the drawing surface in its
// scroll box and the status bar. It owns the workbench (scene, editor words,
// simulation tables) and the dialogs' form models, implements the Shell the
// core talks to, and turns every menu item, tool button and mouse event into a
// call of the core routine that carries it out. The handlers are grouped by
// subsystem: main_window.cpp (layout, view, help, tools), commands_file.cpp,
// commands_edit.cpp (mouse, clipboard, properties), commands_undo.cpp,
// commands_run.cpp, commands_view.cpp (grid, keys, measuring line).
#pragma once

#include <QMainWindow>
#include <QMap>
#include <memory>
#include <optional>
#include <thread>

#include "app/qt_canvas.h"
#include "dialogs/form_shell.h"
#include "dialogs/forms.h"
#include "scene/workbench.h"

class QAction;
class QButtonGroup;
class QFileDialog;
class QKeyEvent;
class QLabel;
class QMenu;
class QPainter;
class QScrollArea;
class QToolBar;
class QToolButton;

namespace app {

class AboutBox;
class QtDialogs;
class SurfaceWidget;
enum class MouseButton;

class TForm1 : public QMainWindow, public dialogs::FormShell {
 public:
  explicit TForm1(QWidget* parent = nullptr);
  ~TForm1() override;

  // State the core works on.
  scene::Workbench wb;
  dialogs::Forms forms;
  QtCanvas canvas;
  /// The address last handed to OpenUrl.
  std::string lastOpenedUrl;

  // Shell
  void SetStatusText(int panel, const std::string& text) override;
  std::string StatusText(int panel) const override;
  void PressArrowTool() override;
  bool SlowToRunDown() const override;
  void ProcessMessages() override;
  void RefreshSurface() override;
  void ShowMessage(const std::string& text) override;
  platform::Answer Ask(const std::string& text, platform::Buttons buttons) override;
  std::optional<std::string> OpenFileDialog() override;
  std::optional<std::string> SaveFileDialog() override;
  void EnableMenuItem(const std::string& name, bool enabled) override;
  /// Hands the address to the desktop, unless LUMIVEX_NO_DESKTOP is set (the
  /// window tests set it); either way the address is kept in lastOpenedUrl.
  void OpenUrl(const std::string& url) override;
  char DecimalSeparator() const override;
  // FormShell
  void ShowModal(dialogs::TInstrumentForm& form) override;
  void ShowModal(dialogs::TTextForm& form) override;
  void ShowModal(dialogs::TSyForm& form) override;

  // File commands (commands_file.cpp)
  void SpeedButton7Click();  ///< New
  void O2Click();            ///< Open
  void S1Click();            ///< Save
  void A1Click();            ///< Save as
  void E1Click();            ///< Exit
  /// Opens a project named on the command line, as Open does but without a prompt.
  void OpenAtStartUp(const std::string& path);
  /// The save prompt before quitting; false when the user cancels.
  bool CanClose();

  // Editing (commands_edit.cpp)
  void Image1MouseDown(MouseButton button, int x, int y);
  void Image1MouseMove(int x, int y);
  void Image1MouseUp(MouseButton button, int x, int y);
  void Image1DblClick();
  void C2Click();   ///< Copy
  void P1Click();   ///< Paste
  void D2Click();   ///< Delete
  void N1Click();   ///< the Edit menu opens
  void N14Click();  ///< Properties
  void SelectAllClick();

  // Grid, snapping, the editing keys and the measuring line (commands_view.cpp)
  void GridClick();        ///< View > Grid
  void SnapToGridClick();  ///< View > Snap to Grid
  /// The arrow keys nudge the selection, [ and ] turn it, Escape cancels or
  /// clears; a held-down key's repeats make one step with its first press.
  void EditingKey(QKeyEvent* e);

  // Undo and Redo (commands_undo.cpp)
  void UndoClick();
  void RedoClick();
  /// The Undo and Redo items and buttons: their texts name the next step, and
  /// they are disabled with nothing to take back or do again.
  void UpdateUndoItems();

  // Run control (commands_run.cpp)
  void SpeedButton8Click();   ///< Run
  void SpeedButton20Click();  ///< Stop
  void SpeedButton29Click();  ///< Pause
  void SpeedButton16Click();  ///< Slow to Run
  void Z3Click();             ///< the Run menu's Slow item

  // View, help and links (main_window.cpp)
  void ToolBoxClick();
  void InstrumentBoxClick();
  void AboutClick();
  void HelpClick();
  void HomePageClick();
  void MailClick();
  /// The window became the active form at start-up: show the about picture.
  void FormActivate();
  /// The first showing: black surface, Scale 1, SlowDelay 100.
  void FormShow();

  /// Controls by their designer names, for the command files and for tests.
  QAction* Action(const QString& name) const;
  QToolButton* Button(const QString& name) const;
  QLabel* Panel(int index) const;
  SurfaceWidget* Image1() const { return image1_; }
  QtDialogs& Dialogs() const { return *dialogs_; }
  QToolBar* ToolBar1() const { return toolBar1_; }
  QToolBar* ToolBar2() const { return toolBar2_; }
  QMenu* PopupMenu1() const { return popupMenu1_; }
  /// The About box, built at its first use and then kept.
  AboutBox* AboutForm();

 protected:
  void showEvent(QShowEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  /// No tool bar menu: the View menu alone shows and hides the tool bars.
  QMenu* createPopupMenu() override;

 private:
  void BuildMenus();
  void BuildToolBars();
  void BuildStatusBar();
  QAction* AddAction(QMenu* menu, const QString& name, const QString& caption,
                     void (TForm1::*handler)(), const QKeySequence& shortcut = {});
  QToolButton* AddButton(QToolBar* bar, const QString& name, const QString& hint,
                         void (TForm1::*handler)());
  void ToolButtonClicked(int tool);
  /// Grid and Snap to Grid as the settings remember them.
  void LoadViewSettings();
  void PaintMeasurement(QPainter& p) const;

  SurfaceWidget* image1_ = nullptr;
  QScrollArea* scrollBox1_ = nullptr;
  QToolBar* toolBar1_ = nullptr;
  QToolBar* toolBar2_ = nullptr;
  QMenu* popupMenu1_ = nullptr;
  QButtonGroup* toolGroup_ = nullptr;
  QFileDialog* openDialog_ = nullptr;
  QFileDialog* saveDialog_ = nullptr;
  QString fileDialogFolder_;
  std::unique_ptr<QtDialogs> dialogs_;
  AboutBox* aboutForm_ = nullptr;
  QMap<QString, QAction*> actions_;
  QMap<QString, QToolButton*> buttons_;
  QLabel* panels_[4] = {};
  bool shownOnce_ = false;
  /// How many times one of the dialogs has been shown modally; a right
  /// release that showed one has had its answer and opens no pop-up menu.
  int modalShowings_ = 0;
  /// Draw the tool button faces and the about picture while the window is
  /// built (see the constructor); each is joined when the window goes, or
  /// when its constructor fails.
  std::jthread facePainter_;
  std::jthread picturePainter_;
  bool quitting_ = false;
};

}  // namespace app
