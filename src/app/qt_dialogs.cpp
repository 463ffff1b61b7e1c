// placeholder until the dialogs land
#include "app/qt_dialogs.h"

namespace app {

struct QtDialogs::Impl {};
QtDialogs::QtDialogs(QWidget*, platform::Shell&) : impl_(std::make_unique<Impl>()) {}
QtDialogs::~QtDialogs() = default;
void QtDialogs::ShowModal(dialogs::TInstrumentForm&) {}
void QtDialogs::ShowModal(dialogs::TTextForm&) {}
void QtDialogs::ShowModal(dialogs::TSyForm&) {}
QWidget* QtDialogs::DialogFor(dialogs::InstrumentDialog) const { return nullptr; }
QWidget* QtDialogs::TextDialog() const { return nullptr; }
QWidget* QtDialogs::ExperimentDialog() const { return nullptr; }

}  // namespace app
