// What the main window offers the core: status panels, tool buttons, message
// processing for the slow run, message boxes, file dialogs and links. The main
// window implements it; tests use a scripted fake (tests/support/fake_shell.h).
#pragma once

#include <optional>
#include <string>

namespace platform {

enum class Answer { Yes, No, Cancel, Ok };
enum class Buttons { YesNoCancel, OkCancel };

/// The items of the Edit menu and of the surface's pop-up menu that are
/// enabled by the selection and the clipboard.
enum class MenuItem { EditCopy, EditPaste, EditDelete, PopupCopy, PopupPaste, PopupDelete };

class Shell {
 public:
  virtual ~Shell() = default;

  /// Sets the text of status-bar panel 0..3.
  virtual void SetStatusText(int panel, const std::string& text) = 0;
  virtual std::string StatusText(int panel) const = 0;

  /// Pushes the selection-arrow tool button down (its group releases the others;
  /// no click handler runs).
  virtual void PressArrowTool() = 0;
  /// Whether the "Slow to Run" button is down.
  virtual bool SlowToRunDown() const = 0;

  /// One pass of the slow run's wait: lets the window process pending events.
  virtual void ProcessMessages() = 0;
  /// Repaints the drawing surface on the screen at once.
  virtual void RefreshSurface() = 0;

  /// Plain modal message box with one OK button.
  virtual void ShowMessage(const std::string& text) = 0;
  /// Modal question titled "?".
  virtual Answer Ask(const std::string& text, Buttons buttons) = 0;

  /// The open and the save dialog (filters "Lumivex experiments (*.lmx)", then
  /// "All files (*)"); nothing when the user cancels. Choosing a file makes
  /// its folder the current working directory.
  virtual std::optional<std::string> OpenFileDialog() = 0;
  virtual std::optional<std::string> SaveFileDialog() = 0;

  /// Enables or disables one of the menu items that follow the selection and
  /// the clipboard.
  virtual void EnableMenuItem(MenuItem item, bool enabled) = 0;

  /// Hands an address (a web page, a mailto: link or a local file) to the desktop.
  virtual void OpenUrl(const std::string& url) = 0;

  /// The user's decimal separator.
  virtual char DecimalSeparator() const = 0;
};

}  // namespace platform
