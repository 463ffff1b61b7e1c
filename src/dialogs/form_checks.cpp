// The dialogs' own behaviour on their form models; see form_checks.h.
#include "dialogs/form_checks.h"

#include "dialogs/colour_choices.h"

#include <cmath>

#include "dialogs/shown_numbers.h"
#include "geometry/plane_geometry.h"
#include "platform/convert.h"
#include "scene/kind_fields.h"
#include "scene/light_group_links.h"
#include "scene/records.h"

namespace dialogs {

namespace {

/// One step of a dialog's Ok sequence. Number: the value itself is stored
/// and must fit a float; X and Y: a coordinate, whose surface pixel must fit
/// a float; ArcEnds: the spherical mirror's derived end points must too.
enum class Test {
  Number,
  X,
  Y,
  AtLeastOne,
  Positive,
  NonZero,
  StartBeforeEnd,
  UnderHalfCircle,
  ArcEnds,
  RayCount,      ///< a whole number of rays a beam or fan may have
  SourceRays,    ///< a whole number of rays a point source may send
  DetectorBins,  ///< a whole number of bins a detector may count in
  FanSpread,     ///< a full angle above 0 and below 180 degrees
  GapOnSegment,  ///< an aperture's gap lies wholly on its segment
  LensFits,      ///< a thick lens whose faces can be cut at its diameter without crossing
  VertexList,    ///< the vertices of a simple polygon of 3 to 64 corners
  PathList,      ///< the points of an open path of 2 to 64 points
  Share,         ///< a share of a ray's power, 0 to 1
};

struct Step {
  Test test;
  int edit;  ///< the box tested, which also gets the focus on failure
};

/// The steps of a record shape's dialog, from its field table: each box a
/// coordinate or a number in turn, a field's range after its number.
template <class Rec>
std::vector<Step> FieldSteps() {
  std::vector<Step> steps;
  for (const auto& field : scene::kFieldsOf<Rec>) {
    if (field.readOnly) continue;
    if (field.shows == scene::BoxShows::Direction) steps.push_back({Test::Number, field.boxes[0]});
    for (int n = 0; n < field.Width(); ++n) {
      const int box = field.boxes[n];
      if (box == 0) continue;
      if (field.shows == scene::BoxShows::CoordinateList) {
        steps.push_back(
            {field.range == scene::FieldRange::OpenPath ? Test::PathList : Test::VertexList, box});
      } else if (field.shows == scene::BoxShows::Coordinates) {
        steps.push_back({n % 2 == 0 ? Test::X : Test::Y, box});
      } else if (field.shows == scene::BoxShows::Value || field.shows == scene::BoxShows::Degrees) {
        steps.push_back({Test::Number, box});
      }
    }
    if (field.range == scene::FieldRange::AtLeastOne)
      steps.push_back({Test::AtLeastOne, field.boxes[0]});
    if (field.range == scene::FieldRange::Positive)
      steps.push_back({Test::Positive, field.boxes[0]});
    if (field.range == scene::FieldRange::SourceRays)
      steps.push_back({Test::SourceRays, field.boxes[0]});
    if (field.range == scene::FieldRange::Share) steps.push_back({Test::Share, field.boxes[0]});
    if (field.range == scene::FieldRange::DetectorBins)
      steps.push_back({Test::DetectorBins, field.boxes[0]});
  }
  return steps;
}

std::vector<Step> StepsFor(InstrumentDialog which) {
  using enum Test;
  switch (which) {
    case InstrumentDialog::Light:
      return FieldSteps<scene::TLightRec>();
    case InstrumentDialog::Block:
      return FieldSteps<scene::TQuadrateRec>();
    case InstrumentDialog::Prism:
      return FieldSteps<scene::TTriangleRec>();
    case InstrumentDialog::Mirror:
    case InstrumentDialog::Line:
      return FieldSteps<scene::TPlaneMirrorRec>();
    case InstrumentDialog::Lens:
      return FieldSteps<scene::TLensRec>();
    case InstrumentDialog::IdealMirror: {
      // A lens's boxes, but the focal length is signed (negative diverging):
      // only a zero, a mirror without a focus, is refused.
      std::vector<Step> steps = FieldSteps<scene::TLensRec>();
      for (Step& step : steps) {
        if (step.test == Test::Positive) step.test = Test::NonZero;
      }
      return steps;
    }
    case InstrumentDialog::SphereMirror: {
      // The angles and the radius are compared with each other once each is a
      // number. The ends lie a radius from the centre: a centre and a radius
      // that fit a float each may still put an end beyond it. The radius box
      // is the one to correct then.
      std::vector<Step> steps = FieldSteps<scene::TSphereMirrorRec>();
      steps.insert(steps.end(), {{StartBeforeEnd, 4}, {UnderHalfCircle, 4}, {ArcEnds, 3}});
      return steps;
    }
    case InstrumentDialog::CircleGlass:
      return FieldSteps<scene::TCircleGlassRec>();
    case InstrumentDialog::SemicircleGlass:
      return FieldSteps<scene::TSemicircleGlassRec>();
    case InstrumentDialog::Beam:
      return {{Number, 1}, {RayCount, 1}};
    case InstrumentDialog::Fan:
      return {{Number, 1}, {RayCount, 1}, {Number, 2}, {FanSpread, 2}};
    case InstrumentDialog::PointSource:
      return FieldSteps<scene::TPointSourceRec>();
    case InstrumentDialog::Aperture: {
      // The gap is compared with the ends once its width is known to be
      // positive; the centre's box is the one to correct.
      std::vector<Step> steps = FieldSteps<scene::TApertureRec>();
      steps.push_back({GapOnSegment, 5});
      return steps;
    }
    case InstrumentDialog::Protractor:
      return FieldSteps<scene::TProtractorRec>();
    case InstrumentDialog::ThickLens: {
      std::vector<Step> steps = FieldSteps<scene::TThickLensRec>();
      steps.push_back({LensFits, 8});
      return steps;
    }
    case InstrumentDialog::ParabolicMirror:
      return FieldSteps<scene::TParabolicMirrorRec>();
    case InstrumentDialog::BeamSplitter:
      return FieldSteps<scene::TBeamSplitterRec>();
    case InstrumentDialog::PolygonGlass:
      return FieldSteps<scene::TPolygonGlassRec>();
    case InstrumentDialog::Prediction:
      return FieldSteps<scene::TPredictionRec>();
    case InstrumentDialog::Detector:
      return FieldSteps<scene::TDetectorRec>();
  }
  return {};
}

/// The lens the thick lens's boxes describe, or nothing while a box that
/// shapes it is not a number.
std::optional<scene::TThickLensRec> LensOfBoxes(const InstrumentForm& form, char separator) {
  scene::TThickLensRec lens;
  const auto r1 = NumberValue(form.Boxes[4], separator);
  const auto r2 = NumberValue(form.Boxes[5], separator);
  const auto n = NumberValue(form.Boxes[6], separator);
  const auto t = NumberValue(form.Boxes[7], separator);
  const auto d = NumberValue(form.Boxes[8], separator);
  if (!r1 || !r2 || !n || !t || !d) return std::nullopt;
  lens.Radius1 = static_cast<float>(*r1);
  lens.Radius2 = static_cast<float>(*r2);
  lens.RefractiveIndex = static_cast<float>(*n);
  lens.Thickness = static_cast<float>(*t);
  lens.Diameter = static_cast<float>(*d);
  return lens;
}

}  // namespace

std::optional<double> NumberValue(std::string_view text, char separator) {
  const auto value = platform::StrToFloat(text, separator);
  // A value beyond the float range would become infinity in a record; the
  // largest float as the dialogs show it still passes.
  if (!value || !platform::RoundsToFiniteFloat(*value)) return std::nullopt;
  return value;
}

std::optional<float> StoredCoordinate(double surfacePixels) {
  if (!platform::RoundsToFiniteFloat(surfacePixels)) return std::nullopt;
  return static_cast<float>(surfacePixels);
}

std::optional<float> StoredX(std::string_view text, const CoordinateFrame& frame, char separator) {
  const auto u = platform::StrToFloat(text, separator);
  return u ? StoredCoordinate(frame.X(*u)) : std::nullopt;
}

std::optional<float> StoredY(std::string_view text, const CoordinateFrame& frame, char separator) {
  const auto v = platform::StrToFloat(text, separator);
  return v ? StoredCoordinate(frame.Y(*v)) : std::nullopt;
}

float RadiansOf(double degrees) {
  return static_cast<float>(degrees * geometry::kPi / 180);
}

bool ArcEndsFit(const InstrumentForm& form, char separator) {
  scene::TSphereMirrorRec m;
  const auto cx = NumberValue(form.Boxes[1], separator);
  const auto cy = NumberValue(form.Boxes[2], separator);
  const auto r = NumberValue(form.Boxes[3], separator);
  const auto from = NumberValue(form.Boxes[4], separator);
  const auto to = NumberValue(form.Boxes[5], separator);
  if (!cx || !cy || !r || !from || !to) return false;
  m.CenterX = static_cast<float>(*cx);
  m.CenterY = static_cast<float>(*cy);
  m.Radius = static_cast<float>(*r);
  for (float angle : {RadiansOf(*from), RadiansOf(*to)}) {
    const scene::ArcPoint p = scene::MirrorPoint(m, angle);
    if (!StoredCoordinate(p.x) || !StoredCoordinate(p.y)) return false;
  }
  return true;
}

bool GapFitsSegment(const InstrumentForm& form, char separator) {
  scene::TApertureRec a;
  const auto x1 = StoredX(form.Boxes[1], form.Frame, separator);
  const auto y1 = StoredY(form.Boxes[2], form.Frame, separator);
  const auto x2 = StoredX(form.Boxes[3], form.Frame, separator);
  const auto y2 = StoredY(form.Boxes[4], form.Frame, separator);
  const auto gx = StoredX(form.Boxes[5], form.Frame, separator);
  const auto gy = StoredY(form.Boxes[6], form.Frame, separator);
  const auto width = NumberValue(form.Boxes[7], separator);
  if (!x1 || !y1 || !x2 || !y2 || !gx || !gy || !width) return false;
  a.X1 = *x1, a.Y1 = *y1, a.X2 = *x2, a.Y2 = *y2, a.GapX = *gx, a.GapY = *gy;
  a.GapWidth = static_cast<float>(*width);
  const double dx = static_cast<double>(a.X2) - a.X1, dy = static_cast<double>(a.Y2) - a.Y1;
  const double length = std::hypot(dx, dy);
  if (!(length > 0)) return false;
  // The centre within a pixel of the segment's line, between its ends, and
  // the gap's half width on each side of it before either end.
  const double off = std::fabs((static_cast<double>(a.GapX) - a.X1) * dy -
                               (static_cast<double>(a.GapY) - a.Y1) * dx) /
                     length;
  const double along =
      ((static_cast<double>(a.GapX) - a.X1) * dx + (static_cast<double>(a.GapY) - a.Y1) * dy) /
      length;
  const double half = static_cast<double>(a.GapWidth) / 2;
  return off <= kGapOffLine && along - half >= -kGapOffLine && along + half <= length + kGapOffLine;
}

VertexListValue ReadVertexList(std::string_view text, const CoordinateFrame& frame, char separator,
                               bool openPath) {
  VertexListValue out;
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find_first_of("\r\n;", start);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view line = text.substr(start, end - start);
    start = end + 1;
    // The line's words: blanks and tabs part them.
    std::vector<std::string_view> words;
    size_t at = 0;
    while (at < line.size()) {
      const size_t from = line.find_first_not_of(" \t", at);
      if (from == std::string_view::npos) break;
      size_t to = line.find_first_of(" \t", from);
      if (to == std::string_view::npos) to = line.size();
      words.push_back(line.substr(from, to - from));
      at = to;
    }
    if (words.empty()) continue;
    const auto x = words.size() == 2 ? StoredX(words[0], frame, separator) : std::nullopt;
    const auto y = words.size() == 2 ? StoredY(words[1], frame, separator) : std::nullopt;
    if (!x || !y) {
      out.refusal = NotANumber;
      return out;
    }
    out.points.push_back({*x, *y});
  }
  if (openPath) {
    if (out.points.size() < static_cast<size_t>(scene::kMinPathPoints) ||
        out.points.size() > static_cast<size_t>(scene::kMaxPolygonVertices)) {
      out.refusal = kPathPointCount;
    }
  } else if (out.points.size() < static_cast<size_t>(scene::kMinPolygonVertices) ||
             out.points.size() > static_cast<size_t>(scene::kMaxPolygonVertices)) {
    out.refusal = kPolygonVertexCount;
  } else if (!geometry::PolygonIsSimple(out.points)) {
    out.refusal = kPolygonCrossesItself;
  }
  return out;
}

std::optional<int> WholeNumberValue(std::string_view text) {
  return platform::StrToInt(text);
}

platform::TColor SliderColor(int red, int green, int blue) {
  return red + 256 * green + 65536 * blue;
}

void SetSlidersFromColor(InstrumentForm& form, platform::TColor color) {
  form.ColorChannels[1] = color & 0xFF;
  form.ColorChannels[2] = (color >> 8) & 0xFF;
  form.ColorChannels[3] = (color >> 16) & 0xFF;
}

void PrepareToShow(InstrumentForm& form) {
  SetSlidersFromColor(form, form.Color);
  form.Accepted = false;
}

void PrepareToShow(RemarkForm& form) {
  form.Accepted = false;
}

void PrepareToShow(ExperimentForm& form) {
  form.Accepted = false;
}

bool HasActiveColorBlock(const InstrumentForm& form) {
  return form.Which != InstrumentDialog::SphereMirror;
}

void SliderMoved(InstrumentForm& form) {
  if (!HasActiveColorBlock(form)) return;
  form.Color = SliderColor(form.ColorChannels[1], form.ColorChannels[2], form.ColorChannels[3]);
}

void ColorChosen(InstrumentForm& form, platform::TColor color) {
  if (!HasActiveColorBlock(form)) return;
  form.Color = color;
  SetSlidersFromColor(form, color);
}

void UpdateFocalLengthBox(InstrumentForm& form, char separator) {
  if (form.Which == InstrumentDialog::ThickLens) {
    const auto lens = LensOfBoxes(form, separator);
    if (!lens) return;
    const double f = scene::LensFocalLength(*lens);
    form.Boxes[9] = std::isfinite(f) ? ShortestFloatText(static_cast<float>(f), separator) : "none";
    return;
  }
  if (form.Which != InstrumentDialog::SphereMirror) return;
  const auto radius = NumberValue(form.Boxes[3], separator);
  if (radius) form.Boxes[6] = ShortestFloatText(static_cast<float>(*radius) / 2, separator);
}

void ApplyLensShape(InstrumentForm& form, scene::LensShape shape, char separator) {
  if (form.Which != InstrumentDialog::ThickLens) return;
  const auto d = NumberValue(form.Boxes[8], separator);
  if (!d || !(*d > 0)) return;
  scene::TThickLensRec lens;
  lens.Diameter = static_cast<float>(*d);
  scene::SetLensShape(lens, shape);
  form.Boxes[4] = ShortestFloatText(lens.Radius1, separator);
  form.Boxes[5] = ShortestFloatText(lens.Radius2, separator);
  form.Boxes[7] = ShortestFloatText(lens.Thickness, separator);
  UpdateFocalLengthBox(form, separator);
}

CheckResult CheckInstrumentForm(InstrumentForm& form, char separator) {
  auto value = [&](int edit) { return NumberValue(form.Boxes[edit], separator); };
  for (const Step& step : StepsFor(form.Which)) {
    bool passed = true;
    const char* message = InvalidNumber;
    // The range tests come after the number tests of the boxes they read, so
    // the values they compare exist.
    switch (step.test) {
      case Test::Number:
        passed = value(step.edit).has_value();
        message = NotANumber;
        break;
      case Test::X:
        passed = StoredX(form.Boxes[step.edit], form.Frame, separator).has_value();
        message = NotANumber;
        break;
      case Test::Y:
        passed = StoredY(form.Boxes[step.edit], form.Frame, separator).has_value();
        message = NotANumber;
        break;
      case Test::ArcEnds:
        passed = ArcEndsFit(form, separator);
        message = NotANumber;
        break;
      case Test::AtLeastOne:
        passed = *value(step.edit) >= 1;
        break;
      case Test::Positive:
        passed = *value(step.edit) > 0;
        break;
      case Test::NonZero:
        passed = *value(step.edit) != 0;
        break;
      case Test::StartBeforeEnd:
        passed = *value(4) < *value(5);
        break;
      case Test::UnderHalfCircle:
        passed = *value(5) - *value(4) < 180;
        break;
      case Test::RayCount: {
        const double n = *value(step.edit);
        passed = n == std::floor(n) && n >= scene::kMinGroupRays && n <= scene::kMaxGroupRays;
        break;
      }
      case Test::SourceRays: {
        const double n = *value(step.edit);
        passed = n == std::floor(n) && n >= scene::kMinSourceRays && n <= scene::kMaxSourceRays;
        break;
      }
      case Test::Share:
        passed = *value(step.edit) >= 0 && *value(step.edit) <= 1;
        break;
      case Test::DetectorBins: {
        const double n = *value(step.edit);
        passed = n == std::floor(n) && n >= scene::kMinDetectorBins && n <= scene::kMaxDetectorBins;
        break;
      }
      case Test::FanSpread:
        passed = *value(step.edit) > 0 && *value(step.edit) < 180;
        break;
      case Test::GapOnSegment:
        passed = GapFitsSegment(form, separator);
        break;
      case Test::LensFits:
        switch (scene::CheckLens(*LensOfBoxes(form, separator))) {
          case scene::LensFault::Buildable:
            break;
          case scene::LensFault::NotPositive:
            passed = false;
            break;
          case scene::LensFault::TooWide:
            passed = false;
            message = LensTooWide;
            break;
          case scene::LensFault::FacesCross:
            return {LensFacesCross, 7};
        }
        break;
      case Test::VertexList:
      case Test::PathList: {
        const VertexListValue read = ReadVertexList(form.Boxes[step.edit], form.Frame, separator,
                                                    step.test == Test::PathList);
        passed = read.refusal == nullptr;
        if (!passed) message = read.refusal;
        break;
      }
    }
    if (!passed) return {message, step.edit};
  }
  if (HasMaterialChooser(form.Which)) {
    const auto m = MaterialOfEntry(form.MaterialEntry, form.MaterialText, separator);
    if (!m) return {kBadMaterial, kMaterialBox};
    form.Material = *m;
  }
  if (HasColorModeChooser(form.Which)) {
    const auto s = SpectrumOfEntry(form.ColorModeEntry, form.ColorModeText, separator);
    if (!s) return {kBadWavelengths, kColorModeBox};
    form.Spectrum = *s;
  }
  form.Accepted = true;
  return {};
}

CheckResult CheckRemarkForm(RemarkForm& form, char separator) {
  // The corner is computed from X1 and Y1 as whole numbers, so they take
  // nothing else; X2 and Y2 are shown values that only need to be numbers.
  for (int edit : {1, 2}) {
    if (!WholeNumberValue(form.Boxes[edit])) return {NotANumber, edit};
  }
  for (int edit : {3, 4}) {
    if (!NumberValue(form.Boxes[edit], separator)) return {NotANumber, edit};
  }
  if (form.Boxes[5].empty()) return {EmptyText, 5};
  form.Accepted = true;
  return {};
}

CheckResult CheckExperimentForm(ExperimentForm& form, char separator) {
  // The origin is a whole pixel position; a fraction is refused here rather
  // than half applying the dialog's values afterwards.
  for (int edit : {1, 2}) {
    if (!WholeNumberValue(form.Boxes[edit])) return {NotANumber, edit};
  }
  const std::optional<double> percent = ThresholdPercent(form, separator);
  if (!percent) return {NotANumber, 3};
  if (!(*percent > 0 && *percent <= 100)) return {InvalidNumber, 3};
  form.Accepted = true;
  return {};
}

std::optional<double> ThresholdPercent(const ExperimentForm& form, char separator) {
  return NumberValue(form.Boxes[3], separator);
}

std::string MemoText(const std::vector<std::string>& lines) {
  std::string text;
  for (const auto& line : lines) {
    text += line;
    text += "\r\n";
  }
  return text;
}

std::vector<std::string> MemoLines(std::string_view text) {
  std::vector<std::string> lines;
  size_t start = 0;
  size_t i = 0;
  while (i < text.size()) {
    if (text[i] == '\r' || text[i] == '\n') {
      lines.emplace_back(text.substr(start, i - start));
      if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      start = ++i;
    } else {
      ++i;
    }
  }
  if (start < text.size()) lines.emplace_back(text.substr(start));
  return lines;
}

}  // namespace dialogs
