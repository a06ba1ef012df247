#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cmath>
#include <limits>
#include <vector>

#include "field/raster_field.h"
#include "field_recording.h"

namespace {

constexpr ColorRef kBlue = 0xFF0000;

struct Vertex {
  float x;
  float y;
};

// ScanFillPolygon reads vertex i at index i, from 1.
void Fill(RasterField& field, const std::vector<Vertex>& polygon, ColorRef color = kBlue) {
  std::vector<float> xs(polygon.size() + 1);
  std::vector<float> ys(polygon.size() + 1);
  for (std::size_t i = 0; i < polygon.size(); ++i) {
    xs[i + 1] = polygon[i].x;
    ys[i + 1] = polygon[i].y;
  }
  field.ScanFillPolygon(xs.data(), ys.data(), color, static_cast<int>(polygon.size()));
}

struct PictureCase {
  const char* name;
  std::vector<Vertex> polygon;
  int left, top, right, bottom;  // the window pictured
  std::string expected;
};

TEST(ScanFillPolygonTest, PaintsTheInsideRowByRow) {
  const std::string rectangle = Rows({
      ".......",
      ".#####.",
      ".#####.",
      ".#####.",
      ".#####.",
      ".......",
  });
  const PictureCase cases[] = {
      {"rectangle", {{0, 0}, {4, 0}, {4, 3}, {0, 3}}, -1, 4, 5, -1, rectangle},
      {"rectangle clockwise", {{0, 0}, {0, 3}, {4, 3}, {4, 0}}, -1, 4, 5, -1, rectangle},
      {"rectangle from another corner", {{4, 3}, {0, 3}, {0, 0}, {4, 0}}, -1, 4, 5, -1, rectangle},
      // A local minimum gives two crossings on its own row.
      {"triangle",
       {{0, 0}, {6, 4}, {-6, 4}},
       -6,
       4,
       6,
       0,
       Rows({
           "#############",
           "..#########..",
           "...#######...",
           ".....###.....",
           "......#......",
       })},
      // The boundary passes through (4, 2): one crossing there, not two.
      {"boundary passes through a vertex",
       {{0, 0}, {4, 2}, {0, 4}},
       -1,
       4,
       5,
       0,
       Rows({
           ".#.....",
           ".###...",
           ".#####.",
           ".###...",
           ".#.....",
       })},
      // Truncation toward zero: x = -2.5 gives the crossing -2.
      {"negative coordinates",
       {{-2.5f, 0}, {3, 0}, {3, 2}, {-2.5f, 2}},
       -4,
       2,
       4,
       0,
       Rows({
           "..######.",
           "..######.",
           "..######.",
       })},
      {"single vertex", {{2.7f, -1.5f}}, 0, 0, 3, -2, Rows({"....", "..#.", "...."})},
      {"two vertices on different rows",
       {{0, 0}, {3, 3}},
       -1,
       3,
       4,
       0,
       Rows({
           "....#.",  // the highest row: both edges end there
           "...#..",
           "..#...",
           ".#....",
       })},
      {"two vertices on one row", {{-2, 1}, {2, 1}}, -3, 1, 3, 1, Rows({".#####."})},
      // Edges ending in the lowest row leave the crossing list after it:
      // row 1 runs from -7 to 0, not from -16 to -7.
      {"edge within the lowest row",
       {{0, 0.2f}, {-10, 0.8f}, {0, 5}},
       -17,
       2,
       1,
       0,
       Rows({
           "............######.",
           "..........########.",
           ".................#.",
       })},
  };
  for (const PictureCase& c : cases) {
    SCOPED_TRACE(c.name);
    RasterField field;
    field.SetSpanPause(std::chrono::milliseconds(0));
    Fill(field, c.polygon);
    EXPECT_EQ(Picture(field, c.left, c.top, c.right, c.bottom), c.expected);
  }
}

TEST(ScanFillPolygonTest, WritesTheHorizontalEdgeThenTheCrossingsRowByRow) {
  RasterField field;
  field.SetSpanPause(std::chrono::milliseconds(0));
  RecordingObserver recording(field);
  Fill(field, {{0, 0}, {2, 0}, {2, 2}, {0, 2}});
  // Row 0 comes from the bottom edge alone; row 2 from the top edge's span
  // and again from the two side edges that end there.
  std::vector<ObservedWrite> expected;
  for (const auto& [y, x] : std::vector<std::pair<int, int>>{{0, 0},
                                                             {0, 1},
                                                             {0, 2},
                                                             {1, 0},
                                                             {1, 1},
                                                             {1, 2},
                                                             {2, 0},
                                                             {2, 1},
                                                             {2, 2},
                                                             {2, 0},
                                                             {2, 1},
                                                             {2, 2}}) {
    expected.push_back({x, y, kBlue});
  }
  EXPECT_EQ(recording.writes, expected);
}

TEST(ScanFillPolygonTest, RefusesCountsOutsideTheTables) {
  // A convex 255-gon fills; one vertex more would overrun the tables.
  std::vector<Vertex> polygon;
  for (int i = 0; i < 256; ++i) {
    const double angle = 2 * 3.14159265358979 * i / 256;
    polygon.push_back(
        {static_cast<float>(20 * std::cos(angle)), static_cast<float>(20 * std::sin(angle))});
  }
  RasterField refused;
  refused.SetSpanPause(std::chrono::milliseconds(0));
  Fill(refused, polygon);
  EXPECT_EQ(refused.GetCell(0, 0), kEmptyCell);

  polygon.pop_back();
  RasterField filled;
  filled.SetSpanPause(std::chrono::milliseconds(0));
  Fill(filled, polygon);
  EXPECT_EQ(filled.GetCell(0, 0), kBlue);

  RasterField empty;
  RecordingObserver recording(empty);
  Fill(empty, {});
  float xs[2] = {0, 1};
  empty.ScanFillPolygon(xs, xs, kBlue, -3);
  EXPECT_TRUE(recording.writes.empty());
}

TEST(ScanFillPolygonTest, WithoutObserverPaintsTheSameCellsOfAPolygonBeyondTheField) {
  // Without an observer spans are cut to the grid; the picture must not change.
  const std::vector<Vertex> polygon = {{-40, -3}, {50, -90}, {47, 70}, {-3.5f, 12.25f}};
  RasterField quiet;
  quiet.SetSpanPause(std::chrono::milliseconds(0));
  Fill(quiet, polygon);
  RasterField watched;
  watched.SetSpanPause(std::chrono::milliseconds(0));
  RecordingObserver recording(watched);
  Fill(watched, polygon);
  EXPECT_EQ(Picture(quiet, -30, 30, 30, -30), Picture(watched, -30, 30, 30, -30));
  const auto outside = std::count_if(recording.writes.begin(), recording.writes.end(),
                                     [](const ObservedWrite& w) { return w.x > 30 || w.y < -30; });
  EXPECT_GT(outside, 0);  // the observer still hears of every write
}

TEST(ScanFillPolygonTest, RowsReachTheIntLimits) {
  // Rows 2^31 - 128 .. INT_MAX: the row loop must end at INT_MAX without
  // stepping past it. A vertex beyond the int range saturates.
  RasterField field;
  field.SetSpanPause(std::chrono::milliseconds(0));
  RecordingObserver recording(field);
  Fill(field, {{0, 2147483520.0f}, {10, 2147483520.0f}, {0, 4e9f}});
  ASSERT_FALSE(recording.writes.empty());
  int top = INT_MIN;
  for (const ObservedWrite& w : recording.writes) top = std::max(top, w.y);
  EXPECT_EQ(top, INT_MAX);
  EXPECT_EQ(recording.writes.front().y, 2147483520);
}

TEST(ScanFillPolygonTest, NonFiniteAndFarVerticesEndAndPaintOnlyWhatLiesInTheField) {
  constexpr float kInf = std::numeric_limits<float>::infinity();
  constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
  {
    // Rows from INT_MIN up: the edges from the far vertex stand still in
    // x once they have drifted to 0, so the empty rows below the field pass
    // quickly; inside the field each row gets the crossing x = 0.
    RasterField field;
    field.SetSpanPause(std::chrono::milliseconds(0));
    Fill(field, {{0, -1e30f}, {4, 2}, {-4, 2}});
    const std::string expected = Rows({".........", "#########", "....#....", "....#...."});
    EXPECT_EQ(Picture(field, -4, 3, 4, 0), expected);
    EXPECT_EQ(field.GetCell(0, -30), kBlue);
    EXPECT_EQ(field.GetCell(1, -30), kEmptyCell);
  }
  {
    // Up to INT_MAX: nothing above the field is walked.
    RasterField field;
    field.SetSpanPause(std::chrono::milliseconds(0));
    Fill(field, {{0, 0}, {4, 0}, {0, kInf}});
    EXPECT_EQ(Picture(field, -1, 30, 5, 29), Rows({".#####.", ".#####."}));
    EXPECT_EQ(field.GetCell(4, 0), kBlue);
  }
  {
    // A NaN difference enters no edge, so this polygon has none and the
    // fill ends at once.
    RasterField field;
    RecordingObserver recording(field);
    Fill(field, {{kNaN, kNaN}, {-kInf, 3}, {kInf, 3}, {kNaN, 5}});
    EXPECT_TRUE(recording.writes.empty());
  }
  {
    // NaN vertices break the outline: the one slanted edge gives a single
    // crossing (ignored) on rows 0 and 1, then no edge is active, and the
    // fill goes on to the horizontal edge of row 4.
    RasterField field;
    field.SetSpanPause(std::chrono::milliseconds(0));
    Fill(field, {{0, 0}, {2, 1}, {kNaN, kNaN}, {0, 4}, {3, 4}, {kNaN, kNaN}});
    EXPECT_EQ(Picture(field, -1, 4, 4, 0),
              Rows({".####.", "......", "......", "......", "......"}));
  }
  {
    // Infinite x saturate: the horizontal edge covers the whole row; its
    // side edges turn NaN on the next row, which truncates to 0.
    RasterField field;
    field.SetSpanPause(std::chrono::milliseconds(0));
    Fill(field, {{-kInf, 3}, {kInf, 3}, {0, 5}});
    EXPECT_EQ(field.GetCell(-30, 3), kBlue);
    EXPECT_EQ(field.GetCell(30, 3), kBlue);
    EXPECT_EQ(Picture(field, -2, 5, 2, 4), Rows({"..#..", "..#.."}));
  }
}

TEST(ScanFillPolygonTest, PausesBeforeEachSpanOfTheCrossingList) {
  // One span from the crossing list (row 1); the horizontal edges have no pause.
  RasterField field;
  field.SetSpanPause(std::chrono::milliseconds(10));
  const auto start = std::chrono::steady_clock::now();
  Fill(field, {{0, 0}, {4, 0}, {4, 1}, {0, 1}});
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(10));
  EXPECT_EQ(field.GetCell(4, 1), kBlue);
}

TEST(ScanFillPolygonTest, PausesForSpansOnRowsOutsideTheGridToo) {
  // On a 5 x 5 field, rows -9 .. 10 of this rectangle each have one span
  // from the crossing list, though only rows -2 .. 2 can be seen.
  RasterField field;
  ASSERT_TRUE(field.Resize(5));
  field.SetSpanPause(std::chrono::milliseconds(2));
  const auto start = std::chrono::steady_clock::now();
  Fill(field, {{0, -10}, {1, -10}, {1, 10}, {0, 10}});
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(2 * 20));
  EXPECT_EQ(Picture(field, -2, 2, 2, -2), Rows({"..##.", "..##.", "..##.", "..##.", "..##."}));
}

}  // namespace
