// A scripted Shell for headless tests: answers, file dialog results and what
// happens at each pass of message processing are set by the test.
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "dialogs/form_shell.h"

namespace testing_support {

class FakeShell : public dialogs::FormShell {
 public:
  void SetStatusText(int panel, const std::string& text) override { status[panel] = text; }
  std::string StatusText(int panel) const override {
    auto it = status.find(panel);
    return it == status.end() ? std::string() : it->second;
  }
  void PressArrowTool() override { ++arrowPresses; }
  bool SlowToRunDown() const override { return slowDown; }
  void ProcessMessages() override {
    ++processCalls;
    if (onProcess) onProcess(processCalls);
  }
  void RefreshSurface() override { ++refreshCalls; }
  void ShowMessage(const std::string& text) override { messages.push_back(text); }
  platform::Answer Ask(const std::string& text, platform::Buttons buttons) override {
    questions.push_back(text);
    questionButtons.push_back(buttons);
    if (answers.empty()) return platform::Answer::Cancel;
    auto a = answers.front();
    answers.pop_front();
    return a;
  }
  std::optional<std::string> OpenFileDialog() override { return Next(openResults, openCalls); }
  std::optional<std::string> SaveFileDialog() override { return Next(saveResults, saveCalls); }
  void EnableMenuItem(platform::MenuItem item, bool enabled) override {
    menuEnabled[item] = enabled;
  }
  void OpenUrl(const std::string& url) override { urls.push_back(url); }
  char DecimalSeparator() const override { return decimalSeparator; }

  /// Dialogs: the scripted handler edits the model and decides Accepted; with no
  /// handler the dialog is cancelled.
  void ShowModal(dialogs::InstrumentForm& form) override {
    ++dialogCalls;
    form.Accepted = false;
    if (onInstrumentForm) onInstrumentForm(form);
  }
  void ShowModal(dialogs::RemarkForm& form) override {
    ++dialogCalls;
    form.Accepted = false;
    if (onRemarkForm) onRemarkForm(form);
  }
  void ShowModal(dialogs::ExperimentForm& form) override {
    ++dialogCalls;
    form.Accepted = false;
    if (onExperimentForm) onExperimentForm(form);
  }

  std::map<int, std::string> status;
  int arrowPresses = 0;
  bool slowDown = true;
  int processCalls = 0;
  std::function<void(int pass)> onProcess;
  int refreshCalls = 0;
  std::vector<std::string> messages;
  std::vector<std::string> questions;
  std::vector<platform::Buttons> questionButtons;
  std::deque<platform::Answer> answers;
  std::deque<std::optional<std::string>> openResults, saveResults;
  int openCalls = 0, saveCalls = 0;
  std::map<platform::MenuItem, bool> menuEnabled;
  std::vector<std::string> urls;
  char decimalSeparator = '.';
  int dialogCalls = 0;
  std::function<void(dialogs::InstrumentForm&)> onInstrumentForm;
  std::function<void(dialogs::RemarkForm&)> onRemarkForm;
  std::function<void(dialogs::ExperimentForm&)> onExperimentForm;

 private:
  static std::optional<std::string> Next(std::deque<std::optional<std::string>>& q, int& calls) {
    ++calls;
    if (q.empty()) return std::nullopt;
    auto r = q.front();
    q.pop_front();
    return r;
  }
};

}  // namespace testing_support
