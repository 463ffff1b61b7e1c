// The history behind Undo and Redo: whole snapshots of the experiment, one
// per state, with each step's name and the instrument it touched, and the
// clean point the save prompt compares with. A snapshot holds only the
// records in use, so an experiment of a few instruments costs a few hundred
// bytes; consecutive steps share the state between them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "scene/scene.h"

namespace scene {

/// The records of every kind in a snapshot: one vector per row of the
/// scene's kind table (kKindLists), in the same order and of the same record
/// type as that row's list.
template <class Rows>
struct RecordsPerKind;
template <class... Rec>
struct RecordsPerKind<std::tuple<KindList<Rec>...>> {
  using type = std::tuple<std::vector<Rec>...>;
};
using KindRecords = RecordsPerKind<std::remove_cv_t<decltype(kKindLists)>>::type;

/// The row of kKindLists whose list is the scene's member `List`.
template <auto List>
constexpr size_t RowOf() {
  size_t row = std::tuple_size_v<KindRecords>;
  [&]<size_t... I>(std::index_sequence<I...>) {
    (
        [&] {
          if constexpr (std::is_same_v<decltype(std::get<I>(kKindLists).list), decltype(List)>) {
            if (std::get<I>(kKindLists).list == List) row = I;
          }
        }(),
        ...);
  }
  (std::make_index_sequence<std::tuple_size_v<KindRecords>>{});
  return row;
}

/// The experiment part of the scene: what a step changes and Undo puts back.
/// The records in use of every list, the origin, the scale, the
/// introduction, the slow-run delay and Hide Rays; not the file name, tool, selection,
/// modes, clipboard or run state.
struct Experiment {
  KindRecords Records;
  int32_t OriginX = 0, OriginY = 0;
  int32_t Scale = 0;
  std::string Intro;
  int32_t SlowDelay = 0;
  bool Fresnel = false;
  float PowerThreshold = kDefaultPowerThreshold;
  bool HideRays = false;

  /// The records of the kind whose list in the scene is `List`, as in
  /// Of<&Scene::Lights>().
  template <auto List>
  auto& Of() {
    return std::get<RowOf<List>()>(Records);
  }
  template <auto List>
  const auto& Of() const {
    return std::get<RowOf<List>()>(Records);
  }

  bool operator==(const Experiment&) const = default;
};

/// The scene's experiment as it is now.
Experiment TakeExperiment(const Scene& s);

/// Puts an experiment back into the scene: each list's Count and records
/// (the slots after Count emptied), the origin, scale, introduction and
/// delay. The clipboard slots, every list's Current and the selection stay.
void RestoreExperiment(Scene& s, const Experiment& e);

/// How many records of `kind` the experiment holds; 0 for kinds without a list.
int32_t RecordCount(const Experiment& e, int32_t kind);

/// The instrument a step touched: its kind and its index in the list; kind 0
/// for a step that changed only the experiment's own settings.
struct Touched {
  int32_t Kind = 0;
  int32_t Index = 0;

  bool operator==(const Touched&) const = default;
};

/// What changed from `before` to `after`: the first list (in kind order)
/// whose count changed, else the first whose records differ; the index is
/// the first slot that differs between the two.
Touched TouchedBy(const Experiment& before, const Experiment& after);

/// Undo and Redo over whole snapshots. The present is the state after the
/// last step done; Record compares the scene with it, so a command that
/// changed nothing records nothing and a drag, which writes the record once
/// at the release, is one step.
class UndoHistory {
 public:
  static constexpr size_t kMaxSteps = 1000;
  /// The name of a change that no command recorded, found when Undo runs.
  static constexpr char kUnrecordedStep[] = "Change";

  UndoHistory();

  /// A fresh history: no steps, the present and the clean point are the
  /// scene as it is now (New, Open, the first showing of the window).
  void Reset(const Scene& s);

  /// Records the change from the present to the scene as one step named
  /// `label`, discarding the steps that could be redone and, beyond
  /// kMaxSteps, the oldest one. Returns false, recording nothing, when the
  /// experiment is as it was.
  bool Record(const Scene& s, std::string label);

  /// Records like Record, for a change made by a held-down key's repeat: it
  /// joins the last step when that step is the last one done and has the
  /// same label, so one key held down is one step. A step the repeats have
  /// brought back to its state before is dropped.
  bool RecordRepeat(const Scene& s, std::string label);

  bool CanUndo() const { return done_ > 0; }
  bool CanRedo() const { return done_ < steps_.size(); }
  size_t UndoCount() const { return done_; }
  size_t RedoCount() const { return steps_.size() - done_; }
  /// The name of the step Undo would take back / Redo would do again; empty
  /// when there is none.
  const std::string& UndoLabel() const;
  const std::string& RedoLabel() const;

  /// Takes back the last step done: the scene gets the state before it, and
  /// the instrument the step touched becomes the selection if it exists in
  /// that state (nothing is selected otherwise). A change the scene has that
  /// no step recorded is first recorded as a step of its own, so it is what
  /// Undo takes back. False, changing nothing, with nothing to undo.
  bool Undo(Scene& s);

  /// Does the next undone step again, selecting as Undo does. False with
  /// nothing to redo.
  bool Redo(Scene& s);

  /// The scene's experiment is what the file now holds (Save). A change no
  /// step recorded is recorded first, so that the saved state is one that
  /// Undo and Redo can come back to.
  void MarkClean(const Scene& s);

  /// No state is what a file holds (a restored experiment): Modified stays
  /// true until the next MarkClean or Reset.
  void MarkUnsaved() { clean_.reset(); }

  /// Whether the scene's experiment differs from the clean point: changed
  /// since it was opened, saved or emptied by New. Undoing back to the clean
  /// state, or changing it back by hand, counts as unchanged.
  bool Modified(const Scene& s) const;

  /// The state after the last step done.
  const Experiment& Present() const { return *present_; }

  /// Whether the scene's experiment differs from the present: a change that
  /// no step has recorded yet.
  bool HasUnrecordedChange(const Scene& s) const;

 private:
  struct Step {
    std::string Label;
    Touched What;
    std::shared_ptr<const Experiment> Before, After;
  };

  /// Restores `state` and selects the step's instrument if `state` holds it.
  void Apply(Scene& s, const Step& step, const std::shared_ptr<const Experiment>& state);

  std::deque<Step> steps_;
  size_t done_ = 0;  ///< steps_[0, done_) are done, the rest can be redone
  std::shared_ptr<const Experiment> present_;
  std::shared_ptr<const Experiment> clean_;  ///< null after MarkUnsaved
};

}  // namespace scene
