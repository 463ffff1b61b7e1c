// The mapping between the scroll box's viewport, the surface widget and whole
// surface pixels over zooms and scroll offsets, the zoom steps, and the zoom
// that fits a viewport.
#include "app/view_mapping.h"

#include <gtest/gtest.h>

namespace {

using app::ScrollOffsets;
using app::SurfacePixel;
using app::ViewMapping;
using app::Zoom;

// The zoom that fits a 1920 by 1080 window's scroll box (966 pixels high).
constexpr Zoom kFitHd{966, 600};

struct PointCase {
  Zoom zoom;
  ScrollOffsets scroll;
  double x, y;  ///< viewport point
  SurfacePixel expected;
};

TEST(ViewMapping, ViewportAndWidgetPointsToWholeSurfacePixels) {
  const PointCase cases[] = {
      {{1, 1}, {0, 0}, 0, 0, {0, 0}},
      {{1, 1}, {0, 0}, 799.9, 599.9, {799, 599}},
      {{1, 1}, {0, 0}, -0.5, -3.7, {0, -3}},  // toward zero, as the editor truncates
      {{2, 1}, {0, 0}, 301, 201, {150, 100}},
      {{2, 1}, {200, 100}, 101, 51, {150, 75}},
      {{1, 3}, {0, 0}, 299, 100, {897, 300}},  // a third, exactly
      {{1, 3}, {0, 0}, 1, 1, {3, 3}},
      {{2, 3}, {0, 0}, 2, 3, {3, 4}},
      {{3, 2}, {30, 0}, -33, 0, {-2, 0}},  // dragged off the left edge
      {{8, 1}, {4000, 3000}, 7, 15, {500, 376}},
      {{1, 4}, {0, 0}, 199.75, 149.75, {799, 599}},
      {kFitHd, {-233, 0}, 233, 0, {0, 0}},  // a centred surface: the margin
      {kFitHd, {-233, 0}, 233 + 965, 965, {599, 599}},
      {kFitHd, {-233, 0}, 232, 0, {0, 0}},  // the margin's last pixel truncates to 0
  };
  for (const PointCase& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << c.zoom.numerator << "/" << c.zoom.denominator << " scroll " << c.scroll.x << ","
                 << c.scroll.y << " at " << c.x << "," << c.y);
    const ViewMapping m(c.zoom, 1, c.scroll);
    EXPECT_EQ(m.ViewportToSurface(c.x, c.y), c.expected);
    EXPECT_EQ(m.WidgetToSurface(c.x + c.scroll.x, c.y + c.scroll.y), c.expected);
  }
}

TEST(ViewMapping, EveryWidgetPixelOnAWholeSurfacePixelEdgeMapsToThatPixel) {
  // Catches a zoom held as a rounded factor: 0.333... makes 3 * 299 come out
  // as 896.9999 and the pointer one pixel off.
  for (const Zoom z : app::kZoomSteps) {
    const ViewMapping m(z);
    for (int s = 0; s < 800; ++s) {
      const int64_t num = int64_t{s} * z.numerator;
      if (num % z.denominator != 0) continue;
      const double w = static_cast<double>(num / z.denominator);
      ASSERT_EQ(m.WidgetToSurface(w, w).x, s) << z.numerator << "/" << z.denominator;
    }
  }
}

struct ScrollCase {
  Zoom from;
  ScrollOffsets scroll;
  double x, y;  ///< the anchor in the viewport
  Zoom to;
  ScrollOffsets expected;
};

TEST(ViewMapping, ZoomingKeepsTheSurfacePointUnderTheAnchor) {
  const ScrollCase cases[] = {
      {{1, 1}, {0, 0}, 100, 50, {2, 1}, {100, 50}},
      {{2, 1}, {100, 50}, 100, 50, {1, 1}, {0, 0}},
      {{1, 1}, {0, 0}, 400, 300, {5, 4}, {100, 75}},
      {{1, 1}, {37, 12}, 0, 0, {3, 1}, {111, 36}},
      {kFitHd, {-233, 0}, 633, 483, {2, 1}, {-136, 117}},  // from a centred fit
  };
  for (const ScrollCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.from.numerator << "/" << c.from.denominator << " to "
                                    << c.to.numerator << "/" << c.to.denominator);
    EXPECT_EQ(ViewMapping(c.from, 1, c.scroll).ScrollKeeping(c.x, c.y, c.to), c.expected);
  }
}

TEST(ViewMapping, WidgetLengthShowsEverySurfacePixel) {
  EXPECT_EQ(ViewMapping({1, 1}).WidgetLength(800), 800);
  EXPECT_EQ(ViewMapping({2, 1}).WidgetLength(800), 1600);
  EXPECT_EQ(ViewMapping({1, 3}).WidgetLength(800), 267);
  EXPECT_EQ(ViewMapping(kFitHd).WidgetLength(600), 966);
  EXPECT_EQ(ViewMapping(kFitHd).WidgetLength(800), 1288);
}

TEST(ViewMapping, DeviceScaleAndOneToOne) {
  EXPECT_TRUE(ViewMapping({1, 1}, 1).OneToOne());
  EXPECT_FALSE(ViewMapping({1, 1}, 2).OneToOne());
  EXPECT_TRUE(ViewMapping({1, 2}, 2).OneToOne());
  EXPECT_FALSE(ViewMapping({3, 2}, 1).OneToOne());
  EXPECT_DOUBLE_EQ(ViewMapping({3, 2}, 1.5).DeviceScale(), 2.25);
}

TEST(ZoomSteps, InOutPercentAndFit) {
  struct StepCase {
    Zoom zoom, in, out;
    int percent;
  };
  const StepCase steps[] = {
      {{1, 1}, {5, 4}, {3, 4}, 100}, {{1, 3}, {1, 2}, {1, 4}, 33},  {{2, 3}, {3, 4}, {1, 2}, 67},
      {kFitHd, {2, 1}, {3, 2}, 161}, {{1, 4}, {1, 3}, {1, 4}, 25},  {{8, 1}, {8, 1}, {6, 1}, 800},
      {{1, 5}, {1, 4}, {1, 5}, 20},  {{9, 1}, {9, 1}, {8, 1}, 900},
  };
  for (const StepCase& c : steps) {
    SCOPED_TRACE(c.percent);
    EXPECT_EQ(app::ZoomStepIn(c.zoom), c.in);
    EXPECT_EQ(app::ZoomStepOut(c.zoom), c.out);
    EXPECT_EQ(c.zoom.Percent(), c.percent);
  }
  EXPECT_EQ(app::kZoomSteps.front().Percent(), 25);
  EXPECT_EQ(app::kZoomSteps.back().Percent(), 800);
  for (size_t i = 1; i < app::kZoomSteps.size(); ++i) {
    EXPECT_LT(app::kZoomSteps[i - 1], app::kZoomSteps[i]);
  }

  EXPECT_EQ(app::ZoomStepForPercent(33), (Zoom{1, 3}));
  EXPECT_EQ(app::ZoomStepForPercent(160), (Zoom{3, 2}));
  EXPECT_EQ(app::ZoomStepForPercent(100000), (Zoom{8, 1}));
  EXPECT_EQ(app::ZoomStepForPercent(-5), (Zoom{1, 4}));

  EXPECT_EQ(app::FitZoom(1905, 966, 800, 600), kFitHd);       // the height decides
  EXPECT_EQ(app::FitZoom(400, 600, 800, 600), (Zoom{1, 2}));  // the width decides
  EXPECT_EQ(app::FitZoom(100, 50, 800, 600), (Zoom{1, 4}));
  EXPECT_EQ(app::FitZoom(100000, 90000, 800, 600), (Zoom{8, 1}));
  EXPECT_EQ(app::FitZoom(0, 600, 800, 600), (Zoom{1, 4}));
  EXPECT_EQ(app::FitZoom(-7, -7, 800, 600), (Zoom{1, 4}));
}

}  // namespace
