/*
 * Checks the three masks of a 3 x 3 averaging filter on small fields with worked colours. A test
 * paints a few cells, applies the filter, then reads colours with GetCell or the shape with
 * Picture. The expected values rest on three rules: empty neighbours count as white, channel
 * averages drop their fraction, and a cell without all eight neighbours becomes empty.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "field/raster_field.h"
#include "field_recording.h"

namespace {

constexpr ColorRef kRed = 0x0000FF;
constexpr ColorRef kBlack = 0x000000;

TEST(ApplyFilterTest, EmptyFieldStaysEmpty) {
  for (int mask = 0; mask < 3; ++mask) {
    RasterField field;
    field.ApplyFilter(mask);
    EXPECT_EQ(Picture(field, -30, 30, 30, -30).find_first_not_of(".\n"), std::string::npos);
  }
}

// The values fit weights of 1 over 9 for mask 0, a centre of 2 over 10 for mask 1, and 4, 2, 1 for
// centre, edge and corner over 16 for mask 2. Beside the red cell under mask 2, green is 255 x 14
// / 16 = 223, or 0xDF.
TEST(ApplyFilterTest, AveragesEachChannelWithTheMask) {
  struct Case {
    int mask;
    ColorRef centre, edge, corner;
  };
  // One red cell: the white around it enters the sums as 255 per channel.
  const Case cases[] = {
      {0, 0xE2E2FF, 0xE2E2FF, 0xE2E2FF},
      {1, 0xCCCCFF, 0xE5E5FF, 0xE5E5FF},
      {2, 0xBFBFFF, 0xDFDFFF, 0xEFEFFF},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mask);
    RasterField field;
    ASSERT_TRUE(field.Resize(7));
    field.SetCell(0, 0, kRed);
    field.ApplyFilter(c.mask);
    EXPECT_EQ(field.GetCell(0, 0), c.centre);
    for (const auto& [x, y] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
      EXPECT_EQ(field.GetCell(x, y), c.edge);
    }
    for (const auto& [x, y] : {std::pair{1, 1}, {-1, 1}, {1, -1}, {-1, -1}}) {
      EXPECT_EQ(field.GetCell(x, y), c.corner);
    }
    EXPECT_EQ(Picture(field, -3, 3, 3, -3), Rows({
                                                ".......",
                                                ".......",
                                                "..###..",
                                                "..###..",
                                                "..###..",
                                                ".......",
                                                ".......",
                                            }));
  }
}

TEST(ApplyFilterTest, TheOuterRingBecomesEmptyButFeedsItsNeighbours) {
  RasterField field;
  ASSERT_TRUE(field.Resize(7));
  field.SetCell(3, 0, kBlack);
  field.ApplyFilter(2);
  // The ring cell is cleared, yet (2, 0) still averages its old black: the filter has to read the
  // colours from before the pass.
  EXPECT_EQ(field.GetCell(3, 0), kEmptyCell);
  EXPECT_EQ(field.GetCell(2, 0), 0xDFDFDFu);
  EXPECT_EQ(field.GetCell(2, 1), 0xEFEFEFu);
  EXPECT_EQ(field.GetCell(2, -1), 0xEFEFEFu);
}

TEST(ApplyFilterTest, SmallFieldsKeepOnlyCellsWithAFullNeighbourhood) {
  RasterField field;
  ASSERT_TRUE(field.Resize(3));
  for (int x = -1; x <= 1; ++x) {
    for (int y = -1; y <= 1; ++y) field.SetCell(x, y, kBlack);
  }
  field.ApplyFilter(0);
  EXPECT_EQ(Picture(field, -1, 1, 1, -1), Rows({"...", ".#.", "..."}));
  EXPECT_EQ(field.GetCell(0, 0), kBlack);

  // Sizes 1 and 2 have no cell with eight neighbours, so the painted cell is cleared.
  for (const int n : {1, 2}) {
    RasterField tiny;
    ASSERT_TRUE(tiny.Resize(n));
    tiny.SetCell(0, 0, kBlack);
    tiny.ApplyFilter(1);
    EXPECT_EQ(tiny.GetCell(0, 0), kEmptyCell);
  }
}

TEST(ApplyFilterTest, EachApplicationSpreadsTheShapeUntilTheRing) {
  RasterField field;
  ASSERT_TRUE(field.Resize(11));
  field.SetCell(0, 0, kRed);
  // The ring lies at distance 5, so growth stops at side 9. Dropped fractions keep the farthest
  // corner visible: its green goes 226, 251, 254, 254, where rounding to nearest would reach 255
  // on the third application.
  for (const int side : {3, 5, 7, 9, 9}) {
    field.ApplyFilter(0);
    const int reach = side / 2;
    for (int x = -5; x <= 5; ++x) {
      for (int y = -5; y <= 5; ++y) {
        const bool inside = std::abs(x) <= reach && std::abs(y) <= reach;
        EXPECT_EQ(field.GetCell(x, y) != kEmptyCell, inside) << side << ": " << x << ", " << y;
      }
    }
  }
}

}  // namespace
