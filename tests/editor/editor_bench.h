// A small test bench for the editor: the workbench, the dialogs' models, a
// recording canvas and a scripted shell, with mouse gestures in surface pixels.
#pragma once

#include "dialogs/forms.h"
#include "editor/mouse_handlers.h"
#include "fake_shell.h"
#include "recording_canvas.h"
#include "scene/workbench.h"

namespace editor_test {

using editor::MouseButton;

struct EditorBench {
  scene::Workbench wb;
  dialogs::Forms forms;
  testing_support::RecordingCanvas canvas;
  testing_support::FakeShell shell;

  EditorBench() { wb.scene.Scale = 1; }

  scene::Scene& s() { return wb.scene; }

  void Press(int x, int y, MouseButton b = MouseButton::Left) {
    editor::PressOnSurface(wb, canvas, shell, b, x, y);
  }
  void Move(int x, int y) { editor::MoveOnSurface(wb, canvas, shell, x, y); }
  void Release(int x, int y, MouseButton b = MouseButton::Left) {
    editor::ReleaseOnSurface(wb, forms, canvas, shell, b, x, y);
  }
  /// Press, one move to the end point, release there.
  void Drag(int x1, int y1, int x2, int y2) {
    Press(x1, y1);
    Move(x2, y2);
    Release(x2, y2);
  }
  /// Chooses a tool as its button would, then drags.
  void Draw(int tool, int x1, int y1, int x2, int y2) {
    wb.scene.Tool = tool;
    Drag(x1, y1, x2, y2);
  }
  void Click(int x, int y, MouseButton b = MouseButton::Left) {
    Press(x, y, b);
    Release(x, y, b);
  }

  /// Adds a white light, line, ... directly to its list, as a loaded file would.
  template <class List>
  typename List::Record& Add(List& list) {
    auto& r = list.Items[list.Count++];
    r = typename List::Record{};
    return r;
  }
};

}  // namespace editor_test
