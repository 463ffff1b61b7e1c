#include "dialogs/forms.h"

#include <tuple>
#include <type_traits>
#include <utility>

#include "scene/scene.h"

namespace dialogs {

namespace {

/// Calls fn(type_identity<Rec>, facts) for every kind in code order, Rec
/// being the kind's record type.
template <class Fn>
void ForEachKindShape(Fn&& fn) {
  [&]<size_t... I>(std::index_sequence<I...>) {
    (fn(std::type_identity<typename std::remove_reference_t<
            decltype(std::declval<scene::Scene&>().*
                     std::get<I>(scene::kKindLists).list)>::Record>{},
        scene::kKinds[I]),
     ...);
  }
  (std::make_index_sequence<scene::kKinds.size()>{});
}

}  // namespace

Forms::Forms() {
  for (InstrumentDialog which :
       {InstrumentDialog::Light, InstrumentDialog::Block, InstrumentDialog::Prism,
        InstrumentDialog::Mirror, InstrumentDialog::Lens, InstrumentDialog::Line,
        InstrumentDialog::SphereMirror, InstrumentDialog::Beam, InstrumentDialog::Fan}) {
    Of(which).Which = which;
  }
  ForEachKindShape([&]<class Rec>(std::type_identity<Rec>, const scene::KindFacts& k) {
    std::string& caption = [&]() -> std::string& {
      if constexpr (std::is_same_v<Rec, scene::TRemarkRec>) {
        return Remark.Caption;
      } else {
        return Of(DialogOf<Rec>(k)).Caption;
      }
    }();
    if (caption.empty()) caption = k.caption;
  });
  Beam.Caption = "parallel beam";
  Fan.Caption = "fan";
  Light.Edit[5] = "0";
  Light.Edit[6] = "1";
  Block.Edit[6] = "1";
  Prism.Edit[6] = "1";
  Mirror.Edit[5] = "0";
  Lens.Edit[5] = "0";
  Lens.Edit[6] = "1";
  Line.Edit[5] = "0";
  SphereMirror.Edit[4] = "-60";
  SphereMirror.Edit[5] = "60";
  SphereMirror.Edit[6] = "1";
  Beam.Edit[1] = "5";
  Fan.Edit[1] = "5";
  Fan.Edit[2] = "30";

  for (int i = 1; i <= 4; ++i) Remark.Edit[i] = "Edit1";
  Remark.Edit[5] = "0";
  Remark.Label7Font = platform::TFont{"MS Sans Serif", 10, platform::clWhite};
  Remark.FontDialog1Font = platform::TFont{"MS Sans Serif", 8, platform::clWhite};

  Experiment.Edit[1] = "Edit1";
  Experiment.Edit[2] = "Edit1";
  Experiment.Memo1Lines = {"Memo1"};
}

InstrumentForm& Forms::Of(InstrumentDialog which) {
  return const_cast<InstrumentForm&>(std::as_const(*this).Of(which));
}

const InstrumentForm& Forms::Of(InstrumentDialog which) const {
  switch (which) {
    case InstrumentDialog::Light:
      return Light;
    case InstrumentDialog::Block:
      return Block;
    case InstrumentDialog::Prism:
      return Prism;
    case InstrumentDialog::Mirror:
      return Mirror;
    case InstrumentDialog::Lens:
      return Lens;
    case InstrumentDialog::Line:
      return Line;
    case InstrumentDialog::SphereMirror:
      return SphereMirror;
    case InstrumentDialog::Beam:
      return Beam;
    case InstrumentDialog::Fan:
      return Fan;
  }
  return Light;
}

}  // namespace dialogs
