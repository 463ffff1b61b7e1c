// The selection set's rules, the extents and the selection rubber band.
#include "editor/multi_selection.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <tuple>
#include <utility>
#include <variant>

#include "editor/light_groups.h"
#include "editor/record_shapes.h"
#include "geometry/plane_geometry.h"
#include "render/redraw.h"
#include "render/selection_marks.h"

namespace editor {

namespace {

using scene::Scene;
using scene::Workbench;

/// The band's dotted outline, grey in XOR.
constexpr platform::TColor kBandColor = platform::RGB(150, 150, 150);

/// Which items are taken already, by kind and index.
class ItemSet {
 public:
  bool Insert(SelectedItem item) {
    if (!Valid(item)) return false;
    bool& seen = seen_[item.Kind][item.Index];
    if (seen) return false;
    seen = true;
    return true;
  }
  bool Contains(SelectedItem item) const { return Valid(item) && seen_[item.Kind][item.Index]; }

 private:
  static bool Valid(SelectedItem item) {
    return item.Kind >= 0 && item.Kind < scene::kKindCount && item.Index >= 0 &&
           item.Index < scene::kMaxPerKind;
  }
  std::array<std::array<bool, scene::kMaxPerKind>, scene::kKindCount> seen_{};
};

bool InUse(const Scene& s, SelectedItem item) {
  bool inUse = false;
  scene::VisitList(s, item.Kind, [&](const auto& list) {
    inUse = item.Index >= 0 && item.Index < std::min(list.Count, scene::kMaxPerKind);
  });
  return inUse;
}

int32_t CurrentOf(const Scene& s, int32_t kind) {
  int32_t current = -1;
  scene::VisitList(s, kind, [&](const auto& list) { current = list.Current; });
  return current;
}

/// The lights of the group that light `index` belongs to, in layout order;
/// empty for a light of no group. The groups must have been resolved.
std::vector<SelectedItem> GroupOf(const Workbench& wb, int32_t index) {
  for (int32_t k = 0; k < wb.groups.Count; ++k) {
    const scene::LightGroup& g = wb.groups.Items[k];
    const auto end = g.Index.begin() + g.Layout.Count;
    if (std::find(g.Index.begin(), end, index) == end) continue;
    std::vector<SelectedItem> lights;
    for (auto it = g.Index.begin(); it != end; ++it) lights.push_back({kLightKind, *it});
    return lights;
  }
  return {};
}

/// The item and, for a grouped light, the rest of its group.
std::vector<SelectedItem> UnitOf(const Workbench& wb, SelectedItem item) {
  if (item.Kind == kLightKind) {
    std::vector<SelectedItem> group = GroupOf(wb, item.Index);
    if (!group.empty()) return group;
  }
  return {item};
}

void Include(Extent& e, double x, double y, bool& first) {
  if (first) {
    e = {x, y, x, y};
    first = false;
    return;
  }
  e.Left = std::min(e.Left, x), e.Right = std::max(e.Right, x);
  e.Top = std::min(e.Top, y), e.Bottom = std::max(e.Bottom, y);
}

/// The points of the arc's circle at the four axis directions that the arc
/// passes, counter-clockwise from StartAngle to EndAngle (equal angles: the
/// whole circle, as the canvas draws it).
void IncludeArc(Extent& e, const scene::TSphereMirrorRec& m, bool& first) {
  Include(e, m.StartX, m.StartY, first);
  Include(e, m.EndX, m.EndY, first);
  const auto wrapped = [](double a) {
    a = std::fmod(a, geometry::kTwoPi);
    return a < 0 ? a + geometry::kTwoPi : a;
  };
  const double start = m.StartAngle;
  double sweep = wrapped(static_cast<double>(m.EndAngle) - start);
  if (sweep == 0) sweep = geometry::kTwoPi;
  for (const double axis : {0.0, geometry::kHalfPi, geometry::kPi, geometry::kThreeHalfPi}) {
    if (wrapped(axis - start) > sweep) continue;
    const scene::ArcPoint p = scene::MirrorPoint(m, static_cast<float>(axis));
    Include(e, p.x, p.y, first);
  }
}

template <class Rec>
Extent RecordExtent(const Rec& r) {
  Extent e;
  bool first = true;
  if constexpr (kIsSphereMirror<Rec>) {
    IncludeArc(e, r, first);
  } else if constexpr (kIsSemicircle<Rec>) {
    // The ends and the points of the curved half at the axis directions.
    const scene::DiameterEnds ends = scene::DiameterOf(r);
    Include(e, ends.First.x, ends.First.y, first);
    Include(e, ends.Second.x, ends.Second.y, first);
    for (const double axis : {0.0, geometry::kHalfPi, geometry::kPi, geometry::kThreeHalfPi}) {
      if (std::cos(axis - static_cast<double>(r.Facing)) < 0) continue;
      Include(e, r.CenterX + r.Radius * std::cos(axis), r.CenterY - r.Radius * std::sin(axis),
              first);
    }
  } else if constexpr (kIsProtractor<Rec>) {
    // The diameter's ends and the points of the scale's half at the axis
    // directions.
    const scene::ArcPoint zero = scene::ZeroEndOf(r);
    Include(e, zero.x, zero.y, first);
    Include(e, 2.0 * r.CenterX - zero.x, 2.0 * r.CenterY - zero.y, first);
    const double side = static_cast<double>(r.Angle) + geometry::kHalfPi;
    for (const double axis : {0.0, geometry::kHalfPi, geometry::kPi, geometry::kThreeHalfPi}) {
      if (std::cos(axis - side) < 0) continue;
      Include(e, r.CenterX + r.Radius * std::cos(axis), r.CenterY - r.Radius * std::sin(axis),
              first);
    }
  } else if constexpr (kIsThickLens<Rec>) {
    // The circle that holds the lens.
    const double reach = scene::LensReach(r);
    Include(e, r.CenterX - reach, r.CenterY - reach, first);
    Include(e, r.CenterX + reach, r.CenterY + reach, first);
  } else if constexpr (kIsCircle<Rec>) {
    const double radius = r.Radius;
    Include(e, r.CenterX - radius, r.CenterY - radius, first);
    Include(e, r.CenterX + radius, r.CenterY + radius, first);
  } else {
    const Marks marks = MarksOf(r);
    for (int i = 0; i < marks.count; ++i) Include(e, marks.p[i].x, marks.p[i].y, first);
  }
  return e;
}

void DrawBandRect(platform::Canvas& canvas, int ax, int ay, int x, int y) {
  if (x == ax && y == ay) return;  // no band yet: nothing to draw or to erase
  canvas.Rectangle(ax, ay, x, y);
}

}  // namespace

void SyncSelectionSet(Scene& s) {
  scene::ForgetLockedSelection(s);
  if (!render::SetBelongsToSelection(s)) s.Selection.Count = 0;
  s.Selection.Primary = {s.SelKind, s.SelKind > 0 ? CurrentOf(s, s.SelKind) : 0};
}

std::vector<SelectedItem> PickedItems(const Scene& s) {
  std::vector<SelectedItem> picked;
  if (s.SelKind <= 0) return picked;
  ItemSet taken;
  const SelectedItem primary{s.SelKind, CurrentOf(s, s.SelKind)};
  if (!InUse(s, primary) || scene::IsLocked(s, primary.Kind, primary.Index)) return picked;
  taken.Insert(primary);
  picked.push_back(primary);
  if (!render::SetBelongsToSelection(s)) return picked;
  const int32_t n = std::clamp(s.Selection.Count, int32_t{0}, scene::kMaxSelected);
  for (int32_t i = 0; i < n; ++i) {
    const SelectedItem m = s.Selection.Extra[i];
    if (InUse(s, m) && !scene::IsLocked(s, m.Kind, m.Index) && taken.Insert(m)) picked.push_back(m);
  }
  return picked;
}

std::vector<SelectedItem> SelectionMembers(Workbench& wb) {
  std::vector<SelectedItem> picked = PickedItems(wb.scene);
  if (picked.empty()) return picked;
  ResolveGroups(wb);
  std::vector<SelectedItem> members;
  ItemSet taken;
  for (const SelectedItem item : picked) {
    for (const SelectedItem m : UnitOf(wb, item)) {
      if (!scene::IsLocked(wb.scene, m.Kind, m.Index) && taken.Insert(m)) members.push_back(m);
    }
  }
  return members;
}

bool SeveralSelected(Workbench& wb) {
  const std::vector<SelectedItem> members = SelectionMembers(wb);
  if (members.size() <= 1) return false;
  // One beam or fan alone is one selection, as it always was.
  const std::vector<SelectedItem> unit = UnitOf(wb, members.front());
  return unit.size() != members.size();
}

void SelectItems(Scene& s, const std::vector<SelectedItem>& items) {
  ItemSet taken;
  std::vector<SelectedItem> kept;
  for (const SelectedItem item : items) {
    // Nothing selects a locked instrument: Select All and the band pass it by.
    if (InUse(s, item) && !scene::IsLocked(s, item.Kind, item.Index) && taken.Insert(item)) {
      kept.push_back(item);
    }
  }
  s.Selection.Count = 0;
  if (kept.empty()) {
    s.SelKind = 0;
    s.Selection.Primary = {};
    return;
  }
  const SelectedItem first = kept.front();
  s.SelKind = first.Kind;
  scene::VisitList(s, first.Kind, [&](auto& list) { list.Current = first.Index; });
  s.Selection.Primary = first;
  for (size_t i = 1; i < kept.size(); ++i) s.Selection.Extra[s.Selection.Count++] = kept[i];
}

void ToggleItem(Workbench& wb, SelectedItem item) {
  Scene& s = wb.scene;
  SyncSelectionSet(s);
  std::vector<SelectedItem> picked = PickedItems(s);
  ResolveGroups(wb);
  const std::vector<SelectedItem> unit = UnitOf(wb, item);
  ItemSet inUnit;
  for (const SelectedItem m : unit) inUnit.Insert(m);
  const bool wasPicked =
      std::any_of(picked.begin(), picked.end(), [&](SelectedItem p) { return inUnit.Contains(p); });
  if (wasPicked) {
    std::erase_if(picked, [&](SelectedItem p) { return inUnit.Contains(p); });
  } else {
    picked.insert(picked.begin(), item);
  }
  SelectItems(s, picked);
}

void MakeSelected(Scene& s, SelectedItem item) {
  SyncSelectionSet(s);
  std::vector<SelectedItem> picked = PickedItems(s);
  std::erase(picked, item);
  picked.insert(picked.begin(), item);
  SelectItems(s, picked);
}

void SelectAll(Workbench& wb, platform::Canvas& canvas) {
  Scene& s = wb.scene;
  // What the mouse holds keeps the selection it started with.
  if (s.PlaceMode.IsDrawing() || s.DragMode != scene::Dragging::None || wb.editing.Band.Active ||
      wb.editing.Drag.Active) {
    return;
  }
  std::vector<SelectedItem> all;
  scene::ForEachKindIn(s, scene::kPickOrder, [&](const auto& list, const scene::KindFacts& facts) {
    for (int32_t i = 0; i < std::min(list.Count, scene::kMaxPerKind); ++i) {
      if (!list.Items[i].Locked) all.push_back({facts.code, i});
    }
  });
  if (all.empty()) return;
  SelectItems(s, all);
  render::ReDraw(s, canvas);
}

SavedSelection SaveSelection(Workbench& wb) {
  SyncSelectionSet(wb.scene);
  SavedSelection saved;
  saved.Picked = PickedItems(wb.scene);
  saved.Members = SelectionMembers(wb);
  scene::ForEachKind(wb.scene, [&](const auto& list, const scene::KindFacts& facts) {
    saved.Counts[facts.code] = list.Count;
  });
  saved.Records = scene::TakeExperiment(wb.scene);
  return saved;
}

namespace {

/// The records of `after` beyond those of `before`: each list's records of
/// `before` must be found in `after` in their order, the others are the added
/// ones (of equal records the first is taken as the one kept). Empty when a
/// record of `before` is missing, so that a step which also changed or
/// removed records adds nothing.
std::vector<SelectedItem> AddedItems(const scene::Experiment& before,
                                     const scene::Experiment& after) {
  std::vector<SelectedItem> added;
  bool kept = true;
  [&]<size_t... I>(std::index_sequence<I...>) {
    (
        [&] {
          const auto& was = std::get<I>(before.Records);
          const auto& now = std::get<I>(after.Records);
          const int32_t kind = std::get<I>(scene::kKindLists).kind;
          size_t j = 0;
          for (size_t i = 0; i < now.size(); ++i) {
            if (j < was.size() && now[i] == was[j]) {
              ++j;
            } else {
              added.push_back({kind, static_cast<int32_t>(i)});
            }
          }
          kept = kept && j == was.size();
        }(),
        ...);
  }
  (std::make_index_sequence<std::tuple_size_v<scene::KindRecords>>{});
  if (!kept) added.clear();
  return added;
}

}  // namespace

void KeepSelectionThroughStep(Workbench& wb, const SavedSelection& saved) {
  Scene& s = wb.scene;
  bool same = true;
  scene::ForEachKind(s, [&](const auto& list, const scene::KindFacts& facts) {
    same = same && list.Count == saved.Counts[facts.code];
  });
  const SelectedItem touched{s.SelKind, s.SelKind > 0 ? CurrentOf(s, s.SelKind) : 0};
  if (!same) {
    // An undone Delete or a redone Paste of several brings them all back
    // selected, as they were (or as the Paste left them).
    std::vector<SelectedItem> added = AddedItems(saved.Records, scene::TakeExperiment(s));
    if (added.size() > 1) {
      if (const auto at = std::find(added.begin(), added.end(), touched); at != added.end()) {
        std::rotate(added.begin(), at, at + 1);
      }
      SelectItems(s, added);
    } else {
      SyncSelectionSet(s);
    }
    return;
  }
  const bool wasSelected = s.SelKind > 0 && std::find(saved.Members.begin(), saved.Members.end(),
                                                      touched) != saved.Members.end();
  if (wasSelected && saved.Picked.size() > 1) {
    SelectItems(s, saved.Picked);
  } else {
    SyncSelectionSet(s);
  }
}

std::optional<Extent> ExtentOf(const Scene& s, SelectedItem item) {
  std::optional<Extent> extent;
  if (!InUse(s, item)) return extent;
  scene::VisitList(s, item.Kind,
                   [&](const auto& list) { extent = RecordExtent(list.Items[item.Index]); });
  return extent;
}

Extent ExtentOf(const scene::AnyRecord& record) {
  return std::visit([](const auto& r) { return RecordExtent(r); }, record);
}

scene::PointD ShiftOntoSurface(const Extent& e, int width, int height) {
  const auto along = [](double low, double high, double size) {
    if (high - low > size) return 0.0;
    if (low < 0) return -low;
    if (high > size) return size - high;
    return 0.0;
  };
  return {along(e.Left, e.Right, width), along(e.Top, e.Bottom, height)};
}

std::optional<Extent> ExtentOf(const Scene& s, const std::vector<SelectedItem>& items) {
  std::optional<Extent> all;
  bool first = true;
  Extent e;
  for (const SelectedItem item : items) {
    const auto one = ExtentOf(s, item);
    if (!one) continue;
    Include(e, one->Left, one->Top, first);
    Include(e, one->Right, one->Bottom, first);
    all = e;
  }
  return all;
}

std::vector<SelectedItem> InstrumentsInside(Workbench& wb, const Extent& box) {
  const Scene& s = wb.scene;
  ResolveGroups(wb);
  ItemSet inside;
  std::vector<SelectedItem> found;
  scene::ForEachKindIn(s, scene::kPickOrder, [&](const auto& list, const scene::KindFacts& facts) {
    for (int32_t i = 0; i < std::min(list.Count, scene::kMaxPerKind); ++i) {
      const Extent e = RecordExtent(list.Items[i]);
      if (box.Left <= e.Left && e.Right <= box.Right && box.Top <= e.Top &&
          e.Bottom <= box.Bottom) {
        inside.Insert({facts.code, i});
        found.push_back({facts.code, i});
      }
    }
  });
  std::erase_if(found, [&](SelectedItem item) {
    const std::vector<SelectedItem> unit = UnitOf(wb, item);
    return !std::all_of(unit.begin(), unit.end(),
                        [&](SelectedItem m) { return inside.Contains(m); });
  });
  return found;
}

void StartBand(Workbench& wb, platform::Canvas& canvas, int x, int y, bool adding) {
  wb.words.AnchorX = wb.words.PrevX = x;
  wb.words.AnchorY = wb.words.PrevY = y;
  wb.editing.Band = {true, adding};
  canvas.Pen.Mode = platform::PenMode::pmXor;
  canvas.Brush.Style = platform::BrushStyle::bsClear;
}

bool BandFeedback(Workbench& wb, platform::Canvas& canvas, int x, int y) {
  const scene::EditorWords& w = wb.words;
  if (!wb.editing.Band.Active || (x == w.PrevX && y == w.PrevY)) return false;
  canvas.Pen.Mode = platform::PenMode::pmXor;
  canvas.Pen.Color = kBandColor;
  canvas.Pen.Style = platform::PenStyle::psDot;
  canvas.Brush.Style = platform::BrushStyle::bsClear;
  DrawBandRect(canvas, w.AnchorX, w.AnchorY, w.PrevX, w.PrevY);
  DrawBandRect(canvas, w.AnchorX, w.AnchorY, x, y);
  canvas.Pen.Style = platform::PenStyle::psSolid;
  return true;
}

bool FinishBand(Workbench& wb, platform::Canvas& canvas, int x, int y) {
  if (!wb.editing.Band.Active) return false;
  const bool adding = wb.editing.Band.Adding;
  wb.editing.Band = {};
  Scene& s = wb.scene;
  const scene::EditorWords& w = wb.words;
  if (x != w.AnchorX || y != w.AnchorY) {
    const Extent box{
        static_cast<double>(std::min(x, w.AnchorX)), static_cast<double>(std::min(y, w.AnchorY)),
        static_cast<double>(std::max(x, w.AnchorX)), static_cast<double>(std::max(y, w.AnchorY))};
    std::vector<SelectedItem> items = InstrumentsInside(wb, box);
    if (adding) {
      SyncSelectionSet(s);
      std::vector<SelectedItem> picked = PickedItems(s);
      picked.insert(picked.end(), items.begin(), items.end());
      items = std::move(picked);
    }
    SelectItems(s, items);
  }
  render::ReDraw(s, canvas);
  return true;
}

}  // namespace editor
