// The grid's spacing for every scale and the nearest grid point a snap goes to.
#include "geometry/snapping.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

scene::Scene SceneAt(int ox, int oy, int scale) {
  scene::Scene s;
  s.OriginX = ox, s.OriginY = oy, s.Scale = scale;
  return s;
}

TEST(Snapping, SpacingIsTenUnitsUnlessThatCrowdsTheLines) {
  struct Case {
    int scale;
    double pixels;
  };
  const Case cases[] = {
      {1, 10}, {2, 5}, {-2, 5}, {3, 50.0 / 3}, {10, 5}, {100, 12.5}, {0, 0},
  };
  for (const Case& c : cases) {
    EXPECT_DOUBLE_EQ(geometry::GridSpacing(SceneAt(0, 0, c.scale)), c.pixels) << c.scale;
  }
  const double far = geometry::GridSpacing(SceneAt(0, 0, std::numeric_limits<int32_t>::min()));
  EXPECT_GE(far, geometry::kMinGridPixels);
  EXPECT_LT(far, geometry::kMinGridPixels * geometry::kMajorEvery);
}

TEST(Snapping, SnapGoesToTheNearestLinePixel) {
  struct Case {
    int64_t origin;
    double spacing;
    int v, snapped;
  };
  const Case cases[] = {
      {0, 10, 4, 0},         {0, 10, 5, 10},      {0, 10, 6, 10},          {0, 10, -4, 0},
      {0, 10, -6, -10},      {403, 10, 399, 403}, {403, 10, 409, 413},     {0, 50.0 / 3, 20, 16},
      {0, 50.0 / 3, 30, 33}, {7, 0, 12, 12},      {-2000000000, 10, 4, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(geometry::SnapCoordinate(c.origin, c.spacing, c.v), c.snapped)
        << c.origin << " " << c.spacing << " " << c.v;
  }
  EXPECT_EQ(geometry::SnapToGrid(SceneAt(400, 300, 1), 123, 287), (geometry::GridPoint{120, 290}));
  EXPECT_EQ(geometry::SnapToGrid(SceneAt(400, 300, 0), 123, 287), (geometry::GridPoint{123, 287}))
      << "no grid, no snap";
}

}  // namespace
