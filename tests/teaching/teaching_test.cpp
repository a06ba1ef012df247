// The teaching model over a real field: replay, what ends or drops a record,
// inspection, the status texts and export, checked against plain fields
// that are built from the writes a write observer saw.
#include "teaching/teaching.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "field/pixel_surface.h"
#include "recording_observer.h"
#include "shell/commands.h"
#include "shell/shell_model.h"
#include "shell_fakes.h"
#include "teaching/status_text.h"
#include "teaching_rig.h"

namespace velnor {
namespace {

using testing::FieldAction;
using testing::TeachingRig;
using Numbers = std::vector<std::int64_t>;
using namespace std::chrono_literals;

// The red byte is the lowest one, so 0x0000FF is red and the status texts below print it as
// #FF0000; kBlue, 0xFF0000, comes out there as #0000FF.
constexpr ColorRef kRed = 0x0000FF;
constexpr ColorRef kGreen = 0x00FF00;
constexpr ColorRef kBlue = 0xFF0000;

// At 742 x 446 the cells of a 21 x 21 grid are 18 pixels.
constexpr int kWidth = 742;
// The height is what limits the cell here: by the width alone it could have (742 - 120) / 23 = 27
// pixels, 23 being the 21 cells plus 2.
constexpr int kHeight = 446;
constexpr int kCellSize = 18;

// The pixels of a paint of a RasterField or of a FieldOperations.
template <class Field>
std::vector<Pixel> Paint(Field& field, int width = kWidth, int height = kHeight) {
  // Painting through a FieldOperations also stores the cell size it worked out in the field, so a
  // call with another width or height changes which pixels map to which cells until the next
  // paint.
  PixelSurface surface(width, height);
  field.DrawField(surface, width, height);
  // The pixels are copied out because the surface ends with this call.
  return {surface.pixels(), surface.pixels() + surface.width() * surface.height()};
}

// The client pixel in the middle of a cell, found through the view's own
// geometry.
struct CellPixel {
  int x, y;
};
// Works only after a paint, since the box comes from the cell size that the last paint left. Right
// and bottom are exclusive, so the midpoint falls inside the cell. A missing box is reported with
// EXPECT, because ASSERT cannot be used in a function that returns a value, and (0, 0) is returned
// so that the empty optional is never read.
CellPixel PixelOf(const Teaching& teaching, Cell cell) {
  const auto box = teaching.CellBox(cell);
  EXPECT_TRUE(box.has_value()) << cell.x << ", " << cell.y;
  if (!box) return {0, 0};
  return {(box->left + box->right) / 2, (box->top + box->bottom) / 2};
}

// --- Replay -----------------------------------------------------------------

// A green line, a clip rectangle, then the recorded operation: a red circle
// that crosses the line and runs off the grid at the top.
class ReplayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    rig.Run(DrawBefore);
    {
      RecordingObserver observer(rig.reference);
      // The observer sits on the reference field and not on the recorded one, so the expected
      // writes do not come from the recorder under test. It lives only in this block, which keeps
      // DrawBefore's writes out of the list.
      rig.Run(DrawRecorded);
      writes = observer.writes;
    }
    // Gives the recorded field its cell size of 18, which the export test relies on without
    // painting again first.
    rig.teaching.field().DrawField(surface, kWidth, kHeight);
  }

  // Takes any FieldOperations, so the same start can be drawn on both fields of the rig and again
  // on each field that BuildExpected makes.
  static void DrawBefore(FieldOperations& f) {
    f.Run({Algorithm::kBresenhamLine, Line{-10, -3, 10, 4}, kGreen});
    f.Run({Algorithm::kClipRect, Corners{-3, -3, 3, 3}});
  }
  static void DrawRecorded(FieldOperations& f) {
    // The centre is (2, 4) and the radius 7, so the top lies at y = 11, one row above the grid's
    // last row at 10. Left, right and bottom reach -5, 9 and -3 and stay inside.
    f.Run({Algorithm::kBresenhamCircle, Circle{2, 4, 7}, kRed});
  }

  // The picture after write k, built without the teaching code: the same
  // start, then the observer's first k writes.
  void BuildExpected(RasterField& expected, std::int64_t k) {
    expected.Resize(rig.field.size);
    CoreField core(expected);
    DrawBefore(core);
    // k must lie in 0 .. Total(), as nothing here checks it against the list. Writes off the grid
    // are passed to SetCell like the others, so that k counts the same writes as the replay
    // position.
    for (std::int64_t i = 0; i < k; ++i) {
      expected.SetCell(writes[i].x, writes[i].y, writes[i].color);
    }
    // A replay paints with the field's present grid colour, not with the one from the time of
    // recording, so the expected picture has to take it over as well.
    expected.gridColor = rig.field.gridColor;
  }

  // Signed, so that it compares directly with replay positions and can be used in sums with
  // negative numbers.
  std::int64_t Total() const { return static_cast<std::int64_t>(writes.size()); }

  TeachingRig rig;
  // In the order in which they happened and with those off the grid; write number n, counted from
  // 1, is writes[n - 1].
  std::vector<ObservedWrite> writes;
  PixelSurface surface{kWidth, kHeight};
};

TEST_F(ReplayTest, ShowsTheCellsBeforePlusTheFirstKWritesForwardAndBack) {
  // The fixed positions below go up to 30. With fewer writes the replay would clamp them, and
  // BuildExpected would read past the end of the list.
  ASSERT_GT(Total(), 40);
  rig.teaching.StartReplay();
  ASSERT_TRUE(rig.teaching.replaying());
  EXPECT_TRUE(rig.teaching.playing());
  EXPECT_EQ(rig.teaching.replayPosition(), 0);
  // The picture takes the field's grid colour at each paint.
  rig.teaching.field().SetGridColor(0x808080);
  EXPECT_TRUE(rig.teaching.replaying());

  // The order mixes short and long jumps both ways, such as 17 to the end, back to 3, then 0 to
  // the last write but one. A picture that is only right when built forward from the start would
  // fail here.
  for (const std::int64_t k : {std::int64_t{0}, std::int64_t{5}, std::int64_t{17}, Total(),
                               std::int64_t{3}, std::int64_t{0}, Total() - 1, std::int64_t{30}}) {
    SCOPED_TRACE(::testing::Message() << "k = " << k);
    rig.teaching.SetReplayPosition(k);
    ASSERT_EQ(rig.teaching.replayPosition(), k);
    RasterField expected;
    BuildExpected(expected, k);
    for (int x = -10; x <= 10; ++x) {
      for (int y = -10; y <= 10; ++y) {
        // ASSERT stops at the first wrong cell; EXPECT could report all 441 for one wrong
        // position.
        ASSERT_EQ(rig.teaching.ShownColor({x, y}), expected.GetCell(x, y)) << x << ", " << y;
      }
    }
    rig.field.cellSize = 0;  // must be the picture's again after the paint
    EXPECT_EQ(Paint(rig.teaching.field()), Paint(expected));
    EXPECT_EQ(rig.field.cellSize, kCellSize);
  }
  // The replay never touched the field itself.
  EXPECT_EQ(CellsOf(rig.field), CellsOf(rig.reference));

  rig.teaching.EndReplay();
  EXPECT_FALSE(rig.teaching.replaying());
  // The grid colour was changed through the teaching field alone, so the reference must be given
  // it by hand before the two paints can match.
  rig.reference.gridColor = 0x808080;
  EXPECT_EQ(Paint(rig.teaching.field()), Paint(rig.reference));
}

TEST_F(ReplayTest, StepsClampToTheWritesAndPause) {
  rig.teaching.StartReplay();
  const struct {
    void (*step)(Teaching&);
    std::int64_t position;
  } steps[] = {
      {[](Teaching& t) { t.StepBack(); }, 0},
      {[](Teaching& t) { t.StepForward(); }, 1},
      {[](Teaching& t) { t.StepForward(); }, 2},
      {[](Teaching& t) { t.SetReplayPosition(-5); }, 0},
      // Negative: counted from the end, -1 after the last write.
      {[](Teaching& t) { t.SetReplayPosition(INT64_MAX); }, -1},
      {[](Teaching& t) { t.StepForward(); }, -1},
      {[](Teaching& t) { t.StepBack(); }, -2},
      {[](Teaching& t) { t.ToStart(); }, 0},
      {[](Teaching& t) { t.ToEnd(); }, -1},
  };
  for (const auto& s : steps) {
    // Turns the table's negative positions into real ones: -1 becomes Total() and -2 becomes
    // Total() - 1.
    const std::int64_t expected = s.position >= 0 ? s.position : Total() + 1 + s.position;
    // Play first (but not at the end, where play starts again from 0).
    if (rig.teaching.replayPosition() < Total()) rig.teaching.SetPlaying(true);
    // Read after SetPlaying, so that starting to play does not count as a change made by the step.
    const unsigned revision = rig.teaching.revision();
    // Remembered instead of assumed, because the steps that begin at the end run paused. The first
    // StepBack stays at 0 but stops the play, so the revision must change; the StepForward at the
    // end neither moves nor pauses, so it must not.
    const bool wasPlaying = rig.teaching.playing();
    const std::int64_t from = rig.teaching.replayPosition();
    s.step(rig.teaching);
    EXPECT_EQ(rig.teaching.replayPosition(), expected);
    EXPECT_FALSE(rig.teaching.playing()) << "at " << expected;
    // A pause or a move shows; a step against an end while paused does not.
    EXPECT_EQ(rig.teaching.revision() != revision, wasPlaying || from != expected)
        << "at " << expected;
    // Position p has shown writes[p - 1]. At position 0 there is no such write; index 0 only keeps
    // the reference valid, and marked is false then.
    const ObservedWrite& last = writes[static_cast<std::size_t>(expected > 0 ? expected - 1 : 0)];
    // Testing y alone is enough, because the top is the one side on which this circle leaves the
    // grid.
    const bool marked = expected > 0 && last.y <= 10;  // the circle's top runs off the grid
    EXPECT_EQ(rig.teaching.CurrentWriteCell(),
              marked ? std::optional<Cell>(Cell{last.x, last.y}) : std::nullopt);
  }

  // The circle's first write, at its top, falls off the grid: it marks no cell.
  ASSERT_EQ(writes[0].y, 11);
  rig.teaching.SetReplayPosition(1);
  EXPECT_EQ(rig.teaching.CurrentWriteCell(), std::nullopt);
}

TEST_F(ReplayTest, AdvanceCarriesFractionsAndStopsAtTheEnd) {
  rig.teaching.StartReplay();
  // Halves are exact in binary, so the sums below carry no rounding error and the positions can be
  // compared exactly.
  rig.teaching.SetReplaySpeed(4);  // 0.125 s is half a write, exactly
  const struct {
    std::chrono::duration<double> elapsed;
    bool moved;
    std::int64_t position;
  } ticks[] = {
      {125ms, false, 0}, {125ms, true, 1}, {375ms, true, 2},  {125ms, true, 3},
      {0ms, false, 3},   {-1s, false, 3},  {1000ms, true, 7},
  };
  // At 4 writes a second the ticks add 0.5, 0.5, 1.5 and 0.5 writes: the position stays at 0, goes
  // to 1, then to 2 with half a write kept, then to 3. The zero and negative ticks change nothing,
  // and the negative one leaves no debt, since the last second moves the full 4 writes to 7.
  for (const auto& tick : ticks) {
    SCOPED_TRACE(tick.elapsed.count());
    EXPECT_EQ(rig.teaching.AdvanceReplay(tick.elapsed), tick.moved);
    EXPECT_EQ(rig.teaching.replayPosition(), tick.position);
    EXPECT_TRUE(rig.teaching.playing());
  }
  // A long pause runs to the end, not past it, and stops there.
  EXPECT_TRUE(rig.teaching.AdvanceReplay(std::chrono::duration<double>(INFINITY)));
  EXPECT_EQ(rig.teaching.replayPosition(), Total());
  EXPECT_FALSE(rig.teaching.playing());
  EXPECT_FALSE(rig.teaching.AdvanceReplay(1s));

  // Play at the end starts again from the start, without the old fraction.
  rig.teaching.SetPlaying(true);
  EXPECT_TRUE(rig.teaching.playing());
  EXPECT_EQ(rig.teaching.replayPosition(), 0);
  // This is half a write at speed 4. Together with another half left from the earlier run it would
  // make a whole one and move.
  EXPECT_FALSE(rig.teaching.AdvanceReplay(125ms));
  rig.teaching.TogglePlaying();
  // Ten seconds would be 40 writes if the replay still played; paused, the time is ignored.
  EXPECT_FALSE(rig.teaching.AdvanceReplay(10s));  // paused
  EXPECT_EQ(rig.teaching.replayPosition(), 0);
}

TEST(ReplaySpeedTest, IsClampedToItsRange) {
  TeachingRig rig;
  const struct {
    double asked, speed;
  } cases[] = {{25, 25}, {0, 1}, {-3, 1}, {1e9, 10000}, {NAN, 1}, {INFINITY, 10000}};
  // NaN compares false with every bound, so a clamp made of plain comparisons can let it through;
  // it has to end up at the lowest speed, as zero and negative values do. Infinity ends at the
  // highest.
  for (const auto& c : cases) {
    rig.teaching.SetReplaySpeed(c.asked);
    EXPECT_EQ(rig.teaching.replaySpeed(), c.speed) << c.asked;
  }
}

TEST(ReplayControlTest, NeedWritesToReplay) {
  TeachingRig rig;
  Teaching& t = rig.teaching;
  // Nothing to replay: every control is a no-op.
  t.StartReplay();
  t.StepForward();
  t.SetPlaying(true);
  EXPECT_FALSE(t.replaying());
  EXPECT_FALSE(t.playing());
  EXPECT_EQ(t.replayPosition(), 0);
  EXPECT_FALSE(t.AdvanceReplay(1s));

  t.field().Run(
      {Algorithm::kFilledPolygonVertex, Vertex{1, 1}, kRed});  // a first vertex writes nothing
  // A record can exist with nothing to replay, so lastRecord() being non-null does not mean that
  // CanReplay() is true.
  ASSERT_NE(t.lastRecord(), nullptr);
  EXPECT_EQ(t.lastRecord()->totalWrites(), 0);
  EXPECT_FALSE(t.CanReplay());

  t.field().Run({Algorithm::kFilter3x3, Mask{2}});
  EXPECT_FALSE(t.CanReplay());
  t.StartReplay();
  EXPECT_FALSE(t.replaying());
}

// --- What ends a replay, what drops the record --------------------------------

TEST(RecordLifeTest, OperationsEndOrDropWhatTheLastOneShowed) {
  const struct {
    const char* what;
    FieldAction run;
    const char* record;  // the last record's name afterwards
    bool replaying;
    bool comparing;
    bool selected;
    bool touched;  // revision raised
  } cases[] = {
      {"new line",
       [](FieldOperations& f) {
         // A new drawing operation replaces the record, and with it go the replay, the comparison
         // and the selection, which all refer to the old writes.
         f.Run({Algorithm::kDdaLine, Line{0, 0, 3, 3}, kRed});
       },
       "DDA Line", false, false, false, true},
      {"clip rectangle",
       [](FieldOperations& f) {
         // Setting the clip rectangle ends the replay and the comparison, but the line stays the
         // last record and its selected write stays selected.
         f.Run({Algorithm::kClipRect, Corners{-2, -2, 2, 2}});
       },
       "BRE Line", false, false, true, true},
      {"grid colour", [](FieldOperations& f) { f.SetGridColor(kBlue); }, "BRE Line", true, true,
       true, true},
      {"clear", [](FieldOperations& f) { f.Clear(); }, "none", false, false, false, true},
      {"resize", [](FieldOperations& f) { EXPECT_TRUE(f.Resize(31)); }, "none", false, false, false,
       true},
      {"resize to the same size", [](FieldOperations& f) { EXPECT_TRUE(f.Resize(21)); }, "BRE Line",
       true, true, true, false},
      {"refused resize", [](FieldOperations& f) { EXPECT_FALSE(f.Resize(-1)); }, "BRE Line", true,
       true, true, false},
      {"refused huge resize",
       [](FieldOperations& f) { EXPECT_FALSE(f.Resize(RasterField::kMaxSize + 1)); }, "BRE Line",
       true, true, true, false},
  };
  // Each case gets a new rig with the same state: a recorded line, a replay at position 1, a
  // comparison and write 2 selected. No case can see what an earlier one changed.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TeachingRig rig;
    Teaching& t = rig.teaching;
    t.field().Run({Algorithm::kBresenhamLine, Line{-5, -2, 6, 3}, kRed});
    t.StartReplay();
    t.StepForward();
    ASSERT_TRUE(t.StartComparison(Algorithm::kDdaLine));
    t.SelectWrite(2);
    // Taken after the whole setup, which raises the revision itself, so that only the case's own
    // operation is measured.
    const unsigned revision = t.revision();

    c.run(t.field());
    EXPECT_EQ(t.lastRecord() ? t.lastRecord()->name() : "none", c.record);
    EXPECT_EQ(t.replaying(), c.replaying);
    EXPECT_EQ(t.comparison() != nullptr, c.comparing);
    EXPECT_EQ(t.selectedWrite().has_value(), c.selected);
    EXPECT_EQ(t.revision() != revision, c.touched);
    if (c.replaying) {
      EXPECT_EQ(t.replayPosition(), 1);  // kept where it was
    }
  }
}

// --- Inspect -------------------------------------------------------------------

TEST(InspectTest, CellBoxIsWhatTheViewFillsAndMapsBackToItsCell) {
  TeachingRig rig(5);
  const ColorRef colours[2] = {kRed, kBlue};
  for (int x = -2; x <= 2; ++x) {
    // Neighbours get different colours, so a box that reaches into the next cell is noticed. The +
    // 4 keeps the index from going negative: x + y can be -4, and % keeps the sign in C++. The
    // cells are set on the field directly, so no record is made.
    for (int y = -2; y <= 2; ++y) rig.field.SetCell(x, y, colours[(x + y + 4) % 2]);
  }
  // 200 x 150: the width rules, (200 - 120) / 7 = 11 pixels a cell.
  PixelSurface surface(200, 150);
  rig.teaching.field().DrawField(surface, 200, 150);
  ASSERT_EQ(rig.field.cellSize, 11);

  for (int x = -2; x <= 2; ++x) {
    for (int y = -2; y <= 2; ++y) {
      SCOPED_TRACE(::testing::Message() << "cell " << x << ", " << y);
      const auto box = rig.teaching.CellBox({x, y});
      ASSERT_TRUE(box.has_value());
      const Pixel own = PixelFromColor(colours[(x + y + 4) % 2]);
      // Every pixel of the box is checked both ways: it has the cell's colour, and it maps back to
      // the same cell.
      for (int px = box->left; px < box->right; ++px) {
        for (int py = box->top; py < box->bottom; ++py) {
          ASSERT_EQ(surface.PixelAt(px, py), own) << px << ", " << py;
          ASSERT_EQ(rig.teaching.CellAtPixel(px, py), (Cell{x, y})) << px << ", " << py;
        }
      }
      // Just outside lie the grid lines.
      EXPECT_NE(surface.PixelAt(box->left - 1, box->top), own);
      EXPECT_NE(surface.PixelAt(box->right, box->top), own);
      EXPECT_NE(surface.PixelAt(box->left, box->top - 1), own);
      EXPECT_NE(surface.PixelAt(box->left, box->bottom), own);
    }
  }
  // A grid of 5 runs from -2 to 2, so these two cells lie just outside it.
  EXPECT_EQ(rig.teaching.CellBox({3, 0}), std::nullopt);
  EXPECT_EQ(rig.teaching.CellBox({0, -3}), std::nullopt);
  EXPECT_EQ(rig.teaching.CellAtPixel(5, 5), std::nullopt);      // left of and above the grid
  EXPECT_EQ(rig.teaching.CellAtPixel(130, 130), std::nullopt);  // right of and below it

  // Cells of one pixel still map, but show no interior; cells of none do neither.
  rig.teaching.field().DrawField(surface, 200, 28);
  // Now the height rules; the width is still 200 and would allow 11 pixels.
  ASSERT_EQ(rig.field.cellSize, 1);
  EXPECT_EQ(rig.teaching.CellBox({0, 0}), std::nullopt);
  EXPECT_TRUE(rig.teaching.CellAtPixel(24, 24).has_value());
  rig.teaching.field().DrawField(surface, 200, 25);
  ASSERT_EQ(rig.field.cellSize, 0);
  // With a cell size of 0 there is nothing to divide the pixel by, so the lookup must answer with
  // no cell.
  EXPECT_EQ(rig.teaching.CellAtPixel(24, 24), std::nullopt);

  // Huge cells clamp instead of overflowing.
  rig.field.cellSize = INT_MAX;
  // (2, -2) is the right-most and lowest cell, farthest from the picture's origin, so all four of
  // its edges go past the int range. Clamped, they give an empty box.
  EXPECT_EQ(rig.teaching.CellBox({2, -2}), (PixelBox{INT_MAX, INT_MAX, INT_MAX, INT_MAX}));
}

TEST(InspectTest, WritesOfACellPaintedSeveralTimesFollowTheReplay) {
  TeachingRig rig;
  Teaching& t = rig.teaching;
  EXPECT_EQ(t.WritesAt({2, -1}), Numbers{});  // no record
  // Writes are numbered from 1, which leaves 0 free to mean that no write reached the cell.
  EXPECT_EQ(t.LastWriteAt({2, -1}), 0);

  t.field().Run(
      {Algorithm::kBresenhamCircle, Circle{2, -1, 0}, kRed});  // eight writes of the centre
  ASSERT_EQ(t.lastRecord()->totalWrites(), 8);
  const Numbers all{1, 2, 3, 4, 5, 6, 7, 8};
  EXPECT_EQ(t.WritesAt({2, -1}), all);
  EXPECT_EQ(t.LastWriteAt({2, -1}), 8);
  EXPECT_EQ(t.WritesAt({3, -1}), Numbers{});
  EXPECT_EQ(t.LastWriteAt({3, -1}), 0);

  t.StartReplay();
  // During a replay only the writes up to the position count, so at position 0 the cell has none
  // although the record holds eight.
  EXPECT_EQ(t.WritesAt({2, -1}), Numbers{});
  EXPECT_EQ(t.LastWriteAt({2, -1}), 0);
  t.SetReplayPosition(3);
  EXPECT_EQ(t.WritesAt({2, -1}), (Numbers{1, 2, 3}));
  EXPECT_EQ(t.LastWriteAt({2, -1}), 3);
  t.EndReplay();
  EXPECT_EQ(t.WritesAt({2, -1}), all);
}

// The write-number overlay reads numbers kept up to date with each change,
// and never the cell index: a paint must not build it.
TEST(InspectTest, KeptWriteNumbersFollowRecordsAndReplayWithoutTheCellIndex) {
  TeachingRig rig(15);
  Teaching& t = rig.teaching;
  const auto expectNumbersUpTo = [&](std::int64_t shown) {
    const OperationRecord& record = *t.lastRecord();
    std::map<std::pair<int, int>, std::int64_t> last;
    for (std::int64_t k = 0; k < shown; ++k) {
      const CellWrite& w = record.writes()[static_cast<std::size_t>(k)];
      if (w.inside) last[{w.x, w.y}] = k + 1;
    }
    for (int x = -7; x <= 7; ++x) {
      for (int y = -7; y <= 7; ++y) {
        const auto it = last.find({x, y});
        ASSERT_EQ(t.KeptLastWriteAt({x, y}), it == last.end() ? 0 : it->second)
            << "cell (" << x << ", " << y << ") with " << shown << " writes shown";
      }
    }
    EXPECT_FALSE(record.cellIndexBuilt());
  };
  EXPECT_EQ(t.KeptLastWriteAt({0, 0}), std::nullopt);  // not kept
  t.field().Run({Algorithm::kFill4, Seed{0, 0, kNoCell}, kRed});
  t.KeepWriteNumbers(true);
  expectNumbersUpTo(t.lastRecord()->totalWrites());
  // A second record replaces the first one's numbers; its line leaves the
  // grid and comes back over the filled cells.
  t.field().Run({Algorithm::kBresenhamLine, Line{-20, 3, 9, -2}, kGreen});
  const std::int64_t total = t.lastRecord()->totalWrites();
  expectNumbersUpTo(total);
  t.StartReplay();
  for (const std::int64_t k : {std::int64_t{0}, total / 2, total / 2 + 1, std::int64_t{3}, total}) {
    t.SetReplayPosition(k);
    expectNumbersUpTo(k);
  }
  t.SetReplayPosition(2);
  t.EndReplay();
  expectNumbersUpTo(total);
  t.KeepWriteNumbers(false);
  EXPECT_EQ(t.KeptLastWriteAt({0, 0}), std::nullopt);
}

TEST(InspectTest, SelectingAWriteMarksItsCellOutOfRangeClears) {
  TeachingRig rig(5);
  Teaching& t = rig.teaching;
  t.SelectWrite(1);
  EXPECT_EQ(t.selectedWrite(), std::nullopt);  // no record yet

  // The writes are (0, 1), (1, 1), (2, 1) and (3, 1). A write off the grid can be selected like
  // the others, but it has no cell to mark.
  t.field().Run(
      {Algorithm::kBresenhamLine, Line{0, 1, 3, 1}, kRed});  // (3, 1), write 4, is outside
  const struct {
    std::optional<std::int64_t> asked;
    std::optional<std::int64_t> selected;
    std::optional<Cell> cell;
  } cases[] = {
      {2, 2, Cell{1, 1}},
      {4, 4, std::nullopt},
      {0, std::nullopt, std::nullopt},
      {1, 1, Cell{0, 1}},
      {5, std::nullopt, std::nullopt},
      {-1, std::nullopt, std::nullopt},
      {INT64_MAX, std::nullopt, std::nullopt},
  };
  // The cases share one model and their order matters, since each starts with the selection the
  // one before left. Asking for 0 after 4 clears a selection and raises the revision; asking for
  // -1 after 5 finds nothing selected and must leave the revision alone.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.asked.value_or(-99));
    const unsigned revision = t.revision();
    const auto before = t.selectedWrite();
    t.SelectWrite(c.asked);
    EXPECT_EQ(t.selectedWrite(), c.selected);
    EXPECT_EQ(t.SelectedCell(), c.cell);
    EXPECT_EQ(t.revision() != revision, before != c.selected);
  }
}

// --- Status texts ---------------------------------------------------------------

TEST(StatusTextTest, TheBarIsSharedSoThatTheCellUnderTheMouseIsCutLast) {
  using W = StatusPartWidths;
  const struct {
    const char* what;
    int bar;
    W needed;
    W shared;
  } cases[] = {
      // Room for all: the record gets its width, the cell's part the rest.
      {"all fit", 750, {200, 0, 0, 180, 230}, {340, 0, 0, 180, 230}},
      // The start window with an intensity line's cell text: the record
      // gives way rather than cut "painted by write 19".
      {"record gives way", 740, {330, 0, 0, 200, 240}, {540, 0, 0, 200, 0}},
      {"none while a polygon is entered", 900, {100, 0, 250, 150, 200}, {500, 0, 250, 150, 0}},
      // The notice takes what the cell leaves, but keeps a third.
      {"notice beside a short cell", 740, {100, 300, 0, 200, 0}, {240, 300, 0, 200, 0}},
      {"notice beside a long cell", 740, {500, 600, 0, 200, 0}, {360, 180, 0, 200, 0}},
      {"a tool text of half the bar at most", 300, {50, 0, 0, 400, 10}, {140, 0, 0, 150, 10}},
      {"no bar", 0, {50, 10, 5, 40, 30}, {}},
  };
  for (const auto& c : cases) {
    const W shared = ShareStatusBar(c.bar, c.needed);
    EXPECT_EQ(shared, c.shared) << c.what << ": " << shared.cell << " " << shared.notice << " "
                                << shared.polygon << " " << shared.tool << " " << shared.record;
  }
}

TEST(StatusTextTest, WriteNumberLists) {
  // Up to eight numbers are listed in full; from nine on, the first eight are followed by the
  // count of all.
  const struct {
    Numbers numbers;
    const char* text;
  } cases[] = {
      {{}, ""},
      {{2}, "painted by write 2"},
      {{4, 9}, "painted by writes 4, 9"},
      {{1, 2, 3, 4, 5, 6, 7, 8}, "painted by writes 1, 2, 3, 4, 5, 6, 7, 8"},
      {{1, 2, 3, 4, 5, 6, 7, 8, 9}, "painted by writes 1, 2, 3, 4, 5, 6, 7, 8, ... (9 writes)"},
  };
  for (const auto& c : cases) EXPECT_EQ(WriteNumbersText(c.numbers), c.text);
  Numbers many(23);
  // The numbers go up in tens, so the count in the text, 23, can only come from the length of the
  // list and not from its last number, 220.
  for (std::size_t i = 0; i < many.size(); ++i) many[i] = 10 * static_cast<std::int64_t>(i);
  EXPECT_EQ(WriteNumbersText(many),
            "painted by writes 0, 10, 20, 30, 40, 50, 60, 70, ... (23 writes)");
}

TEST(StatusTextTest, CellAndRecordStatusFormats) {
  // Each case starts from an empty 21 x 21 field painted at 742 x 446.
  const struct {
    const char* what;
    void (*run)(Teaching&);
    Cell cell;
    const char* cellStatus;
    const char* recordStatus;
  } cases[] = {
      {"nothing yet", [](Teaching&) {}, {3, -2}, "Cell (3, -2)   empty", ""},
      // DDA: x = 1 twice, then 2 .. 12; 11 and 12 are outside.
      {"line",
       [](Teaching& t) {
         // From the second write on, write n lies at x = n - 1: write 3 at 2, write 11 at 10, and
         // writes 12 and 13 outside. The replay cases below use the same line.
         t.field().Run({Algorithm::kDdaLine, Line{1, 1, 12, 1}, kRed});
       },
       {1, 1},
       "Cell (1, 1)   #FF0000   painted by writes 1, 2",
       "Last operation: DDA Line, 13 writes (2 outside the grid)"},
      {"line, a cell it missed",
       [](Teaching& t) {
         t.field().Run({Algorithm::kDdaLine, Line{1, 1, 12, 1}, kRed});
       },
       {3, -2},
       "Cell (3, -2)   empty",
       "Last operation: DDA Line, 13 writes (2 outside the grid)"},
      {"replay start",
       [](Teaching& t) {
         t.field().Run({Algorithm::kDdaLine, Line{1, 1, 12, 1}, kRed});
         // The status follows the picture shown and not the field: at position 0 the cell reads as
         // empty, though the field already holds red there.
         t.StartReplay();
       },
       {1, 1},
       "Cell (1, 1)   empty",
       "Replay of DDA Line: before write 1 of 13"},
      {"replay inside",
       [](Teaching& t) {
         t.field().Run({Algorithm::kDdaLine, Line{1, 1, 12, 1}, kRed});
         t.StartReplay();
         t.SetReplayPosition(3);
       },
       {2, 1},
       "Cell (2, 1)   #FF0000   painted by write 3",
       "Replay of DDA Line: write 3 of 13 at (2, 1), #FF0000"},
      {"replay before the cell's write",
       [](Teaching& t) {
         t.field().Run({Algorithm::kDdaLine, Line{1, 1, 12, 1}, kRed});
         t.StartReplay();
         // Write 2 is the second one on (1, 1), so (2, 1) is still one write away.
         t.SetReplayPosition(2);
       },
       {2, 1},
       "Cell (2, 1)   empty",
       "Replay of DDA Line: write 2 of 13 at (1, 1), #FF0000"},
      {"replay outside",
       [](Teaching& t) {
         t.field().Run({Algorithm::kDdaLine, Line{1, 1, 12, 1}, kRed});
         t.StartReplay();
         // The last write is off the grid, so its text gives the place but no colour. The cell
         // asked about is the last one inside, painted two writes earlier.
         t.ToEnd();
       },
       {10, 1},
       "Cell (10, 1)   #FF0000   painted by write 11",
       "Replay of DDA Line: write 13 of 13 at (12, 1), outside the grid"},
      {"grey",
       [](Teaching& t) {
         t.field().Run({Algorithm::kIntensityLine, Line{-4, 0, -4, 0}});
       },
       {-4, 0},
       "Cell (-4, 0)   #C8C8C8   grey 200   painted by write 1",
       "Last operation: Modified BRE Line, 1 write"},
      {"black counts as grey",
       [](Teaching& t) {
         // Three equal colour bytes count as a grey, and black is the case of 0; it must not be
         // taken for an empty cell.
         t.field().Run({Algorithm::kBresenhamLine, Line{0, -10, 0, -10}, 0x000000});
       },
       {0, -10},
       "Cell (0, -10)   #000000   grey 0   painted by write 1",
       "Last operation: BRE Line, 1 write"},
      {"a cell an earlier operation painted",
       [](Teaching& t) {
         t.field().Run({Algorithm::kBresenhamLine, Line{0, 0, 5, 0}, kBlue});
         // The second line runs along y = 3, away from the first, so (4, 0) has a colour that no
         // write of the last record explains.
         t.field().Run({Algorithm::kDdaLine, Line{0, 3, 2, 3}, kRed});
       },
       {4, 0},
       "Cell (4, 0)   #0000FF   painted before the last operation",
       "Last operation: DDA Line, 4 writes"},
      {"filter",
       [](Teaching& t) {
         t.field().Run({Algorithm::kBresenhamLine, Line{0, 0, 5, 0}, kBlue});
         t.field().Run({Algorithm::kFilter3x3, Mask{0}});
       },
       {8, 8},
       "Cell (8, 8)   empty",
       "Last operation: 3x3 filter, changes every cell at once: no cell writes to replay"},
      {"too long",
       [](Teaching& t) {
         // Both ends are painted, so the line has kMaxRecordedWrites + 10 writes: 4194304 + 10 =
         // 4194314. They are counted but not kept, so the cell's status can give its colour but
         // not what painted it.
         t.field().Run({Algorithm::kBresenhamLine,
                        Line{0, 0, static_cast<int>(kMaxRecordedWrites) + 9, 0}, kRed});
       },
       {3, 0},
       "Cell (3, 0)   #FF0000",
       "Last operation: BRE Line, 4194314 writes: too many to record (at most 4194304)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TeachingRig rig;
    c.run(rig.teaching);
    PixelSurface surface(kWidth, kHeight);
    // This paint must come before the status calls, because the pixel is turned into a cell by the
    // cell size it sets.
    rig.teaching.field().DrawField(surface, kWidth, kHeight);
    const CellPixel pixel = PixelOf(rig.teaching, c.cell);
    EXPECT_EQ(rig.teaching.CellStatus(pixel.x, pixel.y), c.cellStatus);
    EXPECT_EQ(rig.teaching.RecordStatus(), c.recordStatus);
    EXPECT_EQ(rig.teaching.CellStatus(0, 0), "");  // no cell under the pixel
  }
}

// --- Export --------------------------------------------------------------------

TEST_F(ReplayTest, ExportDrawsTheShownFieldAtItsOwnSizeAndLeavesTheCellSize) {
  PixelSurface exported(400, 300);
  rig.teaching.RenderShownField(exported, 400, 300);
  EXPECT_EQ(std::vector<Pixel>(exported.pixels(), exported.pixels() + 400 * 300),
            Paint(rig.reference, 400, 300));
  // At 400 x 300 a cell has at most (400 - 120) / 23 = 12 pixels. If the export left that in the
  // field, the mouse would find wrong cells until the next paint.
  EXPECT_EQ(rig.field.cellSize, kCellSize);

  // During a replay it is the replayed picture, and the replay goes on
  // showing it afterwards.
  rig.teaching.StartReplay();
  rig.teaching.SetReplayPosition(9);
  RasterField expected;
  BuildExpected(expected, 9);
  exported.Reset(400, 300);
  rig.teaching.RenderShownField(exported, 400, 300);
  EXPECT_EQ(std::vector<Pixel>(exported.pixels(), exported.pixels() + 400 * 300),
            Paint(expected, 400, 300));
  EXPECT_EQ(rig.field.cellSize, kCellSize);
  // An ordinary paint after the export must still give the picture of write 9, so the export may
  // not disturb the replay.
  EXPECT_EQ(Paint(rig.teaching.field()), Paint(expected));
}

// --- Through the shell -----------------------------------------------------------

TEST(TeachingShellTest, AToolDragIsRecordedAndTheReplayIsWhatThePaintShows) {
  TeachingRig rig;
  testing::FakeHost host;
  // The shell works on the teaching model's field and not on rig.core; that is how its operations
  // come to be recorded.
  Shell shell(rig.teaching.field(), host);
  PixelSurface surface(kWidth, kHeight);
  // Needed before any mouse event, since PixelOf and the shell find cells by the painted cell
  // size.
  shell.PaintField(surface, kWidth, kHeight);

  // Set before the command, which takes the tool's colour from it.
  host.nextPick = kRed;
  shell.OnCommand(kToolBreLine);
  const CellPixel from = PixelOf(rig.teaching, {-3, 2});
  const CellPixel to = PixelOf(rig.teaching, {4, -1});
  shell.OnLeftPress(from.x, from.y);
  shell.OnMouseMove(to.x, to.y, true);
  shell.OnLeftRelease(to.x, to.y);

  const OperationRecord* record = rig.teaching.lastRecord();
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->name(), "BRE Line");
  EXPECT_EQ(record->operation(), (Operation{Algorithm::kBresenhamLine, Line{-3, 2, 4, -1}, kRed}));
  // The line is longer in x than in y, so it has one write per column: -3 to 4 are 8 columns.
  ASSERT_EQ(record->totalWrites(), 8);
  EXPECT_EQ(record->writes().front(), (CellWrite{-3, 2, kRed, true}));
  EXPECT_EQ(record->writes().back(), (CellWrite{4, -1, kRed, true}));

  // During the replay the shell paints the picture, and the mouse still
  // finds the cells.
  rig.teaching.StartReplay();
  rig.teaching.SetReplayPosition(1);
  surface.Reset(kWidth, kHeight);
  shell.PaintField(surface, kWidth, kHeight);  // without the help line over the cells
  EXPECT_EQ(surface.PixelAt(from.x, from.y), PixelFromColor(kRed));
  // The field itself is already red here; the empty cell shows that the paint came from the
  // replay.
  EXPECT_EQ(surface.PixelAt(to.x, to.y), PixelFromColor(kEmptyCell));
  EXPECT_EQ(rig.teaching.CellAtPixel(to.x, to.y), (Cell{4, -1}));

  // The next drag ends the replay and is the new record.
  shell.OnLeftPress(to.x, to.y);
  shell.OnLeftRelease(from.x, from.y);
  EXPECT_FALSE(rig.teaching.replaying());
  // The record is fetched anew, since the pointer above was taken before this drag replaced it.
  EXPECT_EQ(rig.teaching.lastRecord()->operation(),
            (Operation{Algorithm::kBresenhamLine, Line{4, -1, -3, 2}, kRed}));
}

}  // namespace
}  // namespace velnor
