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
  for (InstrumentDialog which : {InstrumentDialog::Light,
                                 InstrumentDialog::Block,
                                 InstrumentDialog::Prism,
                                 InstrumentDialog::Mirror,
                                 InstrumentDialog::Lens,
                                 InstrumentDialog::Line,
                                 InstrumentDialog::SphereMirror,
                                 InstrumentDialog::IdealMirror,
                                 InstrumentDialog::CircleGlass,
                                 InstrumentDialog::SemicircleGlass,
                                 InstrumentDialog::Beam,
                                 InstrumentDialog::Fan,
                                 InstrumentDialog::PointSource,
                                 InstrumentDialog::Aperture,
                                 InstrumentDialog::Protractor,
                                 InstrumentDialog::ThickLens,
                                 InstrumentDialog::ParabolicMirror,
                                 InstrumentDialog::PolygonGlass,
                                 InstrumentDialog::Prediction,
                                 InstrumentDialog::BeamSplitter,
                                 InstrumentDialog::Detector}) {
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
  Light.Boxes[5] = "0";
  Light.Boxes[6] = "1";
  Block.Boxes[6] = "1";
  Prism.Boxes[6] = "1";
  Mirror.Boxes[5] = "0";
  Lens.Boxes[5] = "0";
  Lens.Boxes[6] = "1";
  Line.Boxes[5] = "0";
  SphereMirror.Boxes[4] = "-60";
  SphereMirror.Boxes[5] = "60";
  SphereMirror.Boxes[6] = "1";
  CircleGlass.Boxes[6] = "1";
  SemicircleGlass.Boxes[4] = "0";
  SemicircleGlass.Boxes[6] = "1";
  IdealMirror.Boxes[5] = "0";
  IdealMirror.Boxes[6] = "1";
  Beam.Boxes[1] = "5";
  Fan.Boxes[1] = "5";
  Fan.Boxes[2] = "30";
  PointSource.Boxes[3] = "36";
  PointSource.Boxes[4] = "0";
  PointSource.Boxes[5] = "360";
  PointSource.Boxes[6] = "1";
  Aperture.Boxes[7] = "20";
  Protractor.Boxes[4] = "0";
  ThickLens.Boxes[3] = "0";
  ThickLens.Boxes[6] = "1.5";
  ParabolicMirror.Boxes[3] = "50";
  ParabolicMirror.Boxes[4] = "0";
  ParabolicMirror.Boxes[5] = "200";
  PolygonGlass.Boxes[6] = "1";
  BeamSplitter.Boxes[5] = "0";
  BeamSplitter.Boxes[6] = "0.5";
  Detector.Boxes[5] = "0";
  Detector.Boxes[6] = "50";

  for (int i = 1; i <= 4; ++i) Remark.Boxes[i] = "Edit1";
  Remark.Boxes[5] = "0";
  Remark.SampleFont = platform::TFont{"MS Sans Serif", 10, platform::clWhite};
  Remark.ChooserFont = platform::TFont{"MS Sans Serif", 8, platform::clWhite};

  Experiment.Boxes[1] = "Edit1";
  Experiment.Boxes[2] = "Edit1";
  Experiment.Boxes[3] = "1";  // the default threshold, 1 % of a ray
  Experiment.IntroductionLines = {"Memo1"};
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
    case InstrumentDialog::CircleGlass:
      return CircleGlass;
    case InstrumentDialog::SemicircleGlass:
      return SemicircleGlass;
    case InstrumentDialog::IdealMirror:
      return IdealMirror;
    case InstrumentDialog::Beam:
      return Beam;
    case InstrumentDialog::Fan:
      return Fan;
    case InstrumentDialog::PointSource:
      return PointSource;
    case InstrumentDialog::Aperture:
      return Aperture;
    case InstrumentDialog::Protractor:
      return Protractor;
    case InstrumentDialog::ThickLens:
      return ThickLens;
    case InstrumentDialog::ParabolicMirror:
      return ParabolicMirror;
    case InstrumentDialog::PolygonGlass:
      return PolygonGlass;
    case InstrumentDialog::Prediction:
      return Prediction;
    case InstrumentDialog::BeamSplitter:
      return BeamSplitter;
    case InstrumentDialog::Detector:
      return Detector;
  }
  return Light;
}

}  // namespace dialogs
