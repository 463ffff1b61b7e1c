// Status-bar read-outs of the editor.
#include "editor/status_read_out.h"

#include <cstdint>
#include <type_traits>

#include "editor/multi_selection.h"
#include "editor/record_shapes.h"
#include "geometry/plane_geometry.h"
#include "optics/ledger_text.h"
#include "platform/convert.h"

namespace editor {

namespace {

/// Decimals of the direction, as the ray table's angle columns.
constexpr int kDirectionDecimals = 2;

}  // namespace

void ShowPointer(const scene::Scene& s, platform::Shell& shell, int x, int y) {
  // 64-bit products: a scale read from a file cannot overflow the read-out.
  const int64_t u = (static_cast<int64_t>(x) - s.OriginX) * s.Scale;
  const int64_t v = (static_cast<int64_t>(s.OriginY) - y) * s.Scale;
  shell.SetStatusText(0, "X:" + platform::IntToStr(u));
  shell.SetStatusText(1, "Y:" + platform::IntToStr(v));
}

void ShowAngle(platform::Shell& shell, float angle) {
  shell.SetStatusText(2, optics::FixedDecimals(static_cast<double>(geometry::Degrees(angle)),
                                               kDirectionDecimals, shell.DecimalSeparator()));
}

void ShowSelectedDirection(scene::Workbench& wb, platform::Shell& shell) {
  const scene::Scene& s = wb.scene;
  if (s.SelKind <= 0) return;
  if (SeveralSelected(wb)) {
    shell.SetStatusText(2, "");
    return;
  }
  scene::VisitList(s, s.SelKind, [&](const auto& list) {
    using Rec = std::decay_t<decltype(list.Items[0])>;
    if constexpr (kIsSegment<Rec>) {
      if (list.Current < 0 || list.Current >= list.Count) return;
      const Rec& rec = list.Items[list.Current];
      ShowAngle(shell, geometry::DirectionAngle(rec.X1, rec.Y1, rec.X2, rec.Y2));
    }
  });
}

}  // namespace editor
