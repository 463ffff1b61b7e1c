// A bench with three instruments apart from each other, a light (A), a block
// (B) and a line (C), and mouse gestures with the keys held down, for the
// tests of selecting and editing several instruments.
#pragma once

#include <algorithm>
#include <vector>

#include "editor/multi_selection.h"
#include "editor_bench.h"

namespace editor_test {

using editor::Modifiers;
using scene::SelectedItem;

constexpr Modifiers kShift{true, false};
constexpr Modifiers kCtrl{false, true};

struct SetBench : EditorBench {
  SetBench() {
    auto& a = Add(s().Lights);
    a.X1 = 100, a.Y1 = 100, a.X2 = 200, a.Y2 = 100, a.IndexMultiple = 1;
    auto& b = Add(s().Quadrates);
    b.X1 = 300, b.Y1 = 80, b.X2 = 400, b.Y2 = 160, b.RefractiveIndex = 1.3f;
    auto& c = Add(s().Lines);
    c.X1 = 500, c.Y1 = 100, c.X2 = 600, c.Y2 = 100;
  }
  static constexpr SelectedItem kA{scene::tlLight, 0};
  static constexpr SelectedItem kB{scene::tlQuadrate, 0};
  static constexpr SelectedItem kC{scene::tlLine, 0};

  void PressWith(int x, int y, Modifiers mods) {
    editor::PressOnSurface(wb, canvas, shell, MouseButton::Left, x, y, mods);
  }
  void ReleaseWith(int x, int y, Modifiers mods) {
    editor::ReleaseOnSurface(wb, forms, canvas, shell, MouseButton::Left, x, y, mods);
  }
  void ClickWith(int x, int y, Modifiers mods) {
    PressWith(x, y, mods);
    ReleaseWith(x, y, mods);
  }
  std::vector<SelectedItem> Picked() { return editor::PickedItems(s()); }
  /// The picked instruments in kind and index order, for comparing sets.
  std::vector<SelectedItem> PickedSet() {
    auto p = Picked();
    std::sort(p.begin(), p.end(), [](SelectedItem a, SelectedItem b) {
      return a.Kind != b.Kind ? a.Kind < b.Kind : a.Index < b.Index;
    });
    return p;
  }
};

}  // namespace editor_test
