// Copy, Paste and Delete, and the enabling of their menu items.
#include <gtest/gtest.h>

#include <cmath>

#include "editor/clipboard.h"
#include "editor/record_shapes.h"
#include "editor_bench.h"

namespace editor_test {
namespace {

struct ClipBench : EditorBench {
  void Copy() { editor::CopySelectedRecord(wb); }
  void Paste() { editor::PasteClipboard(wb, canvas, shell); }
  void Delete() { editor::DeleteSelectedRecord(wb, canvas); }
  scene::TLightRec& AddLight(float x1, float y1, float x2, float y2) {
    auto& l = Add(wb.scene.Lights);
    l.X1 = x1, l.Y1 = y1, l.X2 = x2, l.Y2 = y2;
    return l;
  }
  void Select(int kind, int index) {
    wb.scene.SelKind = kind;
    scene::VisitList(wb.scene, kind, [&](auto& list) { list.Current = index; });
  }
};

TEST(Clipboard, PasteTwiceLaysTwoCopiesOnTopOfEachOther) {
  ClipBench b;
  auto& l = b.AddLight(10, 20, 60, 80);
  l.IndexMultiple = 1.5f;
  l.Text = "kept";
  b.Select(scene::tlLight, 0);
  b.Copy();
  EXPECT_EQ(b.s().ClipKind, scene::tlLight);
  b.Move(300, 200);
  b.Paste();
  b.Paste();
  ASSERT_EQ(b.s().Lights.Count, 3);
  for (int i : {1, 2}) {
    const auto& p = b.s().Lights.Items[i];
    EXPECT_EQ(std::vector<float>({p.X1, p.Y1, p.X2, p.Y2}),
              std::vector<float>({300, 200, 350, 260}));
    EXPECT_EQ(p.IndexMultiple, 1.5f);
    EXPECT_EQ(p.Text, "kept");
  }
  EXPECT_EQ(b.s().Lights.Current, 2);
  EXPECT_EQ(b.s().SelKind, scene::tlLight);
}

TEST(Clipboard, PasteFromThePopUpLandsAtTheRightClick) {
  ClipBench b;
  auto& t = b.Add(b.s().Triangles);
  t.X1 = 10, t.Y1 = 10, t.X2 = 20, t.Y2 = 30, t.X3 = 0, t.Y3 = 30;
  b.Select(scene::tlTriangle, 0);
  b.Copy();
  b.Press(300, 200, MouseButton::Right);
  b.Release(300, 200, MouseButton::Right);
  b.Paste();
  const auto& p = b.s().Triangles.Items[1];
  EXPECT_EQ(std::vector<float>({p.X1, p.Y1, p.X2, p.Y2, p.X3, p.Y3}),
            std::vector<float>({300, 200, 310, 220, 290, 220}));
}

TEST(Clipboard, PastedQuadrateKeepsTheFractionOfItsSize) {
  ClipBench b;
  auto& q = b.Add(b.s().Quadrates);
  q.X1 = 100.5f, q.Y1 = 100, q.X2 = 150.25f, q.Y2 = 130;
  b.Select(scene::tlQuadrate, 0);
  b.Copy();
  b.Move(300, 200);
  b.Paste();
  const auto& p = b.s().Quadrates.Items[1];
  EXPECT_EQ(std::vector<float>({p.X1, p.Y1, p.X2, p.Y2}),
            std::vector<float>({300, 200, 349.75f, 230}));
}

TEST(Clipboard, PastedMirrorKeepsItsArcAndFollowsTheNewCentre) {
  ClipBench b;
  auto& m = b.Add(b.s().ConvexMirrors);
  m.CenterX = 100, m.CenterY = 100, m.Radius = 40, m.StartAngle = -0.5f, m.EndAngle = 0.5f;
  m.FocalLength = 7;
  scene::SetColor(m, platform::RGB(1, 2, 3));
  scene::UpdateMirrorEnds(m);
  b.Select(scene::tlConvexMirror, 0);
  b.Copy();
  b.Move(300, 200);
  b.Paste();
  const auto& p = b.s().ConvexMirrors.Items[1];
  EXPECT_EQ(p.CenterX, 300);
  EXPECT_EQ(p.CenterY, 200);
  EXPECT_EQ(p.Radius, 40);
  EXPECT_EQ(p.StartAngle, -0.5f);
  EXPECT_EQ(p.FocalLength, 7);
  EXPECT_EQ(scene::ColorOf(p), platform::RGB(1, 2, 3));
  EXPECT_NEAR(p.StartX, 300 + 40 * std::cos(-0.5), 1e-4);
  EXPECT_NEAR(p.StartY, 200 - 40 * std::sin(-0.5), 1e-4);
}

TEST(Clipboard, DeleteKeepsTheOrderOfTheOthers) {
  ClipBench b;
  b.AddLight(1, 0, 0, 0).Text = "a";
  b.AddLight(2, 0, 0, 0).Text = "b";
  b.AddLight(3, 0, 0, 0).Text = "c";
  b.Select(scene::tlLight, 0);
  b.Delete();
  ASSERT_EQ(b.s().Lights.Count, 2);
  EXPECT_EQ(b.s().Lights.Items[0].Text, "b");
  EXPECT_EQ(b.s().Lights.Items[1].Text, "c");
  EXPECT_EQ(b.s().Lights.Items[1].X1, 3);
  EXPECT_EQ(b.s().SelKind, 0);
  b.Delete();  // nothing selected: nothing happens
  EXPECT_EQ(b.s().Lights.Count, 2);
}

TEST(Clipboard, CopyDeletePasteBringsTheInstrumentBackAsTheLast) {
  ClipBench b;
  b.AddLight(10, 10, 20, 10).Text = "first";
  b.AddLight(50, 50, 60, 50).Text = "second";
  b.Select(scene::tlLight, 0);
  b.Copy();
  b.Delete();
  b.Move(100, 100);
  b.Paste();
  ASSERT_EQ(b.s().Lights.Count, 2);
  EXPECT_EQ(b.s().Lights.Items[1].Text, "first");
  EXPECT_EQ(b.s().Lights.Items[1].X1, 100);
  EXPECT_EQ(b.s().Lights.Current, 1);
}

TEST(Clipboard, NothingToActOnDoesNothing) {
  ClipBench b;
  b.AddLight(10, 10, 20, 10);
  b.Copy();
  EXPECT_EQ(b.s().ClipKind, 0);
  b.Paste();
  EXPECT_EQ(b.s().Lights.Count, 1);
  EXPECT_TRUE(b.shell.messages.empty());
}

TEST(Clipboard, PasteOntoAFullListPastesNothingAndSaysSo) {
  ClipBench b;
  b.AddLight(10, 10, 20, 10);
  b.Select(scene::tlLight, 0);
  b.Copy();
  b.s().Lights.Count = scene::kMaxPerKind;
  b.s().Tool = scene::tlLine;
  b.Paste();
  EXPECT_EQ(b.s().Lights.Count, scene::kMaxPerKind);
  EXPECT_EQ(b.shell.messages, std::vector<std::string>{editor::kFullListMessage});
  EXPECT_EQ(b.s().Tool, scene::tlSelect);
  EXPECT_EQ(b.shell.arrowPresses, 1);
}

TEST(Clipboard, PasteAndDeleteEndAWaitingRun) {
  ClipBench b;
  b.AddLight(10, 10, 20, 10);
  b.Select(scene::tlLight, 0);
  b.Copy();
  b.wb.run.Running = true;
  b.Paste();
  EXPECT_TRUE(b.wb.run.EndRequested);
  b.wb.run.EndRequested = false;
  b.Delete();
  EXPECT_TRUE(b.wb.run.EndRequested);
}

TEST(Clipboard, MenuItemsAreEnabledByTheSelectionAndTheClipboard) {
  struct Case {
    int selKind, clipKind;
    bool copyDelete, paste;
  };
  const Case cases[] = {{0, 0, false, false}, {1, 0, true, false}, {0, 12, false, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.selKind << "," << c.clipKind);
    ClipBench b;
    b.s().SelKind = c.selKind;
    b.s().ClipKind = c.clipKind;
    editor::UpdateEditMenu(b.wb, b.shell);
    EXPECT_EQ(b.shell.menuEnabled[platform::MenuItem::EditCopy], c.copyDelete);
    EXPECT_EQ(b.shell.menuEnabled[platform::MenuItem::EditDelete], c.copyDelete);
    EXPECT_EQ(b.shell.menuEnabled[platform::MenuItem::EditPaste], c.paste);
    b.Press(5, 5, MouseButton::Right);
    EXPECT_EQ(b.shell.menuEnabled[platform::MenuItem::PopupCopy], c.copyDelete);
    EXPECT_EQ(b.shell.menuEnabled[platform::MenuItem::PopupDelete], c.copyDelete);
    EXPECT_EQ(b.shell.menuEnabled[platform::MenuItem::PopupPaste], c.paste);
    EXPECT_EQ(b.shell.menuEnabled.size(), 6u) << "no other item is touched";
  }
}

TEST(Clipboard, RightClickOnAnUnselectedInstrumentDeletesTheSelectedOne) {
  ClipBench b;
  b.AddLight(10, 10, 110, 10).Text = "selected";
  b.AddLight(10, 50, 110, 50).Text = "under the pointer";
  b.Select(scene::tlLight, 0);
  b.Press(60, 50, MouseButton::Right);
  b.Release(60, 50, MouseButton::Right);
  b.Delete();
  ASSERT_EQ(b.s().Lights.Count, 1);
  EXPECT_EQ(b.s().Lights.Items[0].Text, "under the pointer");
}

}  // namespace
}  // namespace editor_test
