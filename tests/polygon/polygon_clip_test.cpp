#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "field/raster_field.h"
#include "polygon/polygon_input.h"

namespace {

using Points = std::vector<std::pair<float, float>>;

// Clips a polygon (shifted coordinates) against the window of the clip
// rectangle, with buffers exactly as large as the clipper may fill.
int Clip(RasterField& field, const Points& polygon, Points& result) {
  const int n = static_cast<int>(polygon.size());
  int room = n;
  for (int pass = 0; pass < 4; ++pass) room = ClipPassBound(room);
  std::vector<float> inX(room), inY(room), outX(room), outY(room);
  for (int i = 0; i < n; ++i) {
    inX[i] = polygon[i].first;
    inY[i] = polygon[i].second;
  }
  const int count = field.ClipPolygon(n, inX.data(), inY.data(), outX.data(), outY.data());
  result.clear();
  for (int i = 0; i < count; ++i) result.emplace_back(outX[i], outY[i]);
  return count;
}

Points Sorted(Points points) {
  std::sort(points.begin(), points.end());
  return points;
}

TEST(ClipPolygonTest, ClipsAgainstTheShiftedRectangle) {
  struct Case {
    const char* name;
    Points polygon;
    int expectedCount;
    Points expected;  // in order
  };
  const Case cases[] = {
      // Cut at x = 105, the right edge of the window.
      {"triangle cut by one edge",
       {{100, 100}, {110, 100}, {100, 104}},
       4,
       {{105, 100}, {105, 102}, {100, 104}, {100, 100}}},
      // Every pass moves the first vertex to the end: four passes rotate
      // the polygon by four places.
      {"wholly inside",
       {{96, 96}, {104, 96}, {104, 104}, {100, 104.5f}, {96, 104}},
       5,
       {{96, 104}, {96, 96}, {104, 96}, {104, 104}, {100, 104.5f}}},
      // (95, 100) lies on the left edge line: written once, and no extra
      // crossing next to it.
      {"vertex on an edge line",
       {{95, 100}, {90, 102}, {100, 102}},
       3,
       {{95, 102}, {100, 102}, {95, 100}}},
      {"wholly beyond one edge", {{106, 90}, {120, 100}, {106, 110}}, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RasterField field;
    field.SetClipRect(-5, -5, 5, 5);
    field.SetClipWindow();
    Points result;
    EXPECT_EQ(Clip(field, c.polygon, result), c.expectedCount);
    EXPECT_EQ(result, c.expected);
  }
}

TEST(ClipPolygonTest, ASquareAroundTheWindowGivesItsCorners) {
  RasterField field;
  field.SetClipRect(5, -5, -5, 5);
  field.SetClipWindow();
  Points result;
  ASSERT_EQ(Clip(field, {{90, 90}, {110, 90}, {110, 110}, {90, 110}}, result), 4);
  EXPECT_EQ(Sorted(result), Sorted({{95, 95}, {95, 105}, {105, 105}, {105, 95}}));
}

TEST(ClipPolygonTest, AnswersMinusOneAndMinusTwo) {
  RasterField field;  // no window installed yet: no edges
  Points result;
  EXPECT_EQ(Clip(field, {{100, 100}, {101, 101}, {100, 102}}, result), -2);
  field.SetClipWindow();
  EXPECT_EQ(Clip(field, {{100, 100}, {101, 101}}, result), -1);
  EXPECT_EQ(Clip(field, {}, result), -1);
}

TEST(ClipPolygonEdgeTest, AlternatingSidesGiveHalfAsManyVerticesAgain) {
  // The worst case that sizes the closing's buffers: outside and inside
  // vertices alternate, and each change of side adds a crossing.
  RasterField field;
  field.SetClipRect(-5, -5, 5, 5);
  field.SetClipWindow();
  const float inX[] = {90, 100, 90, 100, 90, 100};
  const float inY[] = {90, 92, 94, 96, 98, 100};
  float outX[9];
  float outY[9];
  EXPECT_EQ(field.ClipPolygonEdge(0, 6, inX, inY, outX, outY), ClipPassBound(6));
  EXPECT_EQ(field.ClipPolygonEdge(0, 0, inX, inY, outX, outY), 0);
}

}  // namespace
