// The nine dialogs, created once with the main window and kept.
#include "app/qt_dialogs.h"

#include <QPointer>
#include <array>

#include "app/dialog_experiment.h"
#include "app/dialog_instrument.h"
#include "app/dialog_remark.h"

namespace app {

namespace {

using dialogs::InstrumentDialog;

constexpr std::array<InstrumentDialog, 7> kInstrumentDialogs = {
    InstrumentDialog::Gx, InstrumentDialog::Fxbl, InstrumentDialog::Sjbl, InstrumentDialog::Jz,
    InstrumentDialog::Tj, InstrumentDialog::Xd,   InstrumentDialog::Qmj};

const dialogs::TInstrumentForm& InitialForm(const dialogs::Forms& forms, InstrumentDialog which) {
  switch (which) {
    case InstrumentDialog::Gx:
      return forms.GxForm;
    case InstrumentDialog::Fxbl:
      return forms.FxblForm;
    case InstrumentDialog::Sjbl:
      return forms.SjblForm;
    case InstrumentDialog::Jz:
      return forms.JzForm;
    case InstrumentDialog::Tj:
      return forms.TjForm;
    case InstrumentDialog::Xd:
      return forms.XdForm;
    case InstrumentDialog::Qmj:
      return forms.QmjForm;
  }
  return forms.GxForm;
}

}  // namespace

struct QtDialogs::Impl {
  std::array<QPointer<InstrumentFormDialog>, 7> instrument{};
  QPointer<RemarkFormDialog> remark;
  QPointer<ExperimentFormDialog> experiment;

  InstrumentFormDialog* Instrument(InstrumentDialog which) const {
    const auto i = static_cast<size_t>(which);
    return i < instrument.size() ? instrument[i].data() : nullptr;
  }
};

namespace {

template <class Dialog>
void DeleteIfOrphan(QPointer<Dialog>& d) {
  if (d && !d->parent()) delete d.data();
}

}  // namespace

QtDialogs::QtDialogs(QWidget* parent, platform::Shell& shell) : impl_(std::make_unique<Impl>()) {
  // The widgets start out showing what the models start out with.
  const dialogs::Forms initial;
  for (InstrumentDialog which : kInstrumentDialogs) {
    auto* d = new InstrumentFormDialog(parent, shell, which);
    d->Load(InitialForm(initial, which));
    impl_->instrument[static_cast<size_t>(which)] = d;
  }
  impl_->remark = new RemarkFormDialog(parent, shell);
  impl_->remark->Load(initial.TextForm);
  impl_->experiment = new ExperimentFormDialog(parent, shell);
  impl_->experiment->Load(initial.SyForm);
}

QtDialogs::~QtDialogs() {
  // Without a parent window the dialogs are ours to delete; with one, the
  // parent deletes them after this object.
  for (auto& d : impl_->instrument) DeleteIfOrphan(d);
  DeleteIfOrphan(impl_->remark);
  DeleteIfOrphan(impl_->experiment);
}

void QtDialogs::ShowModal(dialogs::TInstrumentForm& form) {
  if (auto* d = impl_->Instrument(form.Which)) d->ShowModal(form);
}

void QtDialogs::ShowModal(dialogs::TTextForm& form) {
  impl_->remark->ShowModal(form);
}

void QtDialogs::ShowModal(dialogs::TSyForm& form) {
  impl_->experiment->ShowModal(form);
}

QWidget* QtDialogs::DialogFor(InstrumentDialog which) const {
  return impl_->Instrument(which);
}

QWidget* QtDialogs::TextDialog() const {
  return impl_->remark.data();
}

QWidget* QtDialogs::ExperimentDialog() const {
  return impl_->experiment.data();
}

}  // namespace app
