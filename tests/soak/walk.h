// A seeded random walk over the editor and the commands, driven through the
// same core routines that the main window calls, headless: a simulated user
// places every kind, drags instruments and handles, answers dialogs with
// valid and invalid numbers, copies, pastes, deletes, undoes, redoes, runs
// (fast, and slowly while clicking around during the wait), stops, saves,
// opens (saved files, damaged copies, examples) and starts anew. It also
// selects several (Shift+click, the rubber band, Select All), nudges and
// turns them with the keys, measures, turns live rays on and off (each
// command followed by the live picture's decision, as the window does),
// steps through the ray table of the last run, exports the picture and
// zooms the view, whose mapping the mouse events pass through. After every
// action the walk checks what must always hold (walk_checks.h); a fault ends
// the walk with a description and the actions that led to it. The same seed
// gives the same walk, whatever the number of actions or seconds it runs for.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <ostream>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/view_mapping.h"
#include "dialogs/forms.h"
#include "editor/live_rays.h"
#include "editor/mouse_handlers.h"
#include "editor/ray_inspector.h"
#include "project/recent_files.h"
#include "scene/undo_history.h"
#include "scene/workbench.h"
#include "soak_canvas.h"
#include "soak_shell.h"

namespace soak {

struct WalkOptions {
  uint64_t seed = 1;
  /// A folder of example projects that Open may choose (copies of them are
  /// opened); empty for none.
  std::string examples;
  /// Top-level actions between two checks that undoing every step gives the
  /// state the history started from (and redoing them all gives it back).
  int64_t undoCheckEvery = 200;
  /// Every action as it runs, one a line; nothing when null.
  std::ostream* trace = nullptr;
};

class Walk;

/// One entry of the table of the user's actions: a new action is one line.
struct Action {
  const char* name;
  int weight;      ///< how often the user picks it, relative to the others
  bool duringRun;  ///< may also be done during a slow run's wait
  void (Walk::*run)();
};

class Walk : private User {
 public:
  explicit Walk(const WalkOptions& options);
  ~Walk() override;
  Walk(const Walk&) = delete;
  Walk& operator=(const Walk&) = delete;

  /// One action of the user (a command, or the next mouse event of a
  /// gesture in progress) and the checks after it. False once a fault was
  /// found; the walk then stays where it stopped.
  bool Step();
  /// The closing check: undoing every step gives the start. False on a fault.
  bool Finish();

  int64_t Actions() const { return actions_; }       ///< top-level actions done
  int64_t NestedActions() const { return nested_; }  ///< actions during slow runs' waits
  int64_t WaitPasses() const { return shell_.passes; }
  int64_t UndoChecks() const { return undoChecks_; }
  const std::string& Fault() const { return fault_; }
  /// The last actions, oldest first, one a line.
  std::string RecentActions() const;
  /// The kind codes the experiment has held after some action of this walk.
  const std::set<int32_t>& KindsHeld() const { return kindsHeld_; }

  static const std::vector<Action>& Table();

 private:
  struct MouseEvent {
    enum Type { Press, Move, Release, DoubleClick } type;
    editor::MouseButton button = editor::MouseButton::Left;
    int x = 0, y = 0;
    editor::Modifiers mods{};
  };
  struct Point {
    int x = 0, y = 0;
  };

  // ---- the actions of the table
  void Place();
  void Drag();
  void Click();
  void DoubleClickGesture();
  void RightClick();
  void Hover();
  void MiddleClick();
  void ChooseTool();
  void Properties();
  void EditMenu();
  void Copy();
  void Paste();
  void Delete();
  void HoldPaste();
  void HoldDelete();
  void HoldUndo();
  void HoldRedo();
  void UndoOne();
  void RedoOne();
  void RunFast();
  void RunSlow();
  void Stop();
  void Pause();
  void SlowButton();
  void Save();
  void SaveAs();
  void Open();
  void OpenRecent();
  void Drop();
  void New();
  void ShiftClick();
  void RubberBand();
  void SelectAll();
  void ArrowKey();
  void HoldArrowKey();
  void TurnKey();
  void Escape();
  void Grid();
  void LiveRaysButton();
  void RayTable();
  void Measure();
  void ExportPicture();
  void ZoomView();

  // ---- User: the answers to what the program asks
  void Pass() override;
  platform::Answer Reply(const std::string& question, platform::Buttons buttons) override;
  std::optional<std::string> ChooseFileToOpen() override;
  std::optional<std::string> ChooseFileToSave() override;
  void Answer(dialogs::InstrumentForm& form) override;
  void Answer(dialogs::RemarkForm& form) override;
  void Answer(dialogs::ExperimentForm& form) override;

  // ---- helpers
  void DoAction(const Action& a);
  void NextMouseEvent();
  void HoldKey(void (Walk::*command)(), const char* name, int dx = 0, int dy = 0);
  void Nudge();  ///< the arrow key of (keyDx_, keyDy_)
  void Turn();   ///< [ or ] by keyDx_ degrees
  /// What the window does after a command: the live picture's decision for
  /// the change, carried out, and the checks that it changed nothing of the
  /// experiment (and, now and then, that a trace from what the previous one
  /// kept draws what a fresh trace draws).
  void AfterChange(editor::LiveChange change);
  void CheckLiveTrace();
  /// The window's ray table after a live retrace: a recorded run of a copy.
  void FillRayTableFromLiveRays();
  /// A run just recorded goes into the ray table; its rows are checked
  /// against the scene it was made of.
  void LoadTrace(optics::RecordedRun run);
  /// The surface pixel a mouse event lands on, through the view's zoom.
  Point ThroughZoom(Point p);
  void NextKey();
  void Perform(const MouseEvent& e);
  void Popup();
  void Run(bool slow);
  void StartGesture(std::vector<MouseEvent> events);
  void AddMoves(std::vector<MouseEvent>& events, Point from, Point to);
  /// Press at `from`, moves, release at `to`; now and then a right click between.
  std::vector<MouseEvent> LeftDrag(Point from, Point to);
  Point AnyPoint();
  Point InstrumentPoint(bool optical = false);  ///< optical: one a ray can meet
  Point HandlePoint();
  Point TargetPoint();
  static Point Reachable(Point p);
  std::string DamagedCopy();
  void CheckSaved();
  /// After Open, Open Recent or a drop: what an opened file or a failed one leaves.
  void CheckOpen(bool opened);
  // Texts the user types: into a number box of `role` (walk.cpp), valid for
  // it or not; a valid one; a whole number; a remark or a line of text.
  std::string NumberText(int role, const dialogs::InstrumentForm& form);
  std::string ValidText(int role, const dialogs::InstrumentForm& form);
  std::string WholeText(int typicalLow, int typicalHigh);
  std::string FreeText();
  void Check(bool topLevel);
  void CheckUndoEverything();
  void NoteBase();
  void Log(const std::string& what);
  std::string Shown(const std::string& path) const;
  void SetFault(const std::string& what);

  uint64_t Bits() { return random_(); }
  int Below(int n) { return n > 0 ? static_cast<int>(random_() % static_cast<uint64_t>(n)) : 0; }
  int Range(int lo, int hi) { return lo + Below(hi - lo + 1); }
  bool Chance(double p) { return static_cast<double>(random_() >> 11) * 0x1p-53 < p; }
  double Uniform(double lo, double hi) {
    return lo + (hi - lo) * (static_cast<double>(random_() >> 11) * 0x1p-53);
  }

  WalkOptions options_;
  std::mt19937_64 random_;
  char separator_;
  std::string folder_;  ///< scratch folder of this walk, removed at the end
  std::vector<std::string> examples_;

  scene::Workbench wb_;
  dialogs::Forms forms_;
  SoakCanvas canvas_;
  SoakShell shell_;
  bool pauseDown_ = false;  ///< the Pause button

  std::deque<MouseEvent> plan_;  ///< the rest of the gesture the mouse is in
  /// The command of a key held down, once for each repeat still to come.
  struct HeldKey {
    void (Walk::*command)();
    const char* name;
    int dx, dy;
  };
  std::deque<HeldKey> keys_;
  int keyDx_ = 0, keyDy_ = 0;  ///< the arrow (or the turn) of the key pressed now
  bool keyRepeat_ = false;     ///< the key press now is a held key's repeat

  // Live rays, the ray table and the view.
  bool liveOn_ = false;
  editor::LiveRays live_;
  optics::LiveTrace checkTrace_;  ///< keeps its rays between checks, as the live one does
  /// The scratch workbench of that check.
  std::unique_ptr<scene::Workbench> traceWork_ = std::make_unique<scene::Workbench>();
  editor::RayInspector inspector_;
  bool tableShown_ = false;  ///< the ray table's dock
  bool rayPress_ = false;    ///< the last left press picked a ray piece
  app::Zoom zoom_;
  app::ScrollOffsets scroll_;
  double pixelRatio_ = 1;

  // The slow run in progress: its passes left before the user presses Stop.
  int64_t runBudget_ = 0;
  double actionPerPass_ = 0;  ///< the chance of an action at each pass of its wait
  int depth_ = 0;             ///< 1 while an action runs inside a slow run's wait

  // The state the history started from (no step to undo or redo), while the
  // history has dropped none of its steps since.
  std::optional<scene::Experiment> base_;
  // What Open was about to replace, for the check that a failed Open changes nothing.
  struct Before {
    scene::Experiment experiment;
    std::string fileName;
    size_t undo = 0, redo = 0;
  };
  std::optional<Before> beforeOpen_;
  std::string openedPath_;
  project::RecentFiles recent_;  ///< File > Open Recent

  std::unique_ptr<scene::Workbench> fresh_;  ///< the workbench a round trip opens into
  scene::Experiment roundTripped_;           ///< the state last saved and opened again

  int64_t messagesSeen_ = 0;
  int64_t actions_ = 0;
  int64_t nested_ = 0;
  int64_t undoChecks_ = 0;
  int64_t sinceUndoCheck_ = 0;
  std::string fault_;
  std::set<int32_t> kindsHeld_;
  std::deque<std::string> log_;  ///< the last actions, for a fault's report
};

}  // namespace soak
