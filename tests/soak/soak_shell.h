// The window's services for a random walk: every question, file dialog and
// property dialog is answered by the walk's simulated user, and each pass of
// the slow run's wait hands the user a chance to act, as the window's event
// loop does. Keeps only the latest texts, so that hours of use cost no memory.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "dialogs/form_checks.h"
#include "dialogs/form_shell.h"

namespace soak {

/// What the simulated user does when the program asks.
class User {
 public:
  virtual ~User() = default;
  /// One pass of the slow run's wait: the user may click something.
  virtual void Pass() = 0;
  virtual platform::Answer Reply(const std::string& question, platform::Buttons buttons) = 0;
  virtual std::optional<std::string> ChooseFileToOpen() = 0;
  virtual std::optional<std::string> ChooseFileToSave() = 0;
  /// The dialog is up (its OnShow has run): edit the model, press Ok until
  /// its checks pass, or leave with Accepted false.
  virtual void Answer(dialogs::InstrumentForm& form) = 0;
  virtual void Answer(dialogs::RemarkForm& form) = 0;
  virtual void Answer(dialogs::ExperimentForm& form) = 0;
};

class SoakShell : public dialogs::FormShell {
 public:
  /// Without a user every question is cancelled and every dialog closed.
  explicit SoakShell(User* user = nullptr, char separator = '.')
      : user_(user), separator_(separator) {}

  void SetStatusText(int panel, const std::string& text) override {
    if (panel >= 0 && panel < 4) status_[panel] = text;
  }
  std::string StatusText(int panel) const override {
    return panel >= 0 && panel < 4 ? status_[panel] : std::string();
  }
  void PressArrowTool() override { ++arrowPresses; }
  bool SlowToRunDown() const override { return slowDown; }
  void ProcessMessages() override {
    ++passes;
    if (user_) user_->Pass();
  }
  void RefreshSurface() override {}
  void ShowMessage(const std::string& text) override {
    ++messages;
    lastMessage = text;
  }
  platform::Answer Ask(const std::string& text, platform::Buttons buttons) override {
    ++questions;
    return user_ ? user_->Reply(text, buttons) : platform::Answer::Cancel;
  }
  std::optional<std::string> OpenFileDialog() override {
    return user_ ? user_->ChooseFileToOpen() : std::nullopt;
  }
  std::optional<std::string> SaveFileDialog() override {
    return user_ ? user_->ChooseFileToSave() : std::nullopt;
  }
  void EnableMenuItem(platform::MenuItem item, bool enabled) override { menu[item] = enabled; }
  void OpenUrl(const std::string&) override {}
  char DecimalSeparator() const override { return separator_; }

  // The Qt dialogs run their OnShow before the user sees them.
  void ShowModal(dialogs::InstrumentForm& form) override { Show(form); }
  void ShowModal(dialogs::RemarkForm& form) override { Show(form); }
  void ShowModal(dialogs::ExperimentForm& form) override { Show(form); }

  bool slowDown = true;  ///< the "Slow to Run" button
  int64_t passes = 0;
  int64_t arrowPresses = 0;
  int64_t messages = 0;
  std::string lastMessage;
  int64_t questions = 0;
  int64_t modalShowings = 0;  ///< property dialogs shown
  std::map<platform::MenuItem, bool> menu;

 private:
  template <class Form>
  void Show(Form& form) {
    ++modalShowings;
    dialogs::PrepareToShow(form);
    if (user_) user_->Answer(form);
  }

  User* user_;
  char separator_;
  std::array<std::string, 4> status_{};
};

}  // namespace soak
