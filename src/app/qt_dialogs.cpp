// The nine dialogs, each built when it is first needed and then kept.
#include "app/qt_dialogs.h"

#include <QPointer>
#include <array>

#include "app/dialog_experiment.h"
#include "app/dialog_instrument.h"
#include "app/dialog_remark.h"

namespace app {

namespace {

using dialogs::InstrumentDialog;

/// The instrument dialogs and the two of the beam and fan tools.
constexpr size_t kInstrumentDialogCount = static_cast<size_t>(InstrumentDialog::Detector) + 1;

}  // namespace

struct QtDialogs::Impl {
  QWidget* parent = nullptr;
  platform::Shell* shell = nullptr;
  std::array<QPointer<InstrumentFormDialog>, kInstrumentDialogCount> instrument{};
  QPointer<RemarkFormDialog> remark;
  QPointer<ExperimentFormDialog> experiment;

  // Building a dialog costs more than the rest of the main window, so each is
  // built at its first use rather than at start-up. A new one shows what the
  // models start out with, as if it had been kept since then: its caller
  // loads the model anyway, and everything a dialog remembers between
  // showings (the colour and font last chosen) starts from nothing either way.
  InstrumentFormDialog* Instrument(InstrumentDialog which) {
    const auto i = static_cast<size_t>(which);
    if (i >= instrument.size()) return nullptr;
    if (!instrument[i]) {
      auto* d = new InstrumentFormDialog(parent, *shell, which);
      d->Load(dialogs::Forms().Of(which));
      instrument[i] = d;
    }
    return instrument[i].data();
  }

  RemarkFormDialog* Remark() {
    if (!remark) {
      remark = new RemarkFormDialog(parent, *shell);
      remark->Load(dialogs::Forms().Remark);
    }
    return remark.data();
  }

  ExperimentFormDialog* Experiment() {
    if (!experiment) {
      experiment = new ExperimentFormDialog(parent, *shell);
      experiment->Load(dialogs::Forms().Experiment);
    }
    return experiment.data();
  }
};

namespace {

template <class Dialog>
void DeleteIfOrphan(QPointer<Dialog>& d) {
  if (d && !d->parent()) delete d.data();
}

}  // namespace

QtDialogs::QtDialogs(QWidget* parent, platform::Shell& shell) : impl_(std::make_unique<Impl>()) {
  impl_->parent = parent;
  impl_->shell = &shell;
}

QtDialogs::~QtDialogs() {
  // Without a parent window the dialogs are ours to delete; with one, the
  // parent deletes them after this object.
  for (auto& d : impl_->instrument) DeleteIfOrphan(d);
  DeleteIfOrphan(impl_->remark);
  DeleteIfOrphan(impl_->experiment);
}

void QtDialogs::ShowModal(dialogs::InstrumentForm& form) {
  if (auto* d = impl_->Instrument(form.Which)) d->ShowModal(form);
}

void QtDialogs::ShowModal(dialogs::RemarkForm& form) {
  impl_->Remark()->ShowModal(form);
}

void QtDialogs::ShowModal(dialogs::ExperimentForm& form) {
  impl_->Experiment()->ShowModal(form);
}

QWidget* QtDialogs::DialogFor(InstrumentDialog which) const {
  return impl_->Instrument(which);
}

QWidget* QtDialogs::TextDialog() const {
  return impl_->Remark();
}

QWidget* QtDialogs::ExperimentDialog() const {
  return impl_->Experiment();
}

bool QtDialogs::IsDialog(const QObject* object) const {
  if (!object) return false;
  for (const auto& d : impl_->instrument) {
    if (d && object == d.data()) return true;
  }
  return (impl_->remark && object == impl_->remark.data()) ||
         (impl_->experiment && object == impl_->experiment.data());
}

}  // namespace app
