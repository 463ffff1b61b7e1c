// A shell and a canvas for running the core without a window: the headless
// command line, the benchmarks and the fuzz targets. The shell answers like an
// idle main window with "Slow to Run" up and forgets what it is told; the
// canvas draws nowhere.
#pragma once

#include <optional>
#include <string>

#include "platform/canvas.h"
#include "platform/shell.h"

namespace platform {

class HeadlessShell : public Shell {
 public:
  void SetStatusText(int, const std::string&) override {}
  std::string StatusText(int) const override { return {}; }
  void PressArrowTool() override {}
  bool SlowToRunDown() const override { return false; }
  void ProcessMessages() override {}
  void RefreshSurface() override {}
  void ShowMessage(const std::string&) override {}
  Answer Ask(const std::string&, Buttons) override { return Answer::Cancel; }
  std::optional<std::string> OpenFileDialog() override { return std::nullopt; }
  std::optional<std::string> SaveFileDialog() override { return std::nullopt; }
  void EnableMenuItem(MenuItem, bool) override {}
  void OpenUrl(const std::string&) override {}
  char DecimalSeparator() const override { return '.'; }
};

class NullCanvas : public Canvas {
 public:
  void LineTo(int x, int y) override {
    PenX = x;
    PenY = y;
  }
  void Rectangle(int, int, int, int) override {}
  void Ellipse(int, int, int, int) override {}
  void Arc(int, int, int, int, int, int, int, int) override {}
  void TextOut(int, int, const std::string&) override {}
  int TextWidth(const std::string&) override { return 0; }
  int TextHeight(const std::string&) override { return 0; }
  int Width() const override { return 800; }
  int Height() const override { return 600; }
};

}  // namespace platform
