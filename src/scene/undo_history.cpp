// Snapshots of the experiment and the step history over them.
#include "scene/undo_history.h"

#include <algorithm>
#include <optional>
#include <tuple>
#include <type_traits>
#include <utility>

namespace scene {

namespace {

/// Calls fn(list, records, facts) for every kind in code order with the
/// scene's list of that kind and the snapshot's records of it.
template <class S, class E, class Fn>
void ForEachListAndRecords(S& s, E& e, Fn&& fn) {
  [&]<size_t... I>(std::index_sequence<I...>) {
    (fn(s.*(std::get<I>(kKindLists).list), std::get<I>(e.Records), kKinds[I]), ...);
  }
  (std::make_index_sequence<kKinds.size()>{});
}

/// Calls fn(a, b, facts) for every kind in code order with the records of
/// that kind in two snapshots.
template <class Fn>
void ForEachRecordsPair(const Experiment& a, const Experiment& b, Fn&& fn) {
  [&]<size_t... I>(std::index_sequence<I...>) {
    (fn(std::get<I>(a.Records), std::get<I>(b.Records), kKinds[I]), ...);
  }
  (std::make_index_sequence<kKinds.size()>{});
}

/// Calls fn(records, facts) for every kind in code order.
template <class Fn>
void ForEachRecords(const Experiment& e, Fn&& fn) {
  ForEachRecordsPair(e, e,
                     [&](const auto& records, const auto&, const KindFacts& k) { fn(records, k); });
}

/// The first slot in which two record lists differ, the shorter list's
/// length when one list is the other with records added at the end, or -1
/// when they are equal.
template <class Rec>
int32_t FirstDifference(const std::vector<Rec>& a, const std::vector<Rec>& b) {
  const auto [ia, ib] = std::mismatch(a.begin(), a.end(), b.begin(), b.end());
  if (ia == a.end() && ib == b.end()) return -1;
  return static_cast<int32_t>(ia - a.begin());
}

const std::string kNoLabel;

}  // namespace

int32_t RecordCount(const Experiment& e, int32_t kind) {
  int32_t n = 0;
  ForEachRecords(e, [&](const auto& records, const KindFacts& k) {
    if (k.code == kind) n = static_cast<int32_t>(records.size());
  });
  return n;
}

Experiment TakeExperiment(const Scene& s) {
  Experiment e;
  ForEachListAndRecords(s, e, [](const auto& list, auto& records, const KindFacts&) {
    const int32_t n = std::clamp(list.Count, int32_t{0}, kMaxPerKind);
    records = list.Items.First(n);
  });
  e.OriginX = s.OriginX;
  e.OriginY = s.OriginY;
  e.Scale = s.Scale;
  e.Intro = s.Intro;
  e.SlowDelay = s.SlowDelay;
  e.Fresnel = s.Fresnel;
  e.PowerThreshold = s.PowerThreshold;
  e.HideRays = s.HideRays;
  return e;
}

void RestoreExperiment(Scene& s, const Experiment& e) {
  ForEachListAndRecords(s, e, [](auto& list, const auto& records, const KindFacts&) {
    const auto n = static_cast<int32_t>(std::min(records.size(), static_cast<size_t>(kMaxPerKind)));
    if (records.size() > static_cast<size_t>(n)) {
      list.Items.Assign({records.begin(), records.begin() + n});
    } else {
      list.Items.Assign(records);
    }
    list.Count = n;
  });
  s.OriginX = e.OriginX;
  s.OriginY = e.OriginY;
  s.Scale = e.Scale;
  s.Intro = e.Intro;
  s.SlowDelay = e.SlowDelay;
  s.Fresnel = e.Fresnel;
  s.PowerThreshold = e.PowerThreshold;
  s.HideRays = e.HideRays;
}

Touched TouchedBy(const Experiment& before, const Experiment& after) {
  std::optional<Touched> grown, changed;
  ForEachRecordsPair(before, after, [&](const auto& a, const auto& b, const KindFacts& k) {
    if (!grown && a.size() != b.size()) grown = Touched{k.code, FirstDifference(a, b)};
    if (!changed) {
      const int32_t at = FirstDifference(a, b);
      if (at >= 0) changed = Touched{k.code, at};
    }
  });
  // A list whose count changed wins over an earlier one whose records did.
  return grown ? *grown : changed ? *changed : Touched{};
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
