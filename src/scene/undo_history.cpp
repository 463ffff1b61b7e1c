// Snapshots of the experiment and the step history over them.
#include "scene/undo_history.h"

#include <algorithm>
#include <tuple>
#include <type_traits>
#include <utility>

namespace scene {

namespace {

/// One row per instrument kind: its code and its records in a snapshot, in
/// the order of the scene's kind table (kKindLists).
template <class Rec>
struct SnapshotList {
  int32_t kind;
  std::vector<Rec> Experiment::*records;
};
constexpr std::tuple kSnapshotLists{
    SnapshotList<TLightRec>{tlLight, &Experiment::Lights},
    SnapshotList<TQuadrateRec>{tlQuadrate, &Experiment::Quadrates},
    SnapshotList<TTriangleRec>{tlTriangle, &Experiment::Triangles},
    SnapshotList<TLensRec>{tlConvergingLens, &Experiment::ConvergingLenses},
    SnapshotList<TLensRec>{tlDivergingLens, &Experiment::DivergingLenses},
    SnapshotList<TSphereMirrorRec>{tlConvexMirror, &Experiment::ConvexMirrors},
    SnapshotList<TSphereMirrorRec>{tlConcaveMirror, &Experiment::ConcaveMirrors},
    SnapshotList<TPlaneMirrorRec>{tlPlaneMirror, &Experiment::PlaneMirrors},
    SnapshotList<TLineRec>{tlLine, &Experiment::Lines},
    SnapshotList<TRemarkRec>{tlRemark, &Experiment::Remarks},
};
static_assert(std::tuple_size_v<decltype(kSnapshotLists)> ==
              std::tuple_size_v<decltype(kKindLists)>);

/// Calls fn(records) with the snapshot's records of `kind`; false for kinds
/// without a list.
template <class E, class Fn>
bool VisitRecords(E& e, int32_t kind, Fn&& fn) {
  return std::apply(
      [&](const auto&... row) { return ((row.kind == kind && (fn(e.*row.records), true)) || ...); },
      kSnapshotLists);
}

/// The first slot in which the records of `kind` differ, the shorter list's
/// length when one list is the other with records added at the end, or -1
/// when they are equal.
int32_t FirstDifference(const Experiment& a, const Experiment& b, int32_t kind) {
  int32_t at = -1;
  VisitRecords(a, kind, [&](const auto& ra) {
    VisitRecords(b, kind, [&](const auto& rb) {
      if constexpr (std::is_same_v<decltype(ra), decltype(rb)>) {
        const auto [ia, ib] = std::mismatch(ra.begin(), ra.end(), rb.begin(), rb.end());
        if (ia != ra.end() || ib != rb.end()) at = static_cast<int32_t>(ia - ra.begin());
      }
    });
  });
  return at;
}

const std::string kNoLabel;

}  // namespace

int32_t RecordCount(const Experiment& e, int32_t kind) {
  int32_t n = 0;
  VisitRecords(e, kind, [&](const auto& records) { n = static_cast<int32_t>(records.size()); });
  return n;
}

Experiment TakeExperiment(const Scene& s) {
  Experiment e;
  for (int32_t kind = 1; kind < kKindCount; ++kind) {
    VisitList(s, kind, [&](const auto& list) {
      VisitRecords(e, kind, [&](auto& records) {
        if constexpr (std::is_same_v<typename std::decay_t<decltype(list)>::Record,
                                     typename std::decay_t<decltype(records)>::value_type>) {
          const int32_t n = std::clamp(list.Count, int32_t{0}, MaxPerKind);
          records.assign(list.Items.begin(), list.Items.begin() + n);
        }
      });
    });
  }
  e.OriginX = s.OriginX;
  e.OriginY = s.OriginY;
  e.Scale = s.Scale;
  e.Intro = s.Intro;
  e.SlowDelay = s.SlowDelay;
  return e;
}

void RestoreExperiment(Scene& s, const Experiment& e) {
  for (int32_t kind = 1; kind < kKindCount; ++kind) {
    VisitList(s, kind, [&](auto& list) {
      VisitRecords(e, kind, [&](const auto& records) {
        using Rec = typename std::decay_t<decltype(list)>::Record;
        if constexpr (std::is_same_v<Rec, typename std::decay_t<decltype(records)>::value_type>) {
          const size_t n = std::min(records.size(), static_cast<size_t>(MaxPerKind));
          std::copy_n(records.begin(), n, list.Items.begin());
          std::fill(list.Items.begin() + n, list.Items.end(), Rec{});
          list.Count = static_cast<int32_t>(n);
        }
      });
    });
  }
  s.OriginX = e.OriginX;
  s.OriginY = e.OriginY;
  s.Scale = e.Scale;
  s.Intro = e.Intro;
  s.SlowDelay = e.SlowDelay;
}

Touched TouchedBy(const Experiment& before, const Experiment& after) {
  for (int32_t kind = 1; kind < kKindCount; ++kind) {
    if (RecordCount(before, kind) != RecordCount(after, kind)) {
      return {kind, FirstDifference(before, after, kind)};
    }
  }
  for (int32_t kind = 1; kind < kKindCount; ++kind) {
    const int32_t at = FirstDifference(before, after, kind);
    if (at >= 0) return {kind, at};
  }
  return {};
}

UndoHistory::UndoHistory() : present_(std::make_shared<const Experiment>()), clean_(present_) {}

void UndoHistory::Reset(const Scene& s) {
  steps_.clear();
  done_ = 0;
  present_ = std::make_shared<const Experiment>(TakeExperiment(s));
  clean_ = present_;
}

bool UndoHistory::Record(const Scene& s, std::string label) {
  Experiment now = TakeExperiment(s);
  if (now == *present_) return false;
  auto after = std::make_shared<const Experiment>(std::move(now));
  steps_.erase(steps_.begin() + static_cast<std::ptrdiff_t>(done_), steps_.end());
  steps_.push_back({std::move(label), TouchedBy(*present_, *after), present_, after});
  if (steps_.size() > kMaxSteps) steps_.pop_front();
  done_ = steps_.size();
  present_ = std::move(after);
  return true;
}

bool UndoHistory::RecordRepeat(const Scene& s, std::string label) {
  if (!CanUndo() || CanRedo() || steps_.back().Label != label) return Record(s, std::move(label));
  Experiment now = TakeExperiment(s);
  if (now == *present_) return false;
  Step& last = steps_.back();
  if (now == *last.Before) {
    present_ = last.Before;
    steps_.pop_back();
    done_ = steps_.size();
    return true;
  }
  last.After = std::make_shared<const Experiment>(std::move(now));
  last.What = TouchedBy(*last.Before, *last.After);
  present_ = last.After;
  return true;
}

const std::string& UndoHistory::UndoLabel() const {
  return CanUndo() ? steps_[done_ - 1].Label : kNoLabel;
}

const std::string& UndoHistory::RedoLabel() const {
  return CanRedo() ? steps_[done_].Label : kNoLabel;
}

void UndoHistory::Apply(Scene& s, const Step& step,
                        const std::shared_ptr<const Experiment>& state) {
  RestoreExperiment(s, *state);
  present_ = state;
  // The step's instrument exists in the state whose list is the longer one
  // (a placement's after, a deletion's before) or in both when the count
  // did not change.
  const Experiment& other = state == step.Before ? *step.After : *step.Before;
  const int32_t kind = step.What.Kind;
  const int32_t here = RecordCount(*state, kind);
  const bool exists = kind > 0 && step.What.Index >= 0 && step.What.Index < here &&
                      here >= RecordCount(other, kind);
  s.SelKind = 0;
  if (exists) {
    VisitList(s, kind, [&](auto& list) { list.Current = step.What.Index; });
    s.SelKind = kind;
  }
}

bool UndoHistory::Undo(Scene& s) {
  Record(s, kUnrecordedStep);
  if (!CanUndo()) return false;
  --done_;
  Apply(s, steps_[done_], steps_[done_].Before);
  return true;
}

bool UndoHistory::Redo(Scene& s) {
  if (!CanRedo()) return false;
  // A change no step recorded would be lost by redoing over it: it becomes
  // a step of its own, which discards the redo steps as any new step does.
  if (Record(s, kUnrecordedStep)) return false;
  Apply(s, steps_[done_], steps_[done_].After);
  ++done_;
  return true;
}

void UndoHistory::MarkClean(const Scene& s) {
  // The saved state is one Undo can come back to.
  Record(s, kUnrecordedStep);
  clean_ = present_;
}

bool UndoHistory::HasUnrecordedChange(const Scene& s) const {
  return TakeExperiment(s) != *present_;
}

bool UndoHistory::Modified(const Scene& s) const {
  return !clean_ || TakeExperiment(s) != *clean_;
}

}  // namespace scene
