// The help page in a window of the program's own, for a desktop that has no
// browser to hand it to: Qt's rich-text browser on the shipped page, with its
// links followed inside the window (web and mail links go to the desktop).
#pragma once

#include <QString>
#include <QWidget>

class QTextBrowser;

namespace app {

class HelpWindow : public QWidget {
 public:
  explicit HelpWindow(QWidget* owner);

  /// Shows the page (an HTML file) and brings the window up; a missing page is
  /// said so in the window.
  void ShowPage(const QString& page);
  QTextBrowser* Browser() const { return browser_; }

 private:
  QTextBrowser* browser_ = nullptr;
};

}  // namespace app
