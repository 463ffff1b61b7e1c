// Long remarks: only the part of the text that can fall inside the surface is
// handed to the canvas, cut where a character starts; short texts and texts
// in right-to-left script go whole.
#include "render/visible_text.h"

#include <gtest/gtest.h>

#include <string>

#include "recording_canvas.h"
#include "render/redraw.h"

namespace {

using testing_support::CanvasCall;
using testing_support::RecordingCanvas;

constexpr int kFontSize = 10;  ///< the recording canvas's characters are this wide
constexpr size_t kHugeBytes = 8 * 1024 * 1024;

std::string Repeated(const std::string& piece, size_t bytes) {
  std::string out;
  while (out.size() < bytes) out += piece;
  return out;
}

/// The text the canvas is given for a scene holding one remark at x.
std::string DrawnText(float x, const std::string& text) {
  scene::Scene s;
  s.Scale = 1;
  s.Remarks.Items[s.Remarks.Count++] = {text, x,   500, x + 50,    520,
                                        255,  255, 255, kFontSize, "Sans"};
  RecordingCanvas canvas;
  render::ReDraw(s, canvas);
  for (const CanvasCall& c : canvas.Only(CanvasCall::TextOut)) {
    if (c.font.Name == "Sans") return c.text;
  }
  ADD_FAILURE() << "the remark was not drawn";
  return {};
}

// A huge remark was shaped and laid out whole on every repaint (seconds and
// gigabytes for 60 MB, of which a few hundred characters can show).
TEST(VisibleText, AHugeRemarkIsHandedOnOnlyAsFarAsItCanShow) {
  struct Case {
    const char* what;
    float x;
    std::string piece;
  };
  const Case cases[] = {
      {"ASCII at the left edge", 0, "Every kind of instrument "},
      {"ASCII half off the left edge", -700, "Every kind of instrument "},
      {"two-byte letters", 100, "\xc3\xa4\xc3\xb6 "},     // "äö "
      {"four-byte letters", 300, "\xf0\x9f\x94\xa6 ab"},  // a torch emoji
  };
  for (const Case& c : cases) {
    const std::string text = Repeated(c.piece, kHugeBytes);
    const std::string drawn = DrawnText(c.x, text);
    EXPECT_LE(drawn.size(), 2 * render::kMeasuredTextBytes) << c.what;
    EXPECT_EQ(text.compare(0, drawn.size(), drawn), 0) << c.what << ": a prefix of the text";
    // What is cut off lies more than a surface width past the right edge.
    EXPECT_GE(static_cast<int64_t>(drawn.size()) * kFontSize + static_cast<int64_t>(c.x), 1600)
        << c.what;
    ASSERT_LT(drawn.size(), text.size()) << c.what;
    EXPECT_NE(static_cast<unsigned char>(text[drawn.size()]) & 0xC0, 0x80)
        << c.what << ": cut where a character starts";
  }
}

TEST(VisibleText, ShortRightToLeftAndFarOffTextsAreNotCut) {
  const std::string ordinary = "Every kind of instrument";
  EXPECT_EQ(DrawnText(0, ordinary), ordinary);
  const std::string justShort = Repeated("x", render::kMeasuredTextBytes);
  EXPECT_EQ(DrawnText(0, justShort), justShort);
  // A right-to-left run is laid out from its end: a cut would change what shows.
  const std::string hebrew = "abc " + Repeated("\xd7\xa9\xd7\x9c ", kHugeBytes / 4);  // "של "
  EXPECT_EQ(DrawnText(0, hebrew).size(), hebrew.size());
  // Starting further right than a surface width past the edge, nothing can show.
  EXPECT_EQ(DrawnText(1601, Repeated("x", kHugeBytes)), "");
}

TEST(VisibleText, RightToLeftIsFoundInEveryScriptAndControl) {
  for (const char* rtl : {"\xd7\x90", "\xd8\xa7", "\xe2\x80\x8f", "\xe2\x80\xae", "\xef\xad\x90",
                          "\xf0\x90\xa4\x80"}) {
    EXPECT_TRUE(render::HasRightToLeft(std::string("abc ") + rtl + " def")) << rtl;
  }
  for (const char* ltr : {"plain", "\xc3\xa4\xc3\xb6", "\xe4\xb8\xad\xe6\x96\x87",
                          "\xf0\x9f\x94\xa6", "\xd7", "\xff\xfe"}) {
    EXPECT_FALSE(render::HasRightToLeft(ltr)) << ltr;
  }
}

}  // namespace
