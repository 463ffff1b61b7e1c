// TAboutForm: the About box with the about picture and a close button.
#pragma once

#include <QDialog>
#include <QString>

namespace app {

class AboutBox : public QDialog {
 public:
  explicit AboutBox(QWidget* parent);
};

/// The help page shipped with the program: beside the executable in a build,
/// in the data folder once installed.
QString ShippedHelpPage();

}  // namespace app
