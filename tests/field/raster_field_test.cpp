#include "field/raster_field.h"

#include <gtest/gtest.h>

TEST(RasterFieldTest, StartsAsEmpty61Field) {
  RasterField field;
  EXPECT_EQ(field.size, 61);
  EXPECT_EQ(field.GetCell(0, 0), kEmptyCell);
  EXPECT_EQ(field.GetCell(31, 0), kNoCell);
}
