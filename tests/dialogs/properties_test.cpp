// The Properties command over the form models, with a scripted user.
#include "dialogs/properties.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <tuple>

#include "dialogs/colour_choices.h"
#include "dialogs/form_checks.h"
#include "fake_shell.h"
#include "geometry/plane_geometry.h"
#include "platform/convert.h"
#include "recording_canvas.h"

namespace dialogs {
namespace {

using testing_support::CanvasCall;

// Field-by-field views of the records, so that a test can compare whole records.
auto Fields(const scene::TLightRec& r) {
  return std::tie(r.Text, r.X1, r.Y1, r.X2, r.Y2, r.IndexMultiple, r.Red, r.Green, r.Blue);
}
auto Fields(const scene::TQuadrateRec& r) {
  return std::tie(r.Text, r.X1, r.Y1, r.X2, r.Y2, r.RefractiveIndex, r.Red, r.Green, r.Blue);
}
auto Fields(const scene::TTriangleRec& r) {
  return std::tie(r.Text, r.X1, r.Y1, r.X2, r.Y2, r.X3, r.Y3, r.RefractiveIndex, r.Red, r.Green,
                  r.Blue);
}
auto Fields(const scene::TLensRec& r) {
  return std::tie(r.Text, r.X1, r.Y1, r.X2, r.Y2, r.FocalLength, r.Red, r.Green, r.Blue);
}
auto Fields(const scene::TSphereMirrorRec& r) {
  return std::tie(r.Text, r.CenterX, r.CenterY, r.Radius, r.StartAngle, r.EndAngle, r.StartX,
                  r.StartY, r.EndX, r.EndY, r.FocalLength, r.Red, r.Green, r.Blue);
}
auto Fields(const scene::TPlaneMirrorRec& r) {
  return std::tie(r.Text, r.X1, r.Y1, r.X2, r.Y2, r.Red, r.Green, r.Blue);
}
auto Fields(const scene::TRemarkRec& r) {
  return std::tie(r.Text, r.X1, r.Y1, r.X2, r.Y2, r.Red, r.Green, r.Blue, r.FontSize, r.FontName);
}

scene::TSphereMirrorRec Mirror(float cx, float cy, float r, double fromDeg, double toDeg) {
  scene::TSphereMirrorRec m;
  m.CenterX = cx;
  m.CenterY = cy;
  m.Radius = r;
  m.StartAngle = static_cast<float>(fromDeg * geometry::kPi / 180);
  m.EndAngle = static_cast<float>(toDeg * geometry::kPi / 180);
  m.FocalLength = r / 2;
  m.Red = 200;
  m.Green = 100;
  m.Blue = 50;
  scene::UpdateMirrorEnds(m);
  return m;
}

class Properties : public ::testing::Test {
 protected:
  void SetUp() override {
    auto& s = wb.scene;
    s.OriginX = 400;
    s.OriginY = 300;
    s.Scale = 1;
    s.SlowDelay = 100;

    s.Lights.Items[0] = {"", 100.6f, 200.3f, 150.1f, 170.7f, 1.3f, 255, 255, 0};
    s.Quadrates.Items[0] = {"", 10.25f, 20.5f, 90.75f, 80.1f, 1.3f, 1, 2, 3};
    s.Triangles.Items[0] = {"", 100.1f, 100.2f, 200.3f, 100.4f, 150.5f, 50.6f, 1.52f, 0, 255, 0};
    s.ConvergingLenses.Items[0] = {"", 300.3f, 100.7f, 300.3f, 250.9f, 100, 9, 8, 7};
    s.DivergingLenses.Items[0] = {"", 500, 100, 510.5f, 250, 77.7f, 0, 0, 255};
    s.ConvexMirrors.Items[0] = Mirror(250.5f, 260.25f, 80.3f, -60, 60);
    s.ConcaveMirrors.Items[0] = Mirror(100, 100, 50, 10, 100);
    s.ConcaveMirrors.Items[1] = Mirror(300.7f, 410.2f, 123.4f, 170, 300);
    s.ConcaveMirrors.Items[2] = Mirror(600, 500, 40, -30, 30);
    s.PlaneMirrors.Items[0] = {"", 700.9f, 10.1f, 650.2f, 90.3f, 255, 0, 0};
    s.Lines.Items[0] = {"", 1.5f, 2.5f, 3.5f, 4.5f, 10, 20, 30};
    s.Remarks.Items[0] = {"abc", 100, 100, 130, 120, 255, 255, 255, 10, "Arial"};
    s.IdealMirrors.Items[0] = {"", 300, 100, 300, 200, -80, 0, 0, 255};
    s.ConcaveMirrors.Count = 3;
    for (auto* count :
         {&s.Lights.Count, &s.Quadrates.Count, &s.Triangles.Count, &s.ConvergingLenses.Count,
          &s.DivergingLenses.Count, &s.ConvexMirrors.Count, &s.PlaneMirrors.Count, &s.Lines.Count,
          &s.Remarks.Count, &s.IdealMirrors.Count}) {
      *count = 1;
    }
  }

  void Select(int kind, int index = 0) {
    wb.scene.SelKind = kind;
    scene::VisitList(wb.scene, kind, [&](auto& list) { list.Current = index; });
  }

  void Run() { EditProperties(wb, forms, canvas, shell); }

  /// The user presses Ok after `edit` has changed the dialog, as the dialog
  /// does it: the checks run and must pass.
  template <class Edit>
  void AcceptInstrument(Edit edit) {
    shell.onInstrumentForm = [this, edit](InstrumentForm& f) {
      PrepareToShow(f);
      edit(f);
      const CheckResult r = CheckInstrumentForm(f, shell.decimalSeparator);
      EXPECT_TRUE(r.Passed()) << r.message << " at Edit" << r.focus;
    };
  }
  void AcceptInstrument() {
    AcceptInstrument([](InstrumentForm&) {});
  }
  template <class Edit>
  void AcceptText(Edit edit) {
    shell.onRemarkForm = [this, edit](RemarkForm& f) {
      PrepareToShow(f);
      edit(f);
      const CheckResult r = CheckRemarkForm(f, shell.decimalSeparator);
      EXPECT_TRUE(r.Passed()) << r.message << " at Edit" << r.focus;
    };
  }
  template <class Edit>
  void AcceptExperiment(Edit edit) {
    shell.onExperimentForm = [this, edit](ExperimentForm& f) {
      PrepareToShow(f);
      edit(f);
      const CheckResult r = CheckExperimentForm(f, shell.decimalSeparator);
      EXPECT_TRUE(r.Passed()) << r.message << " at Edit" << r.focus;
    };
  }

  /// ReDraw starts by wiping the whole surface with this rectangle.
  int Repaints() const {
    int n = 0;
    for (const CanvasCall& c : canvas.Only(CanvasCall::Rectangle)) {
      if (c.args == std::vector<int>{-1, -1, 801, 601}) ++n;
    }
    return n;
  }

  scene::Workbench wb;
  Forms forms;
  testing_support::RecordingCanvas canvas;
  testing_support::FakeShell shell;
};

class PropertiesRoundTrip : public Properties, public ::testing::WithParamInterface<char> {};

TEST_P(PropertiesRoundTrip, OkWithoutChangeKeepsEveryValueOfEveryKind) {
  shell.decimalSeparator = GetParam();
  AcceptInstrument();
  AcceptText([](RemarkForm&) {});
  const scene::Scene before = wb.scene;
  int dialogs = 0;
  for (int kind : {1, 2, 3, 6, 7, 8, 9, 10, 11, 12}) {
    SCOPED_TRACE(kind);
    Select(kind, kind == scene::tlConcaveMirror ? 1 : 0);
    Run();
    EXPECT_EQ(shell.dialogCalls, ++dialogs);
    EXPECT_EQ(Repaints(), dialogs);
  }
  const auto& s = wb.scene;
  EXPECT_EQ(Fields(s.Lights.Items[0]), Fields(before.Lights.Items[0]));
  EXPECT_EQ(Fields(s.Quadrates.Items[0]), Fields(before.Quadrates.Items[0]));
  EXPECT_EQ(Fields(s.Triangles.Items[0]), Fields(before.Triangles.Items[0]));
  EXPECT_EQ(Fields(s.ConvergingLenses.Items[0]), Fields(before.ConvergingLenses.Items[0]));
  EXPECT_EQ(Fields(s.DivergingLenses.Items[0]), Fields(before.DivergingLenses.Items[0]));
  EXPECT_EQ(Fields(s.ConvexMirrors.Items[0]), Fields(before.ConvexMirrors.Items[0]));
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(Fields(s.ConcaveMirrors.Items[i]), Fields(before.ConcaveMirrors.Items[i]));
  }
  EXPECT_EQ(Fields(s.PlaneMirrors.Items[0]), Fields(before.PlaneMirrors.Items[0]));
  EXPECT_EQ(Fields(s.Lines.Items[0]), Fields(before.Lines.Items[0]));
  EXPECT_EQ(Fields(s.Remarks.Items[0]), Fields(before.Remarks.Items[0]));
}

INSTANTIATE_TEST_SUITE_P(Separators, PropertiesRoundTrip, ::testing::Values('.', ','));

TEST_F(Properties, FillsEachDialogFromTheSelectedRecord) {
  shell.onInstrumentForm = [](InstrumentForm&) {};

  Select(scene::tlTriangle);
  Run();
  const auto& sj = forms.Prism;
  EXPECT_EQ(sj.Boxes[1], "-299.9");  // experiment units from the origin (400, 300)
  EXPECT_EQ(sj.Boxes[4], "199.6");
  EXPECT_EQ(sj.Boxes[5], "-249.5");
  EXPECT_EQ(sj.Boxes[7], "249.4");
  EXPECT_EQ(sj.Boxes[6], "1.52");
  EXPECT_EQ(sj.Color, platform::RGB(0, 255, 0));
  EXPECT_EQ(sj.Frame.OriginX, 400);
  EXPECT_EQ(sj.Frame.OriginY, 300);
  EXPECT_EQ(sj.Frame.Scale, 1);

  Select(scene::tlDivergingLens);
  Run();
  EXPECT_EQ(forms.Lens.Caption, "ideal diverging lens");
  EXPECT_EQ(forms.Lens.Boxes[6], "77.7");
  Select(scene::tlConvergingLens);
  Run();
  EXPECT_EQ(forms.Lens.Caption, "ideal converging lens");
  // The lens's second end lies straight below the first.
  EXPECT_EQ(forms.Lens.Boxes[5], "270");

  Select(scene::tlConvexMirror);
  Run();
  const auto& q = forms.SphereMirror;
  EXPECT_EQ(q.Caption, "convex mirror");
  EXPECT_EQ(q.Boxes[1], "250.5");  // surface pixels, not experiment units
  EXPECT_EQ(q.Boxes[2], "260.25");
  EXPECT_EQ(q.Boxes[3], "80.3");
  EXPECT_EQ(q.Boxes[4], "-60");
  EXPECT_EQ(q.Boxes[6], "40.15");  // half the radius, where the focal point is drawn
  EXPECT_EQ(q.Color, platform::RGB(200, 100, 50));
  Select(scene::tlConcaveMirror, 1);
  Run();
  EXPECT_EQ(q.Caption, "concave mirror");
  EXPECT_EQ(q.Boxes[1], "300.7");
  EXPECT_EQ(Repaints(), 0);  // nobody pressed Ok
}

// Catches a kind edited in another kind's dialog or under another caption
// (a line in the mirror's dialog, a concave mirror called convex).
TEST_F(Properties, EachKindOpensItsDialogUnderItsCaption) {
  struct Case {
    int kind;
    InstrumentDialog dialog;
    const char* caption;
  };
  const Case cases[] = {
      {scene::tlLight, InstrumentDialog::Light, "light"},
      {scene::tlQuadrate, InstrumentDialog::Block, "quadrate medium"},
      {scene::tlTriangle, InstrumentDialog::Prism, "triangle medium(prism)"},
      {scene::tlConvergingLens, InstrumentDialog::Lens, "ideal converging lens"},
      {scene::tlDivergingLens, InstrumentDialog::Lens, "ideal diverging lens"},
      {scene::tlConvexMirror, InstrumentDialog::SphereMirror, "convex mirror"},
      {scene::tlConcaveMirror, InstrumentDialog::SphereMirror, "concave mirror"},
      {scene::tlPlaneMirror, InstrumentDialog::Mirror, "mirror"},
      {scene::tlLine, InstrumentDialog::Line, "Line"},
      {scene::tlIdealMirror, InstrumentDialog::IdealMirror, "ideal mirror"},
  };
  // Every dialog once under a caption not its own, so that a caption left
  // from an earlier showing is caught too.
  for (auto& f : {&forms.Light, &forms.Block, &forms.Prism, &forms.Mirror, &forms.Lens, &forms.Line,
                  &forms.SphereMirror, &forms.IdealMirror}) {
    f->Caption = "stale";
  }
  std::vector<std::pair<InstrumentDialog, std::string>> shown;
  shell.onInstrumentForm = [&](InstrumentForm& f) { shown.emplace_back(f.Which, f.Caption); };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.caption);
    shown.clear();
    Select(c.kind);
    Run();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].first, c.dialog);
    EXPECT_EQ(shown[0].second, c.caption);
  }

  std::string remarkCaption;
  shell.onRemarkForm = [&](RemarkForm& f) { remarkCaption = f.Caption; };
  forms.Remark.Caption = "stale";
  Select(scene::tlRemark);
  Run();
  EXPECT_EQ(remarkCaption, "remark");
}

TEST(Forms, EachDialogStartsWithTheCaptionOfItsFirstKind) {
  const Forms forms;
  const std::pair<InstrumentDialog, const char*> cases[] = {
      {InstrumentDialog::Light, "light"},
      {InstrumentDialog::Block, "quadrate medium"},
      {InstrumentDialog::Prism, "triangle medium(prism)"},
      {InstrumentDialog::Mirror, "mirror"},
      {InstrumentDialog::Lens, "ideal converging lens"},
      {InstrumentDialog::Line, "Line"},
      {InstrumentDialog::SphereMirror, "convex mirror"},
      {InstrumentDialog::IdealMirror, "ideal mirror"},
      {InstrumentDialog::Beam, "parallel beam"},
      {InstrumentDialog::Fan, "fan"},
      {InstrumentDialog::PointSource, "point source"},
      {InstrumentDialog::ParabolicMirror, "parabolic mirror"},
  };
  for (const auto& [which, caption] : cases) {
    EXPECT_EQ(forms.Of(which).Which, which) << caption;
    EXPECT_EQ(forms.Of(which).Caption, caption);
  }
  EXPECT_EQ(forms.Remark.Caption, "remark");
}

TEST_F(Properties, AngleBoxShowsTheFloatDirectionInDegrees) {
  shell.onInstrumentForm = [](InstrumentForm&) {};
  struct Case {
    float x2, y2;
    const char* shown;
  } cases[] = {
      {100, 50, "90"}, {100, 150, "270"}, {100, 100, "0"}, {101, 99, "45"}, {103, 99, "18.434949"}};
  for (const Case& c : cases) {
    wb.scene.PlaneMirrors.Items[0] = {"", 100, 100, c.x2, c.y2, 0, 0, 0};
    Select(scene::tlPlaneMirror);
    Run();
    EXPECT_EQ(forms.Mirror.Boxes[5], c.shown);
  }
}

// Catches the dialogs showing the widened float's 15 digits (1.29999995231628)
// instead of the value as it was typed.
TEST_F(Properties, TypedValuesShowAsTyped) {
  for (char separator : {'.', ','}) {
    shell.decimalSeparator = separator;
    auto typed = [separator](std::string text) {
      for (char& ch : text) {
        if (ch == '.') ch = separator;
      }
      return text;
    };
    Select(scene::tlQuadrate);
    AcceptInstrument([&](InstrumentForm& f) {
      f.Boxes[1] = typed("123.2");
      f.Boxes[6] = typed("1.3");
    });
    Run();
    shell.onInstrumentForm = [](InstrumentForm&) {};
    Run();
    EXPECT_EQ(forms.Block.Boxes[1], typed("123.2"));
    EXPECT_EQ(forms.Block.Boxes[6], typed("1.3"));

    Select(scene::tlConvexMirror);
    AcceptInstrument([&](InstrumentForm& f) {
      f.Boxes[3] = typed("80.7");
      f.Boxes[4] = "60";
      f.Boxes[5] = typed("100.1");
    });
    Run();
    shell.onInstrumentForm = [](InstrumentForm&) {};
    Run();
    EXPECT_EQ(forms.SphereMirror.Boxes[3], typed("80.7"));
    EXPECT_EQ(forms.SphereMirror.Boxes[4], "60");
    EXPECT_EQ(forms.SphereMirror.Boxes[5], typed("100.1"));
    EXPECT_EQ(forms.SphereMirror.Boxes[6], typed("40.35"));
  }
}

// Catches a shown number that Ok reads back to another float, at any origin
// and scale. (A coordinate far smaller than the origin cannot come back: the
// way back adds the origin in double precision, which drops its last bits.)
TEST_F(Properties, OkWithoutChangeKeepsRandomCoordinatesAtAnyOriginAndScale) {
  std::mt19937 random(14);
  std::uniform_int_distribution<int> origin(-5000, 5000), scale(1, 12), exponent(-8, 30);
  std::uniform_real_distribution<double> mantissa(-1, 1);
  auto coordinate = [&] {
    return static_cast<float>(std::ldexp(mantissa(random), exponent(random)));
  };
  AcceptInstrument();
  auto& s = wb.scene;
  for (int round = 0; round < 300; ++round) {
    s.OriginX = origin(random);
    s.OriginY = origin(random);
    s.Scale = scale(random);
    auto& t = s.Triangles.Items[0];
    for (float* field : {&t.X1, &t.Y1, &t.X2, &t.Y2, &t.X3, &t.Y3}) *field = coordinate();
    t.RefractiveIndex = static_cast<float>(1 + std::fabs(mantissa(random)));
    const double from = mantissa(random) * 90;
    s.ConvexMirrors.Items[0] = Mirror(coordinate(), coordinate(), std::fabs(coordinate()) + 1, from,
                                      from + 1 + std::fabs(mantissa(random)) * 170);
    const scene::TTriangleRec triangle = t;
    const scene::TSphereMirrorRec mirror = s.ConvexMirrors.Items[0];
    Select(scene::tlTriangle);
    Run();
    Select(scene::tlConvexMirror);
    Run();
    ASSERT_EQ(Fields(t), Fields(triangle))
        << "origin " << s.OriginX << ", " << s.OriginY << " scale " << s.Scale;
    ASSERT_EQ(Fields(s.ConvexMirrors.Items[0]), Fields(mirror));
  }
}

TEST_F(Properties, EditsTheSelectedMirrorAndRecomputesItsEnds) {
  const scene::TSphereMirrorRec first = wb.scene.ConcaveMirrors.Items[0];
  const scene::TSphereMirrorRec last = wb.scene.ConcaveMirrors.Items[2];
  Select(scene::tlConcaveMirror, 1);
  AcceptInstrument([](InstrumentForm& f) {
    f.Boxes[1] = "320";
    f.Boxes[2] = "400.5";
    f.Boxes[3] = "90";
    f.Boxes[4] = "-45";
    f.Boxes[5] = "45";
    f.ColorChannels = {0, 1, 2, 3};
  });
  Run();
  const auto& m = wb.scene.ConcaveMirrors.Items[1];
  EXPECT_EQ(m.CenterX, 320.0f);
  EXPECT_EQ(m.CenterY, 400.5f);
  EXPECT_EQ(m.Radius, 90.0f);
  EXPECT_EQ(m.StartAngle, static_cast<float>(-45 * geometry::kPi / 180));
  EXPECT_EQ(m.EndAngle, static_cast<float>(45 * geometry::kPi / 180));
  EXPECT_EQ(m.StartX, static_cast<float>(std::cos(static_cast<double>(m.StartAngle)) * 90 + 320));
  EXPECT_EQ(m.EndY, static_cast<float>(400.5 - std::sin(static_cast<double>(m.EndAngle)) * 90));
  EXPECT_EQ(m.FocalLength, 123.4f / 2);  // read-only box, kept
  EXPECT_EQ(std::tie(m.Red, m.Green, m.Blue), std::make_tuple(1, 2, 3));
  EXPECT_EQ(Fields(wb.scene.ConcaveMirrors.Items[0]), Fields(first));
  EXPECT_EQ(Fields(wb.scene.ConcaveMirrors.Items[2]), Fields(last));
  EXPECT_EQ(Repaints(), 1);
}

TEST_F(Properties, ScaleTwoDoublesWhatIsShownAndHalvesWhatIsTyped) {
  wb.scene.Scale = 2;
  wb.scene.Lights.Items[0] = {"", 450, 250, 401, 299.5f, 1.5f, 0, 0, 0};
  Select(scene::tlLight);
  AcceptInstrument([](InstrumentForm& f) {
    EXPECT_EQ(f.Boxes[1], "100");
    EXPECT_EQ(f.Boxes[2], "100");
    EXPECT_EQ(f.Boxes[3], "2");
    EXPECT_EQ(f.Boxes[4], "1");
    EXPECT_EQ(f.Boxes[6], "1.5");  // not a coordinate
    f.Boxes[1] = "-100";
    f.Boxes[2] = "-3";
    f.Boxes[6] = "2";
  });
  Run();
  const auto& r = wb.scene.Lights.Items[0];
  EXPECT_EQ(r.X1, 350.0f);
  EXPECT_EQ(r.Y1, 301.5f);
  EXPECT_EQ(r.X2, 401.0f);
  EXPECT_EQ(r.IndexMultiple, 2.0f);
  EXPECT_EQ(wb.scene.Scale, 2);
}

// Catches a coordinate the file cannot hold reaching a record, and a stored
// coordinate whose doubled value at Scale 2 the dialog refused on Ok.
TEST_F(Properties, OnlyFiniteCoordinatesReachTheRecords) {
  wb.scene.Scale = 2;
  wb.scene.Lights.Items[0].X1 = 3e38f;
  const scene::TLightRec light = wb.scene.Lights.Items[0];
  Select(scene::tlLight);
  AcceptInstrument([](InstrumentForm& f) { EXPECT_EQ(f.Boxes[1], "6E38"); });
  Run();
  EXPECT_EQ(Fields(wb.scene.Lights.Items[0]), Fields(light));

  CheckResult refused;
  shell.onInstrumentForm = [&](InstrumentForm& f) {
    f.Boxes[1] = "7e38";
    refused = CheckInstrumentForm(f, '.');
  };
  Run();
  EXPECT_EQ(refused.message, NotANumber);
  EXPECT_EQ(refused.focus, 1);
  EXPECT_EQ(Fields(wb.scene.Lights.Items[0]), Fields(light));

  const scene::TSphereMirrorRec mirror = wb.scene.ConvexMirrors.Items[0];
  shell.onInstrumentForm = [&](InstrumentForm& f) {
    f.Boxes[1] = "3e38";
    f.Boxes[3] = "3e38";
    refused = CheckInstrumentForm(f, '.');
  };
  Select(scene::tlConvexMirror);
  Run();
  EXPECT_EQ(refused.message, NotANumber);
  EXPECT_EQ(refused.focus, 3);
  EXPECT_EQ(Fields(wb.scene.ConvexMirrors.Items[0]), Fields(mirror));
}

TEST_F(Properties, ScaleBelowOneIsTakenAsOne) {
  for (int scale : {0, -3}) {
    wb.scene.Scale = scale;
    Select(scene::tlLine);
    AcceptInstrument([](InstrumentForm& f) {
      EXPECT_EQ(f.Boxes[1], "-398.5");
      f.Boxes[1] = "-300";
    });
    Run();
    EXPECT_EQ(wb.scene.Lines.Items[0].X1, 100.0f);
    wb.scene.Lines.Items[0].X1 = 1.5f;
  }
}

TEST_F(Properties, RemarkExtentFollowsNewTextAndFontWhileTheCornerStays) {
  canvas.Font = platform::TFont{"Surface", 8, platform::clRed};
  const platform::TFont surfaceFont = canvas.Font;
  forms.Remark.SampleFont.Bold = true;  // left from an earlier showing
  Select(scene::tlRemark);
  AcceptText([](RemarkForm& f) {
    EXPECT_EQ(f.Boxes[1], "-300");
    EXPECT_EQ(f.Boxes[2], "200");
    EXPECT_EQ(f.Boxes[3], "-270");
    EXPECT_EQ(f.Boxes[4], "180");
    EXPECT_EQ(f.Boxes[5], "abc");
    EXPECT_EQ(f.SampleFont.Name, "Arial");
    EXPECT_EQ(f.SampleFont.Size, 10);
    EXPECT_EQ(f.SampleFont.Color, platform::clWhite);
    EXPECT_TRUE(f.SampleFont.Bold);
    f.Boxes[5] = "abcdef";
    f.SampleFont = platform::TFont{"Courier", 12, platform::RGB(1, 2, 3), true, true};
  });
  Run();
  const auto& r = wb.scene.Remarks.Items[0];
  // The recording canvas measures 12 + 1 (bold) pixels a character, 24 a line.
  EXPECT_EQ(r.X1, 100.0f);
  EXPECT_EQ(r.Y1, 100.0f);
  EXPECT_EQ(r.X2, 100.0f + 6 * 13);
  EXPECT_EQ(r.Y2, 100.0f + 24);
  EXPECT_EQ(r.Text, "abcdef");
  EXPECT_EQ(r.FontName, "Courier");
  EXPECT_EQ(r.FontSize, 12);
  EXPECT_EQ(std::tie(r.Red, r.Green, r.Blue), std::make_tuple(1, 2, 3));
  EXPECT_EQ(Repaints(), 1);
  // Measuring leaves the canvas's font as it was: the repaint starts with it.
  ASSERT_FALSE(canvas.calls.empty());
  EXPECT_EQ(canvas.calls.front().font, surfaceFont);
}

TEST_F(Properties, RemarkCornerDividesTowardZeroWithScale) {
  wb.scene.Scale = 2;
  Select(scene::tlRemark);
  AcceptText([](RemarkForm& f) {
    f.Boxes[1] = "-301";  // (-301 + 30) / 2 truncates to -135, not -136
    f.Boxes[2] = "11";    // (11 - 20) / 2 truncates to -4
  });
  Run();
  const auto& r = wb.scene.Remarks.Items[0];
  EXPECT_EQ(r.X1, 400 - 150.5f);
  EXPECT_EQ(r.X2, 400.0f - 135);
  EXPECT_EQ(r.Y2, 300.0f + 4);
}

TEST_F(Properties, CancelChangesNothingAndPaintsNothing) {
  Select(scene::tlLight);
  shell.onInstrumentForm = [](InstrumentForm& f) {
    f.Boxes[1] = "5";
    f.ColorChannels = {0, 1, 2, 3};
    SliderMoved(f);
  };
  wb.scene.DragMode = scene::Dragging::Handle;
  wb.scene.PlaceMode = scene::Placing::Drawing(6);
  const scene::TLightRec before = wb.scene.Lights.Items[0];
  Run();
  EXPECT_EQ(Fields(wb.scene.Lights.Items[0]), Fields(before));
  EXPECT_EQ(Repaints(), 0);
  EXPECT_EQ(wb.scene.DragMode, scene::Dragging::None);
  EXPECT_EQ(wb.scene.PlaceMode, scene::Placing::None());

  Select(scene::tlSelect);
  shell.onExperimentForm = [](ExperimentForm& f) {
    f.SlowDelay = 0;
    f.Boxes[1] = "1";
  };
  Run();
  EXPECT_EQ(wb.scene.SlowDelay, 100);
  EXPECT_EQ(wb.scene.OriginX, 400);
  EXPECT_EQ(Repaints(), 0);
}

TEST_F(Properties, ExperimentBranchEditsOriginDelayAndIntro) {
  wb.scene.Intro = "Line one\r\n\r\nLine three\r\n";
  AcceptExperiment([](ExperimentForm& f) {
    EXPECT_EQ(f.Boxes[1], "400");
    EXPECT_EQ(f.Boxes[2], "300");
    EXPECT_EQ(f.SlowDelay, 100);
    EXPECT_EQ(f.IntroductionLines, (std::vector<std::string>{"Line one", "", "Line three"}));
    f.Boxes[1] = "-50";
    f.Boxes[2] = " 20 ";
    f.SlowDelay = 0;
    f.IntroductionLines = {"new", "intro"};
  });
  Run();
  EXPECT_EQ(wb.scene.OriginX, -50);
  EXPECT_EQ(wb.scene.OriginY, 20);
  EXPECT_EQ(wb.scene.SlowDelay, 0);
  EXPECT_EQ(wb.scene.Intro, "new\r\nintro\r\n");
  EXPECT_EQ(wb.scene.Scale, 1);
  EXPECT_EQ(Repaints(), 1);

  AcceptExperiment([](ExperimentForm& f) { f.IntroductionLines.clear(); });
  Run();
  EXPECT_EQ(wb.scene.Intro, "");
}

// Catches an Ok that changes nothing rewriting the introduction's line breaks.
TEST_F(Properties, ExperimentOkWithoutChangeKeepsTheIntroductionByteForByte) {
  AcceptExperiment([](ExperimentForm&) {});
  for (const char* intro :
       {"abc", "a\nb", "a\n\nb\n", "a\r\nb", "x\r", "\r\n", "", "tab\there\r\n"}) {
    wb.scene.Intro = intro;
    Run();
    EXPECT_EQ(wb.scene.Intro, intro);
  }
}

TEST_F(Properties, NoDialogForReservedKindsOrAStaleSelection) {
  wb.scene.DragMode = scene::Dragging::Moving;
  Select(scene::tlReserved4);
  Run();
  EXPECT_EQ(wb.scene.DragMode, scene::Dragging::None);
  Select(scene::tlLine, 5);  // beyond Count
  Run();
  EXPECT_EQ(shell.dialogCalls, 0);
}

TEST_F(Properties, AcceptedDialogEndsAWaitingRunFirst) {
  wb.run.Running = true;
  Select(scene::tlLine);
  shell.onInstrumentForm = [](InstrumentForm&) {};
  Run();
  EXPECT_FALSE(wb.run.EndRequested);
  AcceptInstrument();
  Run();
  EXPECT_TRUE(wb.run.EndRequested);
}

TEST_F(Properties, DoubleClickOpensOnlyWithASelection) {
  DoubleClickOnSurface(wb, forms, canvas, shell);
  EXPECT_EQ(shell.dialogCalls, 0);
  EXPECT_FALSE(wb.words.IgnoreNextMove);

  Select(scene::tlLight);
  wb.scene.DragMode = scene::Dragging::Moving;
  bool flagSetWhileShown = false;
  shell.onInstrumentForm = [&](InstrumentForm&) { flagSetWhileShown = wb.words.IgnoreNextMove; };
  DoubleClickOnSurface(wb, forms, canvas, shell);
  EXPECT_EQ(shell.dialogCalls, 1);
  EXPECT_TRUE(flagSetWhileShown);
  EXPECT_TRUE(wb.words.IgnoreNextMove);  // the next mouse move clears it
  EXPECT_EQ(wb.scene.DragMode, scene::Dragging::None);
}

/// The first two points of a segment-shaped record of `kind` in the scene.
std::array<float, 4> SegmentEnds(scene::Scene& s, int kind) {
  std::array<float, 4> ends{};
  scene::VisitList(s, kind, [&](auto& list) {
    const auto& r = list.Items[0];
    if constexpr (requires {
                    r.X2;
                    r.Y2;
                  })
      ends = {r.X1, r.Y1, r.X2, r.Y2};
  });
  return ends;
}

TEST_F(Properties, ATypedAngleTurnsTheSecondPointAboutTheFirstKeepingTheLength) {
  const InstrumentDialog dialogs[] = {InstrumentDialog::Light, InstrumentDialog::Lens,
                                      InstrumentDialog::Lens,  InstrumentDialog::Mirror,
                                      InstrumentDialog::Line,  InstrumentDialog::IdealMirror};
  const int kinds[] = {scene::tlLight,       scene::tlConvergingLens, scene::tlDivergingLens,
                       scene::tlPlaneMirror, scene::tlLine,           scene::tlIdealMirror};
  for (int i = 0; i < 6; ++i) {
    SCOPED_TRACE(kinds[i]);
    const std::array<float, 4> before = SegmentEnds(wb.scene, kinds[i]);
    AcceptInstrument([](InstrumentForm& f) { f.Boxes[5] = "35"; });
    Select(kinds[i]);
    Run();
    EXPECT_EQ(forms.Of(dialogs[i]).Which, dialogs[i]);
    const std::array<float, 4> after = SegmentEnds(wb.scene, kinds[i]);
    EXPECT_EQ(after[0], before[0]);
    EXPECT_EQ(after[1], before[1]);
    const double length = std::hypot(before[2] - before[0], before[3] - before[1]);
    EXPECT_NEAR(std::hypot(after[2] - after[0], after[3] - after[1]), length, 1e-3);
    // 35 degrees counter-clockwise on the screen, whose y grows downwards.
    EXPECT_NEAR(std::atan2(after[1] - after[3], after[2] - after[0]) * 180 / geometry::kPi, 35,
                1e-4);
  }
}

TEST_F(Properties, TheTypedAngleWinsOverATypedSecondPointWhoseDistanceIsKept) {
  wb.scene.Lights.Items[0] = {"", 400, 300, 500, 300, 1, 255, 0, 0};  // at the origin
  Select(scene::tlLight);
  AcceptInstrument([](InstrumentForm& f) {
    f.Boxes[3] = "0";
    f.Boxes[4] = "-30";  // 30 below the first point
    f.Boxes[5] = "180";
  });
  Run();
  const auto& r = wb.scene.Lights.Items[0];
  EXPECT_NEAR(r.X2, 370, 1e-4);
  EXPECT_NEAR(r.Y2, 300, 1e-4);
}

// Catches a light aimed at a typed angle in comma locales: the angle box is
// read with the user's decimal separator, as the other boxes are.
TEST_F(Properties, TheAngleIsReadWithTheUsersSeparator) {
  shell.decimalSeparator = ',';
  wb.scene.Lines.Items[0] = {"", 100, 100, 200, 100, 0, 0, 0};
  Select(scene::tlLine);
  AcceptInstrument([](InstrumentForm& f) { f.Boxes[5] = "22,5"; });
  Run();
  const auto& r = wb.scene.Lines.Items[0];
  EXPECT_NEAR(std::atan2(r.Y1 - r.Y2, r.X2 - r.X1) * 180 / geometry::kPi, 22.5, 1e-4);
}

TEST_F(Properties, AMediumChoosesItsMaterialAndASourceItsColourMode) {
  Select(scene::tlTriangle);
  AcceptInstrument([](InstrumentForm& f) {
    EXPECT_EQ(f.MaterialEntry, 0) << "a constant index";
    f.MaterialEntry = MaterialEntryOf(scene::Material{scene::MaterialLaw::Preset, "N-BK7", {}});
    EXPECT_EQ(MaterialSummary(*MaterialOfEntry(f.MaterialEntry, "", '.'), '.'),
              "n_d = 1.5168   V_d = 64.17");
  });
  Run();
  EXPECT_EQ(wb.scene.Triangles.Items[0].Material.Preset, "N-BK7");
  Select(scene::tlLight);
  AcceptInstrument([](InstrumentForm& f) {
    f.ColorModeEntry = 2;
    f.ColorModeText = "5 420 680";
  });
  Run();
  EXPECT_EQ(wb.scene.Lights.Items[0].Spectrum,
            (scene::LightSpectrum{scene::ColorMode::White, 0, 5, 420, 680}));
  EXPECT_EQ(wb.scene.Lights.Items[0].Red, 255) << "the light keeps its own colour for RGB";
  // Ok without a change keeps both.
  const scene::Scene before = wb.scene;
  AcceptInstrument();
  Run();
  Select(scene::tlTriangle);
  Run();
  EXPECT_EQ(wb.scene.Lights.Items[0], before.Lights.Items[0]);
  EXPECT_EQ(wb.scene.Triangles.Items[0], before.Triangles.Items[0]);
}

// Catches a source dialog that cannot set the polarisation, or one that loses
// it when Ok is pressed without a change.
TEST_F(Properties, ASourceDialogChoosesItsPolarisation) {
  auto& sources = wb.scene.PointSources;
  sources.Items[0] = {"", 400, 300, 8, 0, 6.2831855f, 1, 255, 255, 255};
  sources.Count = 1;
  for (const int32_t kind : {scene::tlLight, scene::tlPointSource}) {
    SCOPED_TRACE(kind);
    const auto polarised = [&] {
      return kind == scene::tlLight ? wb.scene.Lights.Items[0].Polarized
                                    : sources.Items[0].Polarized;
    };
    for (const auto [entry, shown] :
         {std::pair{1, scene::Polarization::S}, std::pair{2, scene::Polarization::P},
          std::pair{0, scene::Polarization::Unpolarised}}) {
      Select(kind);
      AcceptInstrument([entry](InstrumentForm& f) { f.PolarizationEntry = entry; });
      Run();
      EXPECT_EQ(polarised(), shown);
    }
    AcceptInstrument([](InstrumentForm& f) { f.PolarizationEntry = 2; });
    Run();
    AcceptInstrument([](InstrumentForm& f) { EXPECT_EQ(f.PolarizationEntry, 2); });
    Run();
    EXPECT_EQ(polarised(), scene::Polarization::P);
  }
  EXPECT_EQ(PolarizationEntries(),
            (std::vector<std::string>{"unpolarised", "s-polarised", "p-polarised"}));
}

TEST(ColourChoices, OnlyCoefficientsAndWavelengthsThatCanBeTracedAreTaken) {
  const int cauchy = static_cast<int>(MaterialEntries().size()) - 2;
  const struct {
    bool material;
    int entry;
    const char* text;
    bool taken;
  } cases[] = {
      {true, cauchy, "1,5 0,004 0", true},
      {true, cauchy, "1,5 0,004", false},
      {true, cauchy, "0,9 0 0", false},
      {true, cauchy + 1, "1 0 0 0,25 0 0", false},
      {true, 1, "anything", true},
      {false, 1, "589,3", true},
      {false, 1, "300", false},
      {false, 2, "7 400 700", true},
      {false, 2, "7,5 400 700", false},
      {false, 2, "65 400 700", false},
      {false, 0, "", true},
  };
  for (const auto& c : cases) {
    const bool taken = c.material ? MaterialOfEntry(c.entry, c.text, ',').has_value()
                                  : SpectrumOfEntry(c.entry, c.text, ',').has_value();
    EXPECT_EQ(taken, c.taken) << c.entry << " " << c.text;
  }
  scene::Material m;
  m.Law = scene::MaterialLaw::Cauchy;
  m.Coefficients = {1.5f, 0.004f, 0};
  EXPECT_EQ(CoefficientsText(m, ','), "1,5 0,004 0");
  EXPECT_EQ(*MaterialOfEntry(MaterialEntryOf(m), CoefficientsText(m, ','), ','), m);
  const scene::LightSpectrum white{scene::ColorMode::White, 0, 7, 400, 700};
  EXPECT_EQ(*SpectrumOfEntry(ColorModeEntryOf(white), WavelengthsText(white, '.'), '.'), white);
}

}  // namespace
}  // namespace dialogs
