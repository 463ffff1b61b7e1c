// TAboutForm: the About box with the about picture and a close button.
#pragma once

#include <QDialog>
#include <QString>

namespace app {

class AboutBox : public QDialog {
 public:
  explicit AboutBox(QWidget* parent);
};

/// The help page shipped with the program: beside the executable in a build;
/// once installed, in the data folder of the prefix the program runs from,
/// else in the data folder the build was configured for. The path is returned
/// even when no file is there.
QString ShippedHelpPage();

}  // namespace app
