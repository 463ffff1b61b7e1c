// MainWindow, the main window: menus, the two tool bars, the drawing surface in its
// scroll box and the status bar. It owns the workbench (scene, editor words,
// simulation tables) and the dialogs' form models, implements the Shell the
// core talks to, and turns every menu item, tool button and mouse event into a
// call of the core routine that carries it out. The handlers are grouped by
// subsystem: main_window.cpp (layout, view, help, tools), commands_file.cpp,
// commands_edit.cpp (mouse, clipboard, properties), commands_undo.cpp,
// commands_run.cpp, commands_view.cpp (zoom, fit to window, full screen,
// thick lines), commands_picture.cpp (export, print, copy picture),
// commands_trace.cpp (the ray table, readouts and stepping), commands_live.cpp,
// commands_editing.cpp (grid, editing keys, measuring line).
#pragma once

#include <QMainWindow>
#include <QMap>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/canvas_record.h"
#include "app/view_mapping.h"
#include "dialogs/form_shell.h"
#include "dialogs/forms.h"
#include "editor/ray_inspector.h"
#include "optics/detector_bins.h"
#include "optics/ray_ledger.h"
#include "scene/workbench.h"

class QAction;
class QButtonGroup;
class QDockWidget;
class QFileDialog;
class QKeyEvent;
class QLabel;
class QMenu;
class QPainter;
class QScrollArea;
class QToolBar;
class QToolButton;

namespace editor {
class LiveRays;
enum class LiveChange;
}  // namespace editor

namespace app {

class AboutBox;
class DesktopHabits;
class DetectorPanel;
struct PictureCommands;
class QtDialogs;
class RayTableModel;
class RayTableView;
class SurfaceWidget;
enum class MouseButton;

class MainWindow : public QMainWindow, public dialogs::FormShell {
 public:
  explicit MainWindow(QWidget* parent = nullptr);
  ~MainWindow() override;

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
  void EnableMenuItem(platform::MenuItem item, bool enabled) override;
  /// Hands the address to the desktop (unless the window was told to keep
  /// links from it); either way the address is kept in lastOpenedUrl.
  void OpenUrl(const std::string& url) override;
  char DecimalSeparator() const override;
  // FormShell
  void ShowModal(dialogs::InstrumentForm& form) override;
  void ShowModal(dialogs::RemarkForm& form) override;
  void ShowModal(dialogs::ExperimentForm& form) override;

  // File commands (commands_file.cpp)
  void NewProject();     ///< New
  void OpenProject();    ///< Open
  void SaveProject();    ///< Save
  void SaveProjectAs();  ///< Save as
  void Exit();           ///< Exit
  /// Opens a project named on the command line, as Open does but without a prompt.
  void OpenAtStartUp(const std::string& path);
  /// Where every way of opening a project ends, whether the reading went
  /// through (`opened`) or not: the open dialog, Open Recent, a drop, the
  /// command line and a restored recovery file. A project read from its file
  /// (`fromFile`) is clean and heads the recent list; then, in every case, the
  /// measuring line goes, the Undo and Redo items follow the fresh history,
  /// the live picture and the ray table are traced anew and the surface shows.
  void FinishOpen(bool opened, bool fromFile);
  /// The save prompt before quitting; false when the user cancels.
  bool CanClose();

  // Pictures of the surface (commands_picture.cpp)
  void ExportPicture();  ///< File > Export Picture: PNG, SVG or PDF
  void PrintPicture();   ///< File > Print
  void CopyPicture();    ///< File > Copy Picture: a 2x PNG on the clipboard
  /// The picture commands' choices, dialogs and hooks, made at first use.
  PictureCommands& Pictures();

  // Editing (commands_edit.cpp)
  void PressOnSurface(MouseButton button, int x, int y);
  void MoveOnSurface(int x, int y);
  void ReleaseOnSurface(MouseButton button, int x, int y);
  void DoubleClickOnSurface();
  void CopySelection();    ///< Copy
  void PasteClipboard();   ///< Paste
  void DeleteSelection();  ///< Delete
  void UpdateEditMenu();   ///< the Edit menu opens
  void EditProperties();   ///< Properties
  void SelectAllClick();
  void UnlockAllClick();

  // Grid, snapping, the editing keys and the measuring line (commands_view.cpp)
  void GridClick();        ///< View > Grid
  void SnapToGridClick();  ///< View > Snap to Grid
  /// The arrow keys nudge the selection, [ and ] turn it, Escape cancels or
  /// clears; a held-down key's repeats make one step with its first press.
  void EditingKey(QKeyEvent* e);

  // A lesson's hidden rays (commands_lesson.cpp)
  void HideRaysClick();  ///< View > Hide Rays
  void RevealClick();    ///< the command bar's Reveal: the rays shown, then Run
  /// The menu's check and the Reveal button follow the experiment's Hide Rays;
  /// while it is on the ray table holds nothing.
  void ShowHiddenRays();

  // Undo and Redo (commands_undo.cpp)
  void UndoClick();
  void RedoClick();
  /// The Undo and Redo items and buttons: their texts name the next step, and
  /// they are disabled with nothing to take back or do again. The title
  /// follows too.
  void UpdateUndoItems();
  /// The title names the experiment's file and marks unsaved changes.
  void UpdateTitle();

  // Run control (commands_run.cpp)
  void Run();                      ///< Run
  void Stop();                     ///< Stop
  void TogglePause();              ///< Pause
  void SlowButtonToggled();        ///< Slow to Run
  void SlowMenuToggled();          ///< the Run menu's Slow item
  void PartialReflectionsClick();  ///< Run > Partial Reflections: the experiment's setting

  // Run inspector (commands_trace.cpp)
  /// Takes a finished trace of the scene as it stands (the drawing is on the
  /// surface already): the ray table shows its ledger, stepping and readouts
  /// work on it. Every trace the window draws ends here.
  void ShowTrace(optics::RecordedRun run);
  void StepBackClick();     ///< Run > Step Back
  void StepForwardClick();  ///< Run > Step Forward
  void ShowAllClick();      ///< Run > Show All
  void ExportRayTableClick();
  /// Writes the ray table as CSV; false, with a message, when it cannot.
  bool ExportRayTable(const std::string& path);
  /// The selected rows as tab-separated text with a header line, to the clipboard.
  void CopyRayRows();
  /// Escape: the readout marks go.
  void ClearReadout();
  /// The table's current row changed (-1: none): mark its hit on the surface.
  void RayRowSelected(int row);
  QDockWidget* RayTableDock() const { return rayDock_; }

  // The Detector dock (commands_detector.cpp)
  QDockWidget* DetectorDock() const { return detectorDock_; }
  DetectorPanel* Detectors() const { return detectorPanel_; }
  /// The dock shows `readings`, those of the latest run or live trace (none
  /// while the lesson hides the rays).
  void ShowDetectors(std::vector<optics::DetectorReading> readings);
  /// "Export CSV…": the chosen detector's bins to a file the user names.
  void ExportDetectorClick();
  /// Writes the chosen detector's bins as CSV; false, with a message, when
  /// it cannot or `path` is the experiment's own file.
  bool ExportDetector(const std::string& path);
  static constexpr const char* kExportOverProjectMessage =
      "The bins cannot be written over the experiment's own file.";

  // The introduction (commands_introduction.cpp)
  QDockWidget* IntroductionDock() const { return introDock_; }
  /// Brings the Introduction dock up to date after `change`: its text follows
  /// the experiment's introduction; after New and Open, and whenever the
  /// introduction changes, it shows when the introduction is not empty and
  /// the user has not hidden the dock (remembered in the settings).
  void ShowIntroduction(editor::LiveChange change);
  /// The ray table's view, built at its first use.
  RayTableView* RayTable() { return EnsureRayTable(); }
  const editor::RayInspector& Inspector() const { return inspector_; }

  // Live rays (commands_live.cpp)
  void LiveRaysClick();        ///< View > Live Rays
  void LiveRaysButtonClick();  ///< the Live rays tool button
  bool LiveRaysOn() const;
  /// Brings the live picture up to date after `change`, as the core decides;
  /// nothing while Live Rays is off.
  void AfterChange(editor::LiveChange change);
  /// Whether rays (of a run, the live picture or the inspector) are on the
  /// surface: drawn since its last wipe.
  bool SurfaceShowsRays() const;
  /// Whether the experiment hides its rays until Reveal.
  bool RaysHidden() const { return wb.scene.HideRays; }
  /// With Live Rays on and the ray table shown: the table takes the trace of
  /// the live picture.
  void FillRayTableFromLiveRays();

  // View, help and links (main_window.cpp)
  void ToggleToolBar();
  void ToggleInstrumentBar();
  void ShowAbout();
  void ShowHelp();
  void OpenHomePage();
  void MailAuthors();
  /// The window became the active form at start-up: show the about picture.
  void WindowActivated();
  /// The first showing: black surface, Scale 1, SlowDelay 100.
  void FirstShow();

  // View of the surface (commands_view.cpp)
  void ZoomInClick();
  void ZoomOutClick();
  void ActualSizeClick();
  void FitToWindowClick();
  void FullScreenClick();
  void ThickLinesClick();
  /// Shows the surface at the zoom, leaving Fit to Window; the surface point
  /// under the viewport point `anchor` stays under it.
  void ZoomAbout(Zoom zoom, QPointF anchor);
  /// Shows the surface at the zoom about the viewport's centre.
  void SetZoom(Zoom zoom);
  /// Shows the zoom and the fit mode of the last run, and from now on keeps
  /// them for the next (the program calls it; tests leave it out).
  void RestoreViewSettings();
  QScrollArea* ScrollBox1() const { return scrollBox1_; }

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
  /// Settings, recent files, drops, the help window and crash recovery.
  DesktopHabits& Habits() const { return *habits_; }

 protected:
  void showEvent(QShowEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  void changeEvent(QEvent* e) override;
  /// Ctrl and the mouse wheel over the scroll box zoom; a resized scroll box
  /// fits the surface again in Fit to Window.
  bool eventFilter(QObject* watched, QEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  /// No tool bar menu: the View menu alone shows and hides the tool bars.
  QMenu* createPopupMenu() override;

 private:
  /// Notes that rays were drawn on the surface as it stands (nothing when
  /// `drawn` is false), until the next wipe.
  void NoteRaysDrawn(bool drawn);
  // The window's own parts, and the window tests' seam (tests/support/
  // main_window_probe.h), reach the state the core works on.
  friend class DesktopHabits;
  friend class CrashRecovery;
  friend struct MainWindowProbe;

  // State the core works on.
  scene::Workbench wb;
  dialogs::Forms forms;
  SurfaceCanvas canvas;
  /// The address last handed to OpenUrl.
  std::string lastOpenedUrl;
  /// False: OpenUrl keeps the address and hands it to nobody.
  bool desktopLinks_ = true;

  void BuildMenus();
  void BuildToolBars();
  void BuildStatusBar();
  QAction* AddAction(QMenu* menu, const QString& name, const QString& caption,
                     void (MainWindow::*handler)(), const QKeySequence& shortcut = {});
  QToolButton* AddButton(QToolBar* bar, const QString& name, const QString& hint,
                         void (MainWindow::*handler)());
  void ToolButtonClicked(int tool);
  void BuildViewItems(QMenu* view);
  void ShowZoom(Zoom zoom);
  void FitSurface();
  void LeaveFullScreen();
  void ShowFullScreenState();
  void SaveViewSettings() const;
  /// The ray table's dock, hidden unless it was shown when the program last ran.
  void BuildRayTable();
  /// Builds the table's view and model in the dock the first time.
  RayTableView* EnsureRayTable();
  /// Shows the dock when it was shown when the program last ran, and keeps
  /// its visibility in the settings from now on.
  void RestoreRayTable();
  /// The Introduction dock, hidden, and its View menu entry Introduction1.
  void BuildIntroduction();
  /// The Detector dock, hidden, and its View menu entry Detector1.
  void BuildDetectorDock();
  /// A double click with the arrow on a detector shows its plot in the
  /// Detector dock instead of its dialog; false for anything else.
  bool OpenDetectorDockOnDoubleClick();
  /// No trace: the table empties (a run is about to draw a new one).
  void ClearTrace();
  /// A left press on a drawn ray piece while the table is shown selects the
  /// row of the hit that ends it; true when the press went there.
  bool PickRayRow(int x, int y);
  /// Moves the table's selection without marking anything again.
  void SelectRayRow(std::optional<size_t> row);
  void ScrollToHit(size_t row);
  /// Live Rays was turned on or off: remembered, and the picture follows.
  void LiveRaysChanged();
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
  std::unique_ptr<DesktopHabits> habits_;
  std::unique_ptr<PictureCommands> pictures_;
  std::unique_ptr<editor::LiveRays> liveRays_;
  AboutBox* aboutForm_ = nullptr;
  QMap<QString, QAction*> actions_;
  QMap<QString, QToolButton*> buttons_;
  QAction* revealAction_ = nullptr;  ///< the Reveal button's place on the command bar
  /// The four panels of the core, then the zoom.
  QLabel* panels_[5] = {};
  bool shownOnce_ = false;
  /// How many times one of the dialogs has been shown modally; a right
  /// release that showed one has had its answer and opens no pop-up menu.
  int modalShowings_ = 0;
  bool quitting_ = false;
  /// The zoom chosen by steps, shown again when Fit to Window is left.
  Zoom chosenZoom_;
  /// Wheel turns of less than a notch, kept for the next turn.
  int wheelRemainder_ = 0;
  bool maximizedBeforeFullScreen_ = false;
  QRect geometryBeforeFullScreen_;
  bool rememberView_ = false;

  /// The surface's wipe count when rays were last drawn on it.
  std::optional<uint64_t> raysDrawnAtWipe_;
  editor::RayInspector inspector_;
  QDockWidget* rayDock_ = nullptr;
  QDockWidget* introDock_ = nullptr;
  QDockWidget* detectorDock_ = nullptr;
  DetectorPanel* detectorPanel_ = nullptr;
  /// The introduction the dock shows.
  std::string introShown_;
  /// The window, not the user, is showing or hiding the dock.
  bool placingIntroduction_ = false;
  RayTableView* rayTable_ = nullptr;
  RayTableModel* rayModel_ = nullptr;
  /// The table's selection is being moved by the window, not by the user.
  bool syncingRayTable_ = false;
  /// The last press was a left press on a ray piece: neither its release nor
  /// a double click that it began is the editor's.
  bool rayPress_ = false;
  int lastPressX_ = 0, lastPressY_ = 0;
};

}  // namespace app
