// Layout of the full scene, in bands from top to bottom: three rows of glass
// blocks, two rows of prisms, seven closed mirror boxes, then the lenses, the
// spherical mirrors, lines and remarks between two long facing mirrors.
#include "full_scene.h"

#include <cmath>
#include <numbers>
#include <string>

namespace bench {

namespace {

/// Every list as full as a line-format file holds them.
constexpr int kFullList = 30;
constexpr double kDegree = std::numbers::pi / 180;
constexpr int kBlockLights = 15;
constexpr int kBoxes = 7;
constexpr float kBlockSide = 44;
constexpr float kBoxSide = 96;

template <class Rec>
void Paint(Rec& r, int i) {
  r.Red = 255;
  r.Green = (i * 37) % 256;
  r.Blue = (i * 91) % 256;
}

/// A light whose ray starts at (x, y) heading at `degrees` (counter-clockwise
/// on the screen); its first point lies ten pixels behind.
void AddLight(scene::Scene& s, float x, float y, double degrees) {
  scene::TLightRec& l = s.Lights.Items[s.Lights.Count];
  const double a = degrees * kDegree;
  l.X2 = x;
  l.Y2 = y;
  l.X1 = static_cast<float>(x - 10 * std::cos(a));
  l.Y1 = static_cast<float>(y + 10 * std::sin(a));
  l.IndexMultiple = 1;
  Paint(l, s.Lights.Count);
  ++s.Lights.Count;
}

void AddPlaneMirror(scene::Scene& s, float x1, float y1, float x2, float y2) {
  scene::TPlaneMirrorRec& m = s.PlaneMirrors.Items[s.PlaneMirrors.Count];
  m.X1 = x1;
  m.Y1 = y1;
  m.X2 = x2;
  m.Y2 = y2;
  Paint(m, s.PlaneMirrors.Count);
  ++s.PlaneMirrors.Count;
}

/// A plane mirror reflects on the right of its direction from first to second
/// end, so walking the box clockwise on the screen turns every face inwards.
void AddMirrorBox(scene::Scene& s, float left, float top, float right, float bottom) {
  AddPlaneMirror(s, left, bottom, left, top);
  AddPlaneMirror(s, left, top, right, top);
  AddPlaneMirror(s, right, top, right, bottom);
  AddPlaneMirror(s, right, bottom, left, bottom);
}

/// A ray heading up and to the right at 45 degrees from a point on the
/// diamond that joins the middles of a square's sides: it runs round that
/// diamond, meeting every side in its middle, far from the corners. `along`
/// (0..1) says where on the diamond's lower right edge it starts.
void AddDiamondLight(scene::Scene& s, float left, float top, float side, float along,
                     double degrees) {
  const float half = side / 2;
  AddLight(s, left + half + along * half, top + side - along * half, degrees);
}

void AddBlocks(scene::Scene& s) {
  for (int i = 0; i < kFullList; ++i) {
    scene::TQuadrateRec& q = s.Quadrates.Items[i];
    q.X1 = static_cast<float>(12 + 78 * (i % 10));
    q.Y1 = static_cast<float>(6 + 50 * (i / 10));
    q.X2 = q.X1 + kBlockSide;
    q.Y2 = q.Y1 + kBlockSide;
    // Index 2 reflects totally from 30 degrees of incidence on; the lights
    // inside meet every face at 45 degrees.
    q.RefractiveIndex = 2;
    Paint(q, i);
  }
  s.Quadrates.Count = kFullList;
  for (int i = 0; i < kBlockLights; ++i) {
    const scene::TQuadrateRec& q = s.Quadrates.Items[i];
    AddDiamondLight(s, q.X1, q.Y1, kBlockSide, 0.3f + 0.03f * static_cast<float>(i), 45);
  }
}

void AddPrisms(scene::Scene& s) {
  for (int i = 0; i < kFullList; ++i) {
    scene::TTriangleRec& t = s.Triangles.Items[i];
    const float x = static_cast<float>(10 + 52 * (i % 15));
    const float y = static_cast<float>(156 + 42 * (i / 15));
    t.X1 = x;
    t.Y1 = y + 36;
    t.X2 = x + 48;
    t.Y2 = y + 36;
    t.X3 = x + 24;
    t.Y3 = y;
    t.RefractiveIndex = 1.5f;
    Paint(t, i);
  }
  s.Triangles.Count = kFullList;
}

void AddMirrorBoxes(scene::Scene& s) {
  for (int b = 0; b < kBoxes; ++b) {
    const float left = static_cast<float>(10 + 112 * b);
    const float top = 246;
    AddMirrorBox(s, left, top, left + kBoxSide, top + kBoxSide);
    // Two rays round the same diamond, one each way.
    AddDiamondLight(s, left, top, kBoxSide, 0.25f + 0.05f * static_cast<float>(b), 45);
    AddDiamondLight(s, left, top, kBoxSide, 0.6f + 0.03f * static_cast<float>(b), 225);
  }
  // The last light crosses the lenses and spherical mirrors between two long
  // mirrors at the surface's left and right edges.
  AddPlaneMirror(s, 4, 598, 4, 350);
  AddPlaneMirror(s, 796, 350, 796, 598);
  AddLight(s, 10, 495, 2);
}

void AddLenses(scene::Scene& s) {
  for (int i = 0; i < kFullList; ++i) {
    const float x = static_cast<float>(20 + 26 * i);
    scene::TLensRec& c = s.ConvergingLenses.Items[i];
    c.X1 = x;
    c.Y1 = 352;
    c.X2 = x;
    c.Y2 = 392;
    c.FocalLength = 40;
    Paint(c, i);
    scene::TLensRec& d = s.DivergingLenses.Items[i];
    d = c;
    d.Y1 = 400;
    d.Y2 = 440;
  }
  s.ConvergingLenses.Count = kFullList;
  s.DivergingLenses.Count = kFullList;
}

void AddSphericalMirrors(scene::Scene& s) {
  for (int i = 0; i < kFullList; ++i) {
    const float x = static_cast<float>(20 + 26 * i);
    scene::TSphereMirrorRec& v = s.ConvexMirrors.Items[i];
    v.CenterX = x;
    v.CenterY = 470;
    v.Radius = 11;
    v.StartAngle = static_cast<float>(-60 * kDegree);
    v.EndAngle = static_cast<float>(60 * kDegree);
    v.FocalLength = 5.5f;
    Paint(v, i);
    scene::UpdateMirrorEnds(v);
    scene::TSphereMirrorRec& c = s.ConcaveMirrors.Items[i];
    c = v;
    c.CenterY = 520;
    c.StartAngle = static_cast<float>(120 * kDegree);
    c.EndAngle = static_cast<float>(240 * kDegree);
    scene::UpdateMirrorEnds(c);
  }
  s.ConvexMirrors.Count = kFullList;
  s.ConcaveMirrors.Count = kFullList;
}

void AddLinesAndRemarks(scene::Scene& s) {
  for (int i = 0; i < kFullList; ++i) {
    scene::TLineRec& l = s.Lines.Items[i];
    l.X1 = static_cast<float>(10 + 26 * i);
    l.Y1 = 550;
    l.X2 = l.X1 + 20;
    l.Y2 = 590;
    Paint(l, i);
    scene::TRemarkRec& r = s.Remarks.Items[i];
    r.Text = "Note " + std::to_string(i + 1);
    r.FontName = "MS Sans Serif";
    r.FontSize = 8;
    r.X1 = static_cast<float>(10 + 78 * (i % 10));
    r.Y1 = static_cast<float>(548 + 16 * (i / 10));
    r.X2 = r.X1 + 42;
    r.Y2 = r.Y1 + 13;
    Paint(r, i);
  }
  s.Lines.Count = kFullList;
  s.Remarks.Count = kFullList;
}

}  // namespace

scene::Scene FullScene() {
  scene::Scene s;
  s.OriginX = 400;
  s.OriginY = 300;
  s.Scale = 1;
  s.SlowDelay = 100;
  s.Intro = "Thirty of every instrument.\rRays bounce in blocks and mirror boxes.\r";
  AddBlocks(s);
  AddPrisms(s);
  AddMirrorBoxes(s);
  AddLenses(s);
  AddSphericalMirrors(s);
  AddLinesAndRemarks(s);
  return s;
}

}  // namespace bench
