// A shell that answers like an idle main window with "Slow to Run" up and
// forgets what it is told, so that the benchmarks time the core alone.
#pragma once

#include "platform/shell.h"

namespace bench {

class NullShell : public platform::Shell {
 public:
  void SetStatusText(int, const std::string&) override {}
  std::string StatusText(int) const override { return {}; }
  void PressArrowTool() override {}
  bool SlowToRunDown() const override { return false; }
  void ProcessMessages() override {}
  void RefreshSurface() override {}
  void ShowMessage(const std::string&) override {}
  platform::Answer Ask(const std::string&, platform::Buttons) override {
    return platform::Answer::Cancel;
  }
  std::optional<std::string> OpenFileDialog() override { return std::nullopt; }
  std::optional<std::string> SaveFileDialog() override { return std::nullopt; }
  void EnableMenuItem(const std::string&, bool) override {}
  void OpenUrl(const std::string&) override {}
  char DecimalSeparator() const override { return '.'; }
};

}  // namespace bench
