// What every instrument kind must do, run for each row of the kind table:
// placed by its tool as one step, hit on its body and not beside it, moved,
// reshaped by each handle, copied and pasted, deleted, undone and redone, its
// dialog's Ok without an edit changing no byte of the file, and read back
// from a file of either format as written. A kind added to the table without a row here
// fails the coverage test.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "dialogs/form_checks.h"
#include "dialogs/properties.h"
#include "editor/clipboard.h"
#include "editor/live_rays.h"
#include "editor/measuring.h"
#include "editor/record_shapes.h"
#include "editor/selection.h"
#include "editor/selection_commands.h"
#include "editor/undo_commands.h"
#include "editor_bench.h"
#include "optics/ledger_text.h"
#include "optics/ray_ledger.h"
#include "optics/run_control.h"
#include "optics/traced_run.h"
#include "platform/headless.h"
#include "project/project_file.h"
#include "project/project_json.h"
#include "render/image_markers.h"
#include "render/palette.h"
#include "render/picture.h"
#include "render/redraw.h"
#include "scene/kind_fields.h"
#include "scene/light_group_links.h"

namespace {

using editor_test::EditorBench;
using testing_support::CanvasCall;

struct Point {
  int x, y;
};

/// How the conformance cases place and find one kind: the drag its tool is
/// used with, a point on the placed body and one beside it; where a light
/// aimed at that point starts, and the ledger's event and instrument of the
/// first hit of its ray (empty for a kind no ray meets).
struct KindRow {
  int32_t kind;
  Point from, to;
  Point on, beside;
  Point lightFrom;
  std::string_view event, instrument;
  /// A kind placed by clicks: the points clicked in turn, the outline closed
  /// by a click on the first again, an open path ended by a double click (its
  /// tool ignores from and to).
  std::vector<Point> clicks = {};
};

void PrintTo(const KindRow& row, std::ostream* out) {
  *out << scene::FactsOf(row.kind)->noun;
}

const std::vector<KindRow>& Rows() {
  static const std::vector<KindRow> rows = {
      {scene::tlLight, {100, 100}, {200, 100}, {150, 100}, {150, 110}, {150, 40}, "", ""},
      {scene::tlQuadrate,
       {300, 300},
       {400, 360},
       {350, 330},
       {420, 330},
       {250, 330},
       "refraction",
       "quadrate 1"},
      {scene::tlTriangle,
       {300, 300},
       {400, 360},
       {350, 355},
       {350, 250},
       {350, 250},
       "refraction",
       "prism 1"},
      {scene::tlConvergingLens,
       {200, 200},
       {200, 300},
       {200, 250},
       {212, 250},
       {100, 250},
       "lens",
       "converging lens 1"},
      {scene::tlDivergingLens,
       {200, 200},
       {200, 300},
       {200, 250},
       {212, 250},
       {100, 250},
       "lens",
       "diverging lens 1"},
      {scene::tlConvexMirror,
       {400, 300},
       {460, 300},
       {460, 300},
       {430, 300},
       {560, 300},
       "reflection",
       "convex mirror 1"},
      {scene::tlConcaveMirror,
       {400, 300},
       {460, 300},
       {460, 300},
       {430, 300},
       {420, 300},
       "reflection",
       "concave mirror 1"},
      {scene::tlPlaneMirror,
       {500, 100},
       {500, 200},
       {500, 150},
       {512, 150},
       {420, 150},
       "reflection",
       "plane mirror 1"},
      {scene::tlLine, {500, 100}, {600, 200}, {550, 150}, {560, 140}, {450, 150}, "", ""},
      {scene::tlRemark, {300, 200}, {300, 200}, {302, 203}, {290, 195}, {200, 203}, "", ""},
      {scene::tlScreen,
       {600, 300},
       {600, 400},
       {600, 350},
       {612, 350},
       {520, 350},
       "absorbed",
       "screen 1"},
      {scene::tlCircleGlass,
       {400, 300},
       {460, 300},
       {420, 320},
       {400, 380},
       {250, 300},
       "refraction",
       "circle glass 1"},
      {scene::tlSemicircleGlass,
       {400, 250},
       {400, 350},
       {370, 300},
       {430, 300},
       {250, 300},
       "refraction",
       "semicircle glass 1"},
      {scene::tlIdealMirror,
       {500, 100},
       {500, 200},
       {500, 150},
       {512, 150},
       {420, 150},
       "reflection",
       "ideal mirror 1"},
      {scene::tlPointSource, {300, 300}, {340, 300}, {300, 300}, {320, 320}, {200, 300}, "", ""},
      // The gap lies about the middle, from 340 to 360: the light meets the
      // stop above it.
      {scene::tlAperture,
       {600, 300},
       {600, 400},
       {600, 320},
       {612, 320},
       {520, 320},
       "absorbed",
       "aperture 1"},
      {scene::tlProtractor, {300, 300}, {400, 300}, {300, 250}, {300, 350}, {200, 250}, "", ""},
      // Dragged upwards across the lens: its axis points to the right.
      {scene::tlThickLens,
       {400, 350},
       {400, 250},
       {390, 320},
       {400, 370},
       {250, 300},
       "refraction",
       "thick lens 1"},
      {scene::tlParabolicMirror,
       {500, 300},
       {450, 300},
       {492, 340},
       {470, 330},
       {300, 340},
       "reflection",
       "parabolic mirror 1"},
      {scene::tlPolygonGlass,
       {0, 0},
       {0, 0},
       {380, 300},
       {440, 300},
       {250, 300},
       "refraction",
       "polygon glass 1",
       {{340, 240}, {460, 240}, {400, 300}, {460, 360}, {340, 360}}},
      // A path bent once; rays pass it.
      {scene::tlPrediction,
       {0, 0},
       {0, 0},
       {350, 250},
       {350, 262},
       {200, 250},
       "",
       "",
       {{300, 250}, {400, 250}, {450, 300}}},
      {scene::tlBeamSplitter,
       {500, 100},
       {500, 200},
       {500, 150},
       {512, 150},
       {420, 150},
       "split",
       "beam splitter 1"},
      {scene::tlDetector,
       {600, 300},
       {600, 400},
       {600, 350},
       {612, 350},
       {520, 350},
       "detected",
       "detector 1"},
  };
  return rows;
}

std::string KindName(const testing::TestParamInfo<KindRow>& info) {
  std::string name(scene::FactsOf(info.param.kind)->step);
  std::erase(name, ' ');
  return name;
}

/// Ok in the dialog as the Qt form presses it: shown, nothing typed, checked.
template <class Form, class Check>
std::function<void(Form&)> OkUnchanged(Check check) {
  return [check](Form& f) {
    dialogs::PrepareToShow(f);
    check(f, '.');
  };
}

struct KindBench : EditorBench {
  explicit KindBench(const KindRow& row) : row(row) {
    s().OriginX = 400;
    s().OriginY = 300;
    shell.onInstrumentForm = OkUnchanged<dialogs::InstrumentForm>(dialogs::CheckInstrumentForm);
    shell.onRemarkForm = OkUnchanged<dialogs::RemarkForm>(dialogs::CheckRemarkForm);
    wb.history.Reset(s());
  }

  void Step(int x1, int y1, int x2, int y2) {
    Press(x1, y1);
    Move((x1 + x2) / 2, (y1 + y2) / 2);
    Move(x2, y2);
    editor::ReleaseAsStep(wb, forms, canvas, shell, editor::MouseButton::Left, x2, y2);
  }
  /// Places one with the kind's tool, as one step, and leaves the arrow chosen.
  void Place() {
    s().Tool = row.kind;
    if (row.clicks.empty()) {
      Step(row.from.x, row.from.y, row.to.x, row.to.y);
    } else {
      for (const Point& p : row.clicks) Step(p.x, p.y, p.x, p.y);
      if (scene::FactsOf(row.kind)->placement == scene::Placement::OpenClicks) {
        // The double click on the last point, and its second press and release.
        editor::DoubleClickAsStep(wb, forms, canvas, shell);
        Step(row.clicks.back().x, row.clicks.back().y, row.clicks.back().x, row.clicks.back().y);
      } else {
        Step(row.clicks[0].x, row.clicks[0].y, row.clicks[0].x, row.clicks[0].y);
      }
    }
    s().Tool = scene::tlSelect;
  }
  int32_t Count() const {
    int32_t count = -1;
    scene::VisitList(wb.scene, row.kind, [&](const auto& list) { count = list.Count; });
    return count;
  }
  /// The experiment's file as Save writes it (in the format that holds it).
  std::string Bytes() const { return project::WriteExperiment(wb.scene, wb.groups, '.').Bytes; }
  /// Calls fn(record) with record `index` of the kind's list.
  template <class Fn>
  void WithRecord(int32_t index, Fn&& fn) {
    scene::VisitList(wb.scene, row.kind, [&](auto& list) { fn(list.Items[index]); });
  }

  KindRow row;
};

/// Every stored coordinate of a record, in its field table's order.
template <class Rec>
std::vector<double> Coordinates(const Rec& r) {
  std::vector<double> out;
  for (const auto& f : scene::kFieldsOf<Rec>) {
    if (f.unit != scene::Unit::SurfacePixels || f.fileLine < 0) continue;
    if (f.value == scene::FieldValue::PointList) {
      for (const scene::VertexPoint& v : r.*f.points) out.insert(out.end(), {v.X, v.Y});
      continue;
    }
    if (f.value != scene::FieldValue::Point && f.value != scene::FieldValue::Triangle) continue;
    for (int n = 0; n < f.Width(); ++n) out.push_back(r.*f.numbers[n]);
  }
  return out;
}

/// Whether `b`'s coordinates are `a`'s moved by one (dx, dy), within a
/// thousandth of a pixel (a spherical mirror's ends are worked out anew).
bool MovedBy(const std::vector<double>& a, const std::vector<double>& b, double dx, double dy) {
  if (a.size() != b.size() || a.empty()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (std::fabs(b[i] - a[i] - (i % 2 == 0 ? dx : dy)) > 1e-3) return false;
  }
  return true;
}

/// Writes the bench's experiment in `format`, reads it back and compares every
/// stored field of the kind's record through its field table, then the bytes
/// written again.
void ExpectReadBackAsWritten(KindBench& b, project::ProjectFormat format) {
  const project::WriteResult written = project::WriteProjectAs(format, b.wb.scene, {}, '.');
  ASSERT_TRUE(written.Ok) << written.Message;
  const std::string& bytes = written.Bytes;
  EXPECT_EQ(project::IsJsonDocument(bytes), format == project::ProjectFormat::Json);
  scene::Scene read;
  ASSERT_TRUE(project::ReadProject(bytes, read).Ok);
  scene::VisitList(read, b.row.kind, [&](const auto& list) {
    ASSERT_EQ(list.Count, 1);
    using Rec = typename std::decay_t<decltype(list)>::Record;
    const Rec& back = list.Items[0];
    b.WithRecord(0, [&](const auto& placed) {
      if constexpr (std::is_same_v<std::decay_t<decltype(placed)>, Rec>) {
        for (const auto& f : scene::kFieldsOf<Rec>) {
          if (f.fileLine < 0) continue;
          for (auto number : f.numbers) {
            if (number) {
              EXPECT_EQ(back.*number, placed.*number) << f.name;
            }
          }
          for (auto whole : f.wholes) {
            if (whole) {
              EXPECT_EQ(back.*whole, placed.*whole) << f.name;
            }
          }
          if (f.text) {
            EXPECT_EQ(back.*f.text, placed.*f.text) << f.name;
          }
        }
      }
    });
  });
  EXPECT_EQ(project::WriteProjectAs(format, read, {}, '.').Bytes, bytes);
}

class KindConformance : public testing::TestWithParam<KindRow> {};

TEST_P(KindConformance, ItsToolPlacesOneAsOneStepThatUndoAndRedoTakeBackAndGiveAgain) {
  KindBench b(GetParam());
  const std::string before = b.Bytes();
  b.Place();
  ASSERT_EQ(b.Count(), 1);
  EXPECT_EQ(b.s().SelKind, GetParam().kind);
  EXPECT_EQ(editor::UndoCaption(b.wb.history), "&Undo " + editor::PlaceStepName(GetParam().kind));
  const std::string after = b.Bytes();
  ASSERT_TRUE(editor::Undo(b.wb, b.canvas));
  EXPECT_EQ(b.Bytes(), before);
  ASSERT_TRUE(editor::Redo(b.wb, b.canvas));
  EXPECT_EQ(b.Bytes(), after);
}

TEST_P(KindConformance, AClickOnItsBodySelectsItAndOneBesideItDoesNot) {
  KindBench b(GetParam());
  b.Place();
  b.Click(GetParam().beside.x, GetParam().beside.y);
  EXPECT_EQ(b.s().SelKind, 0);
  b.Click(GetParam().on.x, GetParam().on.y);
  EXPECT_EQ(b.s().SelKind, GetParam().kind);
}

TEST_P(KindConformance, ADragOnItsBodyMovesEveryPointAlike) {
  KindBench b(GetParam());
  b.Place();
  std::vector<double> before, after;
  b.WithRecord(0, [&](const auto& r) { before = Coordinates(r); });
  b.Step(GetParam().on.x, GetParam().on.y, GetParam().on.x + 30, GetParam().on.y + 20);
  b.WithRecord(0, [&](const auto& r) { after = Coordinates(r); });
  EXPECT_TRUE(MovedBy(before, after, 30, 20));
  EXPECT_EQ(editor::UndoCaption(b.wb.history), std::string("&Undo ") + editor::kStepMove);
}

TEST_P(KindConformance, EachHandleReshapesItAsOneStep) {
  KindBench b(GetParam());
  b.Place();
  editor::Marks marks;
  bool hasHandles = false;
  b.WithRecord(0, [&](const auto& r) {
    using Rec = std::decay_t<decltype(r)>;
    marks = editor::MarksOf(r);
    // Spherical mirrors, remarks and point sources have no handles: their
    // marks only show the selection.
    hasHandles = !std::is_same_v<Rec, scene::TSphereMirrorRec> &&
                 !std::is_same_v<Rec, scene::TRemarkRec> &&
                 !std::is_same_v<Rec, scene::TPointSourceRec>;
  });
  int handles = 0;
  for (int i = 0; i < marks.count; ++i) {
    const int x = static_cast<int>(marks.p[i].x), y = static_cast<int>(marks.p[i].y);
    if (!editor::HandleAt(b.wb.scene, x, y)) continue;
    ++handles;
    const std::string before = b.Bytes();
    b.Step(x, y, x + 9, y + 7);
    EXPECT_NE(b.Bytes(), before) << "handle " << i + 1;
    EXPECT_EQ(editor::UndoCaption(b.wb.history), std::string("&Undo ") + editor::kStepReshape);
    ASSERT_TRUE(editor::Undo(b.wb, b.canvas));
    EXPECT_EQ(b.Bytes(), before);
  }
  EXPECT_EQ(handles, hasHandles ? marks.count : 0);
}

TEST_P(KindConformance, CopyAndPasteMakeASecondOfTheSameShapeAndDeleteTakesItAway) {
  KindBench b(GetParam());
  b.Place();
  editor::CopySelection(b.wb);
  editor::PasteClipboard(b.wb, b.canvas, b.shell);
  editor::RecordStep(b.wb, editor::kStepPaste);
  ASSERT_EQ(b.Count(), 2);
  std::vector<double> first, second;
  b.WithRecord(0, [&](const auto& r) { first = Coordinates(r); });
  b.WithRecord(1, [&](const auto& r) { second = Coordinates(r); });
  EXPECT_TRUE(MovedBy(first, second, second[0] - first[0], second[1] - first[1]));

  const std::string pasted = b.Bytes();
  editor::DeleteSelection(b.wb, b.canvas);
  editor::RecordStep(b.wb, editor::kStepDelete);
  EXPECT_EQ(b.Count(), 1);
  ASSERT_TRUE(editor::Undo(b.wb, b.canvas));
  EXPECT_EQ(b.Bytes(), pasted);
}

TEST_P(KindConformance, ItsDialogsOkWithoutAnEditChangesNoByte) {
  KindBench b(GetParam());
  b.Place();
  const std::string before = b.Bytes();
  const int dialogsBefore = b.shell.dialogCalls;
  dialogs::EditProperties(b.wb, b.forms, b.canvas, b.shell);
  EXPECT_EQ(b.shell.dialogCalls, dialogsBefore + 1);
  EXPECT_EQ(b.Bytes(), before);
}

TEST_P(KindConformance, EachFileFormatGivesBackEveryStoredField) {
  const bool inLines = scene::FactsOf(GetParam().kind)->savedIn == scene::SavedIn::BothFormats;
  for (const project::ProjectFormat format :
       {project::ProjectFormat::Lines, project::ProjectFormat::Json}) {
    SCOPED_TRACE(static_cast<int>(format));
    KindBench b(GetParam());
    b.Place();
    if (format == project::ProjectFormat::Lines && !inLines) continue;  // refused below
    ExpectReadBackAsWritten(b, format);
  }
}

// A kind the line format does not list must never be written there (it would
// be lost) nor read by a reader that knows only that format.
TEST_P(KindConformance, AKindTheLineFormatLacksIsSavedAsJsonThatALineReaderRefuses) {
  const scene::KindFacts& facts = *scene::FactsOf(GetParam().kind);
  KindBench b(GetParam());
  b.Place();
  const bool inLines = facts.savedIn == scene::SavedIn::BothFormats;
  EXPECT_EQ(project::FormatFor(b.s(), b.wb.groups),
            inLines ? project::ProjectFormat::Lines : project::ProjectFormat::Json);
  const project::WriteResult lines =
      project::WriteProjectAs(project::ProjectFormat::Lines, b.s(), b.wb.groups, '.');
  EXPECT_EQ(lines.Ok, inLines) << lines.Message;
  if (inLines) return;
  EXPECT_NE(lines.Message.find(facts.noun), std::string::npos) << lines.Message;
  EXPECT_TRUE(lines.Bytes.empty());
  scene::Scene older;
  older.Intro = "as it was";
  const project::ReadResult read = project::ReadProjectLines(b.Bytes(), older);
  EXPECT_FALSE(read.Ok);
  EXPECT_EQ(read.Message, project::kNotAProject);
  EXPECT_EQ(older.Intro, "as it was");
  EXPECT_EQ(scene::InstrumentCount(older), 0);
}

/// Adds a white light at the row's lightFrom whose ray heads for the body
/// point; returns its index among the lights.
int32_t AimALightAtTheBody(KindBench& b, const KindRow& row) {
  const int32_t light = b.s().Lights.Count;
  auto& l = b.Add(b.s().Lights);
  const double dx = row.on.x - row.lightFrom.x, dy = row.on.y - row.lightFrom.y;
  const double length = std::hypot(dx, dy);
  l.X1 = static_cast<float>(row.lightFrom.x);
  l.Y1 = static_cast<float>(row.lightFrom.y);
  l.X2 = static_cast<float>(row.lightFrom.x + 10 * dx / length);
  l.Y2 = static_cast<float>(row.lightFrom.y + 10 * dy / length);
  l.IndexMultiple = 1;
  l.Red = l.Green = l.Blue = 255;
  return light;
}

TEST_P(KindConformance, ARayThatMeetsItNamesItsEventAndItInTheLedger) {
  const KindRow& row = GetParam();
  KindBench b(row);
  b.Place();
  const int32_t light = AimALightAtTheBody(b, row);

  optics::RayLedger ledger(b.wb);
  optics::RunOptions options;
  options.Observer = &ledger;
  optics::NoPieces pieces;
  optics::Run(b.wb, pieces, b.shell, options);
  std::vector<optics::LedgerRow> hits;
  for (const optics::LedgerRow& r : ledger.Rows()) {
    if (r.Light == light && r.Step > 0 && r.Kind == row.kind) hits.push_back(r);
  }
  if (row.event.empty()) {
    EXPECT_TRUE(hits.empty()) << "a ray met a kind that lets rays through";
    return;
  }
  ASSERT_FALSE(hits.empty());
  EXPECT_EQ(hits[0].Step, 1);
  EXPECT_EQ(optics::LedgerCell(hits[0], optics::LedgerColumn::Event, '.'), row.event);
  EXPECT_EQ(optics::LedgerCell(hits[0], optics::LedgerColumn::Instrument, '.'), row.instrument);
}

TEST_P(KindConformance, ItsLivePictureIsTheFastRunsPicture) {
  const KindRow& row = GetParam();
  KindBench b(row);
  b.Place();
  AimALightAtTheBody(b, row);
  // The window's fast Run: the scene repainted, the rays and the image
  // markers over it.
  const auto fastRun = [](const scene::Scene& s) {
    auto wb = std::make_unique<scene::Workbench>();
    wb->scene = s;
    testing_support::RecordingCanvas canvas;
    platform::HeadlessShell shell;
    render::ReDraw(wb->scene, canvas);
    render::RunAndMarkImages(*wb, canvas, shell);
    return canvas.calls;
  };
  const auto same = [](const std::vector<CanvasCall>& a, const std::vector<CanvasCall>& z) {
    if (a.size() != z.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
      if (a[i].op != z[i].op || a[i].args != z[i].args || a[i].text != z[i].text ||
          a[i].pen.Color != z[i].pen.Color || a[i].pen.Style != z[i].pen.Style ||
          a[i].pen.Mode != z[i].pen.Mode) {
        return false;
      }
    }
    return true;
  };

  editor::LiveRays live;
  testing_support::RecordingCanvas canvas;
  live.Apply(editor::LiveAction::Retrace, b.wb, canvas, b.shell);
  const std::vector<CanvasCall> expected = fastRun(b.s());
  ASSERT_GT(expected.size(), fastRun([&] {
                               scene::Scene s = b.s();
                               s.Lights.Count = 0;
                               return s;
                             }())
                                 .size())
      << "the light draws a ray";
  EXPECT_TRUE(same(canvas.calls, expected))
      << canvas.calls.size() << " live calls, " << expected.size() << " of a fast Run";
}

/// The inks of the calls a picture of the bench's experiment makes beyond
/// those of the empty experiment's picture.
std::vector<platform::TColor> InksBeyondEmpty(KindBench& b, render::Palette palette) {
  const auto picture = [&](const scene::Scene& s) {
    testing_support::RecordingCanvas canvas;
    render::PictureOptions options;
    options.palette = palette;
    options.withRays = false;
    render::DrawPicture(s, canvas, options);
    return canvas.calls;
  };
  scene::Scene empty = b.s();
  scene::ClearQj(empty);
  const auto without = picture(empty);
  const auto with = picture(b.s());
  std::vector<platform::TColor> inks;
  for (size_t i = without.size(); i < with.size(); ++i) {
    inks.push_back(with[i].op == testing_support::CanvasCall::TextOut ? with[i].font.Color
                                                                      : with[i].pen.Color);
  }
  return inks;
}

TEST_P(KindConformance, ItIsDrawnInBothPalettesAndOnPaperReadsOnWhite) {
  KindBench b(GetParam());
  b.Place();
  const std::vector<platform::TColor> onScreen = InksBeyondEmpty(b, render::Palette::Screen);
  ASSERT_FALSE(onScreen.empty());
  for (const platform::TColor ink : onScreen) {
    EXPECT_GT(render::ContrastRatio(ink, platform::RGB(0, 0, 0)), 2) << std::hex << ink;
  }
  const std::vector<platform::TColor> onPaper = InksBeyondEmpty(b, render::Palette::Paper);
  ASSERT_EQ(onPaper.size(), onScreen.size());
  for (const platform::TColor ink : onPaper) {
    EXPECT_GT(render::ContrastRatio(ink, platform::RGB(255, 255, 255)), 2) << std::hex << ink;
  }
}

INSTANTIATE_TEST_SUITE_P(EveryKind, KindConformance, testing::ValuesIn(Rows()), KindName);

TEST(KindConformanceRows, EveryKindOfTheKindTableHasOneRow) {
  for (const scene::KindFacts& k : scene::kKinds) {
    EXPECT_EQ(std::ranges::count(Rows(), k.code, &KindRow::kind), 1) << k.noun;
  }
  EXPECT_EQ(Rows().size(), scene::kKinds.size());
}

// The tools that are not kinds once took the codes right after the last kind,
// the codes a new kind would take.
TEST(ToolCodes, ToolsThatAreNotKindsLeaveTheCodesAfterTheKindsFree) {
  for (const int32_t tool : {scene::tlParallelBeam, scene::tlFan, editor::tlMeasure}) {
    EXPECT_FALSE(scene::IsKind(tool)) << tool;
    EXPECT_GE(tool, scene::kFirstToolCode) << tool;
  }
  EXPECT_GT(scene::kFirstToolCode, scene::kKinds.back().code + 80);
}

}  // namespace
