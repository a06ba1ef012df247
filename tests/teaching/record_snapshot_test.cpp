// A record's picture before its operation is carried on from the last
// record's when only that record's writes changed the cells since: it must
// be the field's cells as they were, however the field got there.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "field/raster_field.h"
#include "field_cells.h"
#include "teaching_rig.h"

namespace velnor {
namespace {

using testing::TeachingRig;

constexpr ColorRef kRed = 0x0000FF;
constexpr ColorRef kGreen = 0x00AA00;

struct Step {
  std::string what;
  std::function<void(TeachingRig&)> run;
  bool recorded = true;  // whether the step leaves a new record
};

TEST(RecordSnapshotTest, EveryRecordStartsFromTheCellsAsTheyWere) {
  const auto operation = [](Operation op) {
    return [op](TeachingRig& rig) { rig.teaching.field().Run(op); };
  };
  const Step steps[] = {
      {"line", operation({Algorithm::kBresenhamLine, Line{-9, -3, 8, 6}, kRed})},
      {"circle over it", operation({Algorithm::kMichenerCircle, Circle{1, 1, 6}, kGreen})},
      {"a write straight into the field",
       [](TeachingRig& rig) { rig.field.SetCell(2, 2, 0x123456); }, false},
      {"fill", operation({Algorithm::kFill4, Seed{0, 0, kNoCell}, kRed})},
      {"filter", operation({Algorithm::kFilter3x3, Mask{2}})},
      {"line after the filter", operation({Algorithm::kDdaLine, Line{-10, 10, 10, -10}, kGreen})},
      {"clip rectangle", operation({Algorithm::kClipRect, Corners{-4, -4, 4, 4}}), false},
      {"line outside the grid", operation({Algorithm::kDdaLine, Line{30, 30, 40, 35}, kRed})},
      {"clear", [](TeachingRig& rig) { rig.teaching.field().Clear(); }, false},
      {"a second write straight in", [](TeachingRig& rig) { rig.field.SetCell(-1, 0, kGreen); },
       false},
      {"circle after the clear", operation({Algorithm::kBresenhamCircle, Circle{0, 0, 5}, kRed})},
      {"fill of the circle's inside", operation({Algorithm::kFill4, Seed{0, 0, kNoCell}, kGreen})},
  };
  TeachingRig rig;
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    const std::vector<ColorRef> cells = CellsOf(rig.field);
    step.run(rig);
    if (!step.recorded) continue;
    const OperationRecord* record = rig.teaching.lastRecord();
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(std::vector<ColorRef>(record->before().begin(), record->before().end()), cells);
  }
}

// The carried picture reads only the stretch of a list from its first write
// in the grid to its last: long lines that cross the grid or miss it, fills
// and writes straight into the field in seeded random order.
TEST(RecordSnapshotTest, RandomSequencesStartFromTheCellsAsTheyWere) {
  for (std::uint32_t seed = 1; seed <= 60; ++seed) {
    std::mt19937 rng(seed);
    const auto between = [&](int low, int high) {
      return std::uniform_int_distribution<int>(low, high)(rng);
    };
    TeachingRig rig(between(1, 31));
    for (int step = 0; step < 30; ++step) {
      const int kind = between(0, 6);
      const int reach = between(0, 3) == 0 ? 5'000 : 20;
      const int a = between(-reach, reach), b = between(-reach, reach);
      const int c = between(-reach, reach), d = between(-reach, reach);
      const auto color = static_cast<ColorRef>(rng()) & 0xFFFFFF;
      std::ostringstream what;
      what << "seed " << seed << ", step " << step << ": kind " << kind << " (" << a << ", " << b
           << ", " << c << ", " << d << ")";
      SCOPED_TRACE(what.str());
      const std::vector<ColorRef> cells = CellsOf(rig.field);
      bool recorded = true;
      switch (kind) {
        case 0:
          rig.teaching.field().Run({Algorithm::kBresenhamLine, Line{a, b, c, d}, color});
          break;
        case 1:
          rig.teaching.field().Run({Algorithm::kDdaLine, Line{a, b, c, d}, color});
          break;
        case 2:
          rig.teaching.field().Run(
              {Algorithm::kMichenerCircle, Circle{a % 30, b % 30, c % 40}, color});
          break;
        case 3:
          rig.teaching.field().Run({Algorithm::kFill4, Seed{a % 16, b % 16, kNoCell}, color});
          break;
        case 4:
          rig.teaching.field().Run({Algorithm::kIntensityLine, Line{a, b, c, d}, 0});
          break;
        case 5:
          rig.teaching.field().Run(
              {Algorithm::kBresenhamCircle, Circle{a % 30, b % 30, c % 40}, color});
          break;
        default:
          rig.field.SetCell(a % 16, b % 16, color);
          recorded = false;
          break;
      }
      if (!recorded) continue;
      const OperationRecord* record = rig.teaching.lastRecord();
      ASSERT_NE(record, nullptr);
      ASSERT_EQ(std::vector<ColorRef>(record->before().begin(), record->before().end()), cells);
    }
  }
}

}  // namespace
}  // namespace velnor
