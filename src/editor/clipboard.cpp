// Copy, Paste, Delete and the enabling of their menu items.
#include "editor/clipboard.h"

#include <cmath>
#include <cstdint>
#include <utility>

#include "editor/drag_offsets.h"
#include "editor/light_groups.h"
#include "editor/multi_selection.h"
#include "editor/record_shapes.h"
#include "optics/run_control.h"
#include "render/redraw.h"

namespace editor {

namespace {

double Offset(int64_t base, float a, float b) {
  return static_cast<double>(base) + (static_cast<double>(b) - a);
}

/// Puts a record's reference point at (x, y), the other points keeping their
/// offsets from it (a box keeps the fraction of its size).
template <class Rec>
void PlaceAt(Rec& r, int64_t x, int64_t y) {
  if constexpr (kIsSphereMirror<Rec>) {
    r.CenterX = static_cast<float>(x);
    r.CenterY = static_cast<float>(y);
    scene::UpdateMirrorEnds(r);
  } else if constexpr (kIsCircle<Rec> || kIsSemicircle<Rec> || kIsPointSource<Rec> ||
                       kIsProtractor<Rec> || kIsThickLens<Rec>) {
    r.CenterX = static_cast<float>(x);
    r.CenterY = static_cast<float>(y);
  } else if constexpr (kIsParabola<Rec>) {
    r.VertexX = static_cast<float>(x);
    r.VertexY = static_cast<float>(y);
  } else if constexpr (kHasPointList<Rec>) {
    if (r.Vertices.empty()) return;
    const scene::VertexPoint first = r.Vertices[0];
    std::vector<scene::VertexPoint> placed = r.Vertices;
    for (scene::VertexPoint& v : placed) {
      v.X = static_cast<float>(Offset(x, first.X, v.X));
      v.Y = static_cast<float>(Offset(y, first.Y, v.Y));
    }
    // As a move does, keep the outline where single precision would fold it.
    // A path may cross itself.
    if (kIsPath<Rec> || geometry::PolygonIsSimple(placed)) r.Vertices = std::move(placed);
  } else {
    if constexpr (kIsAperture<Rec>) {
      r.GapX = static_cast<float>(Offset(x, r.X1, r.GapX));
      r.GapY = static_cast<float>(Offset(y, r.Y1, r.GapY));
    }
    if constexpr (kIsTriangle<Rec>) {
      r.X3 = static_cast<float>(Offset(x, r.X1, r.X3));
      r.Y3 = static_cast<float>(Offset(y, r.Y1, r.Y3));
    }
    r.X2 = static_cast<float>(Offset(x, r.X1, r.X2));
    r.Y2 = static_cast<float>(Offset(y, r.Y1, r.Y2));
    r.X1 = static_cast<float>(x);
    r.Y1 = static_cast<float>(y);
  }
}

/// The instruments selected beside the deleted one end with it: left as
/// they were, they would come back with the next instrument that takes the
/// deleted one's kind and position (a placement right after the delete).
void EndSelectionSet(scene::Scene& s) {
  s.Selection.Count = 0;
  s.Selection.Primary = {};
}

}  // namespace

void CopySelectedRecord(scene::Workbench& wb) {
  if (wb.scene.SelKind <= 0) return;
  if (VisitSelected(wb.scene, [](auto& list, auto& rec) { list.Clip = rec; })) {
    wb.scene.ClipKind = wb.scene.SelKind;
  }
}

void PasteClipboard(scene::Workbench& wb, platform::Canvas& canvas, platform::Shell& shell) {
  scene::Scene& s = wb.scene;
  if (s.ClipKind < 1) return;
  bool pasted = false;
  scene::VisitList(s, s.ClipKind, [&](auto& list) {
    if (list.Full()) {
      shell.ShowMessage(kFullListMessage);
      s.Tool = scene::tlSelect;
      shell.PressArrowTool();
      return;
    }
    // A copy whose far points keep their offsets beyond the largest float
    // would hold infinities, which no file can hold.
    auto copy = list.Clip;
    PlaceAt(copy, wb.words.LastX, wb.words.LastY);
    // A copy that would reach beyond the surface is moved onto it whole.
    const scene::PointD shift =
        ShiftOntoSurface(ExtentOf(scene::AnyRecord(copy)), canvas.Width(), canvas.Height());
    if (shift.x != 0 || shift.y != 0) MoveRecordBy(copy, shift.x, shift.y);
    if (!FinitePoints(copy)) {
      shell.ShowMessage(kBeyondRangeMessage);
      return;
    }
    optics::EndRunForChange(wb);
    const int32_t n = list.Count;
    list.Count = n + 1;
    list.Current = n;
    s.SelKind = s.ClipKind;
    list.Items[n] = std::move(copy);
    pasted = true;
  });
  if (pasted) render::ReDraw(s, canvas);
}

void DeleteSelectedRecord(scene::Workbench& wb, platform::Canvas& canvas) {
  scene::Scene& s = wb.scene;
  scene::ForgetLockedSelection(s);  // a locked instrument is never deleted
  if (s.SelKind <= 0) return;
  if (DeleteSelectedGroup(wb)) {
    EndSelectionSet(s);
    render::ReDraw(s, canvas);
    return;
  }
  bool deleted = false;
  scene::VisitList(s, s.SelKind, [&](auto& list) {
    if (list.Current < 0 || list.Current >= list.Count) return;  // a stale selection
    optics::EndRunForChange(wb);
    for (int32_t i = list.Current; i <= list.Count - 2; ++i) list.Items[i] = list.Items[i + 1];
    list.Count = list.Count - 1;
    deleted = true;
  });
  if (!deleted) return;
  s.SelKind = 0;
  EndSelectionSet(s);
  render::ReDraw(s, canvas);
}

void UpdateEditMenu(const scene::Workbench& wb, platform::Shell& shell) {
  shell.EnableMenuItem(platform::MenuItem::EditPaste, wb.scene.ClipKind > 0);
  shell.EnableMenuItem(platform::MenuItem::EditCopy, wb.scene.SelKind > 0);
  shell.EnableMenuItem(platform::MenuItem::EditDelete, wb.scene.SelKind > 0);
}

void UpdatePopupMenu(const scene::Workbench& wb, platform::Shell& shell) {
  shell.EnableMenuItem(platform::MenuItem::PopupCopy, wb.scene.SelKind >= 1);
  shell.EnableMenuItem(platform::MenuItem::PopupDelete, wb.scene.SelKind >= 1);
  shell.EnableMenuItem(platform::MenuItem::PopupPaste, wb.scene.ClipKind >= 1);
}

}  // namespace editor
