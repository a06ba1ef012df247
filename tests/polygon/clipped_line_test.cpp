#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "field/raster_field.h"
#include "field_recording.h"

namespace {

constexpr ColorRef kRed = 0x0000FF;

TEST(SetClipRectTest, NormalisesCornersGivenInAnyOrder) {
  struct Case {
    int x0, y0, x1, y1;
    int left, top, right, bottom;
  };
  const Case cases[] = {
      {3, -2, -4, 5, -4, 5, 3, -2}, {-4, 5, 3, -2, -4, 5, 3, -2}, {3, 5, -4, -2, -4, 5, 3, -2},
      {-4, -2, 3, 5, -4, 5, 3, -2}, {7, 7, 7, 7, 7, 7, 7, 7},  // press and release on one cell
  };
  for (const Case& c : cases) {
    RasterField field;
    field.SetClipRect(c.x0, c.y0, c.x1, c.y1);
    EXPECT_EQ(field.clipLeft, c.left);
    EXPECT_EQ(field.clipTop, c.top);
    EXPECT_EQ(field.clipRight, c.right);
    EXPECT_EQ(field.clipBottom, c.bottom);
  }
}

struct ClippedLineCase {
  const char* name;
  bool setRect;  // false: no clip rectangle, all four members 0
  int rectX0, rectY0, rectX1, rectY1;
  int x0, y0, x1, y1;
  std::vector<ObservedWrite> expected;  // every write, in order
};

std::vector<ObservedWrite> Cells(std::initializer_list<Cell> cells) {
  std::vector<ObservedWrite> out;
  for (const Cell& c : cells) out.push_back({c.x, c.y, kRed});
  return out;
}

TEST(DrawClippedLineTest, PaintsThePieceInsideAsBresenhamFromTheMovedEnd) {
  const ClippedLineCase cases[] = {
      {"both inside", true, -10, -10, 10, 10, -3, 2, 7, -4, BresenhamWrites(-3, 2, 7, -4, kRed)},
      {"both beyond the left edge", true, -5, -5, 5, 5, -9, -20, -6, 20, {}},
      {"zero length inside", true, -5, -5, 5, 5, 2, 3, 2, 3, Cells({{2, 3}})},
      {"zero length outside", true, -5, -5, 5, 5, 6, 3, 6, 3, {}},
      // The second end moves to (4, 2) and the line runs back to (0, 0):
      // Bresenham from (0, 0) would paint (1, 1) and (3, 2) instead.
      {"exchange reverses the direction", true, -10, -10, 4, 10, 0, 0, 6, 3,
       Cells({{4, 2}, {3, 1}, {2, 1}, {1, 0}, {0, 0}})},
      // m = 14/20 in single precision is 0.699999988, so 0 + 10 m truncates
      // to 6, not 7.
      {"single-precision slope", true, 0, -20, 20, 20, -10, 0, 10, 14,
       BresenhamWrites(0, 6, 10, 14, kRed)},
      {"vertical", true, -5, -5, 5, 5, 3, 4, 3, -9, BresenhamWrites(3, -5, 3, 4, kRed)},
      {"horizontal", true, -5, -5, 5, 5, -9, 2, 8, 2, BresenhamWrites(5, 2, -5, 2, kRed)},
      {"no rectangle clips to the centre cell", false, 0, 0, 0, 0, -5, -5, 5, 5, Cells({{0, 0}})},
      {"no rectangle, missing the centre cell", false, 0, 0, 0, 0, -5, -4, 5, 6, {}},
      // After the exchange the moved end visits (-1, 0), (3, 1), (1, 0),
      // (5, 1), (1, 0): five moves and nothing is painted.
      {"five-pass bound", true, -1, 1, 1, 3, 0, 1, -4, 0, {}},
      // Differences of 2^32 - 1 need 64 bits.
      {"ends at the int limits", true, -5, -5, 5, 5, INT_MIN, INT_MIN, INT_MAX, INT_MAX,
       BresenhamWrites(5, 5, -5, -5, kRed)},
      // m rounds up to 2^32, so the moved y lands past INT_MAX: it
      // saturates instead of overflowing.
      {"moved coordinate beyond the int range", true, 1, 0, 5, INT_MAX, 0, INT_MIN, 1, INT_MAX,
       Cells({{1, INT_MAX}})},
  };
  for (const ClippedLineCase& c : cases) {
    SCOPED_TRACE(c.name);
    RasterField field;
    if (c.setRect) field.SetClipRect(c.rectX0, c.rectY0, c.rectX1, c.rectY1);
    RecordingObserver recording(field);
    field.DrawClippedLine(c.x0, c.y0, c.x1, c.y1, kRed);
    EXPECT_EQ(recording.writes, c.expected);
  }
}

}  // namespace
