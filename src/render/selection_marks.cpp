// The further members' handles; see selection_marks.h.
#include "render/selection_marks.h"

#include <algorithm>

#include "render/draw_instruments.h"

namespace render {

bool SetBelongsToSelection(const scene::Scene& s) {
  if (s.SelKind <= 0) return false;
  int32_t current = -1;
  scene::VisitList(s, s.SelKind, [&](const auto& list) { current = list.Current; });
  return s.Selection.Primary == scene::SelectedItem{s.SelKind, current};
}

void DrawSelectionSetHandles(const scene::Scene& s, platform::Canvas& canvas) {
  if (!SetBelongsToSelection(s)) return;
  const int32_t n = std::clamp(s.Selection.Count, int32_t{0}, scene::kMaxSelected);
  for (int32_t i = 0; i < n; ++i) {
    const scene::SelectedItem& m = s.Selection.Extra[i];
    scene::VisitList(s, m.Kind, [&](const auto& list) {
      if (m.Index >= 0 && m.Index < std::min(list.Count, scene::kMaxPerKind)) {
        DrawHandles(canvas, list.Items[m.Index]);
      }
    });
  }
}

}  // namespace render
