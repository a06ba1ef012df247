/*
 * Runs FloodFill4 on small and large fields and judges it by two kinds of evidence. A
 * RecordingObserver attached to the field gives the writes in order, while GetCell and Picture
 * show the cells left behind. The observer is attached after the setup writes, so its list holds
 * the fill's own writes alone. Passing kNoCell as target makes the fill take the colour found at
 * the seed.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "field/raster_field.h"
#include "field_recording.h"

namespace {

constexpr ColorRef kRed = 0x0000FF;
constexpr ColorRef kBlack = 0x000000;

// Vector equality compares position by position, so a list built here pins the order and colour of
// the writes, not just the set of cells.
std::vector<ObservedWrite> Red(std::initializer_list<std::pair<int, int>> cells) {
  std::vector<ObservedWrite> out;
  for (const auto& [x, y] : cells) out.push_back({x, y, kRed});
  return out;
}

TEST(FloodFill4Test, PaintsInTheOrderOfTheRecursion) {
  // Right, left, up, then down as a loop of the same invocation.
  RasterField field;
  ASSERT_TRUE(field.Resize(5));
  RecordingObserver recording(field);
  field.FloodFill4(0, 0, kRed, kNoCell);
  // At (2, 0) right is outside and left is painted, so up gives (2, 1). There left is tried before
  // up, so the fill runs to (-2, 1) before entering row y = 2.
  EXPECT_EQ(recording.writes,
            Red({{0, 0},  {1, 0},  {2, 0},  {2, 1},  {1, 1},   {0, 1},   {-1, 1},  {-2, 1}, {-2, 2},
                 {-1, 2}, {0, 2},  {1, 2},  {2, 2},  {-2, 0},  {-1, 0},  {-1, -1}, {0, -1}, {1, -1},
                 {2, -1}, {2, -2}, {1, -2}, {0, -2}, {-1, -2}, {-2, -2}, {-2, -1}}));
}

TEST(FloodFill4Test, StopsAtTheRegionBorder) {
  {
    // Even size: the border is uneven, x -2..1, y -1..2.
    RasterField field;
    ASSERT_TRUE(field.Resize(4));
    RecordingObserver recording(field);
    field.FloodFill4(0, 0, kRed, kNoCell);
    EXPECT_EQ(recording.writes.size(), 16u);
    EXPECT_EQ(Picture(field, -2, 2, 1, -1), Rows({"####", "####", "####", "####"}));
  }
  {
    // An outline touching only at corners still holds the fill.
    RasterField field;
    ASSERT_TRUE(field.Resize(11));
    for (int x = -5; x <= 5; ++x) {
      for (int y = -5; y <= 5; ++y) {
        // (3, 0) and (4, 1) touch only diagonally, at distances 3 and 5, so a fill that took
        // diagonal steps would leak past this outline.
        if (std::abs(x) + std::abs(y) == 4) field.SetCell(x, y, kBlack);
      }
    }
    field.FloodFill4(0, 0, kRed, kNoCell);
    for (int x = -5; x <= 5; ++x) {
      for (int y = -5; y <= 5; ++y) {
        const int d = std::abs(x) + std::abs(y);
        const ColorRef expected = d < 4 ? kRed : (d == 4 ? kBlack : kEmptyCell);
        EXPECT_EQ(field.GetCell(x, y), expected) << x << ", " << y;
      }
    }
  }
  {
    // A cell already holding the new colour ends the region too.
    RasterField field;
    ASSERT_TRUE(field.Resize(5));
    for (int y = -2; y <= 2; ++y) field.SetCell(0, y, kRed);
    // The red column x = 0 cuts the field in two: columns -2 and -1 are filled, 1 and 2 stay
    // empty.
    field.FloodFill4(-1, 0, kRed, kEmptyCell);
    EXPECT_EQ(Picture(field, -2, 2, 2, -2, {{kRed, 'r'}}),
              Rows({"rrr..", "rrr..", "rrr..", "rrr..", "rrr.."}));
  }
}

TEST(FloodFill4Test, LeavesTheFieldAloneWhenNothingMatches) {
  struct Case {
    const char* name;
    int x, y;
    ColorRef newColor, target;
  };
  const Case cases[] = {
      {"seed outside the grid", 31, 0, kRed, kNoCell},
      {"seed outside, explicit target", 0, -31, kRed, kEmptyCell},
      {"seed already has the new colour", 3, 3, kBlack, kNoCell},
      {"seed differs from the given target", 0, 0, kRed, kBlack},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RasterField field;
    // Written before the recorder exists, so it adds nothing to the writes expected to be empty.
    field.SetCell(3, 3, kBlack);
    RecordingObserver recording(field);
    field.FloodFill4(c.x, c.y, c.newColor, c.target);
    EXPECT_TRUE(recording.writes.empty());
  }
}

TEST(FloodFill4Test, FillsAThousandSquareFieldWithoutDeepRecursion) {
  // Half a million invocations nest at the deepest point of this fill.
  RasterField field;
  ASSERT_TRUE(field.Resize(1000));
  field.FloodFill4(0, 0, kRed, kNoCell);
  for (int x = -500; x < 500; ++x) {
    for (int y = -499; y <= 500; ++y) ASSERT_EQ(field.GetCell(x, y), kRed) << x << ", " << y;
  }
  // From a corner, watched: every cell is written exactly once.
  RasterField watched;
  ASSERT_TRUE(watched.Resize(1000));
  RecordingObserver recorder(watched);
  watched.FloodFill4(499, -499, kRed, kNoCell);
  // A painted cell no longer matches the target, so a full fill makes 1,000,000 writes; a repeated
  // write would raise the count.
  EXPECT_EQ(recorder.writes.size(), 1000u * 1000u);
  EXPECT_EQ(watched.GetCell(-500, 500), kRed);
}

}  // namespace
