// The teaching features when memory runs out: the replay's picture, the
// comparison's scratch fields and lists, and the index of writes by cell.
// Each failure is a message, and nothing shown changes.
#include <gtest/gtest.h>

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "failing_allocator.h"
#include "field/pixel_surface.h"
#include "field_snapshot.h"
#include "shell/commands.h"
#include "shell/shell_model.h"
#include "shell_fakes.h"
#include "teaching/teaching_controller.h"
#include "teaching/view_menu.h"
#include "teaching_rig.h"

namespace velnor {
namespace {

constexpr int kSize = 101;
constexpr std::size_t kFieldBytes = std::size_t{kSize} * kSize * sizeof(ColorRef);

// Keeps the warnings; every other request is answered with nothing.
class WarningHost final : public TeachingHost {
 public:
  void ShowWritesPanel(bool) override {}
  void SelectWriteRows(std::span<const std::int64_t> numbers) override {
    selectedRows.assign(numbers.begin(), numbers.end());
  }
  std::optional<int> AskNumber(const NumberRequest&) override { return std::nullopt; }
  std::optional<std::string> AskSavePath(const SaveRequest&) override { return std::nullopt; }
  std::string SaveImage(const PixelSurface&, const std::string&) override { return {}; }
  std::string SaveBytes(std::string_view, const std::string&) override { return {}; }
  void Warn(std::string_view message) override { warnings.emplace_back(message); }
  AreaSize FieldAreaSize() const override { return {742, 446}; }
  TextHook* FieldTextHook() override { return nullptr; }
  void TeachingChanged() override {}

  std::vector<std::string> warnings;
  std::vector<std::int64_t> selectedRows;
};

struct Rig {
  Rig() {
    PixelSurface surface(742, 446);
    rig.field.DrawField(surface, 742, 446);  // cell size, for pixels and cells
  }
  testing::TeachingRig rig{kSize};
  WarningHost host;
  TeachingController controller{rig.teaching, host};
};

TEST(TeachingAllocationTest, AFillWithoutMemoryIsToldAndLeavesTheFieldAndNoRecord) {
  Rig r;
  testing::FakeHost shellHost;
  Shell shell(r.rig.teaching.field(), shellHost);
  r.rig.teaching.field().Run({Algorithm::kDdaLine, Line{-40, -10, 45, 30}, 0x0000FF});
  const FieldSnapshot before(r.rig.field);
  shell.currentTool = kToolFill;
  shell.currentColor = 0x00FF00;
  {
    // No block of a kilobyte or more: neither the record's copy nor the
    // fill's stacks, but room for the words that say so.
    FailingAllocator failing({.fromBytes = 1024});
    shell.ApplyTool(0, 0, 0, 0, shell.currentColor, kToolFill);
  }
  EXPECT_TRUE(Unchanged(before, r.rig.field));
  EXPECT_EQ(r.rig.teaching.lastRecord(), nullptr);  // no record passes for the fill
  EXPECT_EQ(shellHost.Take(),
            std::vector<std::string>{"ShowNotice There is not enough memory for 4x Fill: it was "
                                     "not done, and the field is as it was before it."});

  // With memory again the same fill runs and is recorded.
  shell.ApplyTool(0, 0, 0, 0, shell.currentColor, kToolFill);
  EXPECT_TRUE(shellHost.Take().empty());
  ASSERT_NE(r.rig.teaching.lastRecord(), nullptr);
  EXPECT_EQ(r.rig.field.GetCell(0, 0), 0x00FF00u);
}

TEST(TeachingAllocationTest, AReplayWithoutRoomForItsPictureSaysSoAndShowsTheField) {
  Rig r;
  r.rig.teaching.field().Run({Algorithm::kDdaLine, Line{-40, -10, 45, 30}, 0x0000FF});
  const FieldSnapshot before(r.rig.field);
  const unsigned revision = r.rig.teaching.revision();
  {
    FailingAllocator failing({.fromBytes = kFieldBytes});
    r.controller.OnCommand(kCmdReplayLast);
    EXPECT_EQ(failing.failures(), 1);
  }
  EXPECT_EQ(r.host.warnings, std::vector<std::string>{"Not enough memory to replay DDA Line."});
  EXPECT_FALSE(r.rig.teaching.replaying());
  EXPECT_EQ(r.rig.teaching.revision(), revision);
  EXPECT_TRUE(Unchanged(before, r.rig.field));
  // With memory it starts.
  r.controller.OnCommand(kCmdReplayLast);
  EXPECT_TRUE(r.rig.teaching.replaying());
  EXPECT_EQ(r.host.warnings.size(), 1u);
}

TEST(TeachingAllocationTest, ALineMostlyOutsideCountsItsWritesAndReplaysOnceItCanListThem) {
  Rig r;
  // x runs from -50 to 50: 7 900 of the line's 8 001 writes fall outside,
  // and are only counted until the list is read.
  r.rig.teaching.field().Run({Algorithm::kBresenhamLine, Line{-4000, 0, 4000, 10}, 0x0000FF});
  const OperationRecord& record = *r.rig.teaching.lastRecord();
  const std::string status = r.rig.teaching.RecordStatus();
  EXPECT_EQ(status, "Last operation: BRE Line, 8001 writes (7900 outside the grid)");
  {
    // The whole list (8 001 writes of 16 bytes) is larger than a field.
    static_assert(8001 * sizeof(CellWrite) > kFieldBytes);
    FailingAllocator failing({.fromBytes = kFieldBytes});
    r.controller.OnCommand(kCmdReplayLast);
    EXPECT_EQ(failing.failures(), 1);
    EXPECT_TRUE(record.writes().empty());
  }
  EXPECT_EQ(r.host.warnings, std::vector<std::string>{"Not enough memory to replay BRE Line."});
  EXPECT_FALSE(r.rig.teaching.replaying());
  EXPECT_EQ(r.rig.teaching.RecordStatus(), status);

  r.controller.OnCommand(kCmdReplayLast);
  EXPECT_TRUE(r.rig.teaching.replaying());
  ASSERT_EQ(record.writes().size(), 8001u);
  EXPECT_EQ(record.writes().front(), (CellWrite{-4000, 0, 0x0000FF, false}));
  EXPECT_EQ(record.writes()[3950], (CellWrite{-50, 5, 0x0000FF, true}));
  EXPECT_EQ(record.writes()[4051], (CellWrite{51, 5, 0x0000FF, false}));
}

TEST(TeachingAllocationTest, AComparisonThatCannotBeMadeIsNotShownAsZeros) {
  Rig r;
  r.rig.teaching.field().Run({Algorithm::kDdaLine, Line{-40, -10, 45, 30}, 0x0000FF});
  {
    FailingAllocator failing({.fromBytes = kFieldBytes});
    r.controller.OnCommand(kCmdCompareFirst);  // Bresenham line
    EXPECT_EQ(failing.failures(), 1);
  }
  EXPECT_EQ(r.host.warnings,
            std::vector<std::string>{"Not enough memory to compare DDA Line with BRE Line."});
  EXPECT_EQ(r.rig.teaching.comparison(), nullptr);
  EXPECT_EQ(r.rig.teaching.ComparisonLegend(), "");
}

TEST(TeachingAllocationTest, EveryFailedAllocationOfAComparisonKeepsTheOneShown) {
  Rig r;
  r.rig.teaching.field().Run({Algorithm::kBresenhamLine, Line{-40, -10, 45, 30}, 0x0000FF});
  ASSERT_TRUE(r.rig.teaching.StartComparison(Algorithm::kIntensityLine));
  const std::string intensityLegend = r.rig.teaching.ComparisonLegend();
  ASSERT_TRUE(r.rig.teaching.StartComparison(Algorithm::kDdaLine));
  const std::string ddaLegend = r.rig.teaching.ComparisonLegend();
  long allocations = 0;
  {
    FailingAllocator counting({});
    ASSERT_TRUE(r.rig.teaching.StartComparison(Algorithm::kDdaLine));
    allocations = counting.allocations();
  }
  ASSERT_GE(allocations, 4);  // choices, two scratch fields, their lists
  int refused = 0;
  for (long nth = 1; nth <= allocations; ++nth) {
    SCOPED_TRACE(::testing::Message() << "allocation " << nth << " fails");
    bool started = true;
    {
      FailingAllocator failing({.nth = nth});
      started = r.rig.teaching.StartComparison(Algorithm::kIntensityLine);
    }
    // A scratch field's first storage may fail and its resize still find
    // room: then the comparison is whole. Otherwise the old one stays.
    ASSERT_NE(r.rig.teaching.comparison(), nullptr);
    EXPECT_EQ(r.rig.teaching.ComparisonLegend(), started ? intensityLegend : ddaLegend);
    if (!started) ++refused;
    ASSERT_TRUE(r.rig.teaching.StartComparison(Algorithm::kDdaLine));
  }
  EXPECT_GE(refused, allocations / 2);
}

TEST(TeachingAllocationTest, WithoutRoomForTheCellIndexTheStatusAndInspectSaySo) {
  Rig r;
  r.rig.teaching.field().Run({Algorithm::kDdaLine, Line{-40, 0, 45, 0}, 0x0000FF});
  const std::optional<PixelBox> box = r.rig.teaching.CellBox(Cell{3, 0});
  ASSERT_TRUE(box.has_value());
  const int px = box->left + 1, py = box->top + 1;
  r.controller.OnCommand(kCmdInspectCells);
  const OperationRecord& record = *r.rig.teaching.lastRecord();

  // The index: cell starts, then write numbers; each can fail.
  for (const long nth : {1L, 2L}) {
    SCOPED_TRACE(::testing::Message() << "allocation " << nth << " fails");
    std::string status;
    {
      FailingAllocator failing({.nth = nth});
      const bool indexed = record.HasCellIndex();
      EXPECT_EQ(failing.failures(), 1);
      EXPECT_FALSE(indexed);
    }
    {
      // The index's cell starts: 4 bytes a cell.
      FailingAllocator failing({.fromBytes = (std::size_t{kSize} * kSize + 1) * 4});
      status = r.rig.teaching.CellStatus(px, py);
      r.controller.OnInspectClick(px, py);
    }
    EXPECT_NE(status.find(kNoMemoryForWrites), std::string::npos) << status;
    ASSERT_FALSE(r.host.warnings.empty());
    EXPECT_EQ(r.host.warnings.back(), "Not enough memory to look up the writes of a cell.");
    EXPECT_EQ(r.rig.teaching.selectedWrite(), std::nullopt);
    EXPECT_TRUE(r.host.selectedRows.empty());
  }
  EXPECT_EQ(r.host.warnings.size(), 2u);
  // With memory the same cell lists its write.
  EXPECT_NE(r.rig.teaching.CellStatus(px, py).find("painted by write 45"), std::string::npos)
      << r.rig.teaching.CellStatus(px, py);
  r.controller.OnInspectClick(px, py);
  EXPECT_EQ(r.host.selectedRows, std::vector<std::int64_t>{45});
  EXPECT_EQ(r.host.warnings.size(), 2u);
}

TEST(TeachingAllocationTest, AFillWhoseWritesCannotBeRecordedStillFillsWhole) {
  Rig r;
  r.rig.teaching.field().Run({Algorithm::kBresenhamCircle, Circle{0, 0, 30}, 0x000000});
  r.rig.reference.DrawCircleBresenham(0, 0, 30, 0x000000);
  {
    // The write list doubles as it grows: from some size on it cannot.
    FailingAllocator failing({.fromBytes = 64 * 1024});
    r.rig.teaching.field().Run({Algorithm::kFill4, Seed{0, 0, kNoCell}, 0x0000FF});
    EXPECT_GE(failing.failures(), 1);
  }
  r.rig.reference.FloodFill4(0, 0, 0x0000FF, kNoCell);
  // The operation is not cut short by its record: every cell is painted,
  // and no record that lost writes is offered for a replay.
  EXPECT_TRUE(Unchanged(FieldSnapshot(r.rig.reference), r.rig.field));
  EXPECT_FALSE(r.rig.teaching.CanReplay());
}

}  // namespace
}  // namespace velnor
