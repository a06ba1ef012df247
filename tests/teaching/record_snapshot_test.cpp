// A record's picture before its operation is carried on from the last
// record's when only that record's writes changed the cells since: it must
// be the field's cells as they were, however the field got there.
#include <gtest/gtest.h>

#include <functional>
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

}  // namespace
}  // namespace velnor
