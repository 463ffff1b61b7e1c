// Status-bar read-outs of the editor.
#include "editor/status_read_out.h"

#include <cstdint>

#include "optics/geometry.h"
#include "platform/convert.h"

namespace editor {

void ShowPointer(const scene::Scene& s, platform::Shell& shell, int x, int y) {
  // 64-bit products: a scale read from a file cannot overflow the read-out.
  const int64_t u = (static_cast<int64_t>(x) - s.OriginX) * s.Scale;
  const int64_t v = (static_cast<int64_t>(s.OriginY) - y) * s.Scale;
  shell.SetStatusText(0, "X:" + platform::IntToStr(u));
  shell.SetStatusText(1, "Y:" + platform::IntToStr(v));
}

void ShowAngle(platform::Shell& shell, float angle) {
  shell.SetStatusText(2, platform::FloatToStr(optics::Degrees(angle), shell.DecimalSeparator()));
}

}  // namespace editor
