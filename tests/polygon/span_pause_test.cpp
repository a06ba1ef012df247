// The fill's pause before each span can be routed elsewhere (the browser
// build yields to its event loop there); the cells and their order stay.
#include <gtest/gtest.h>

#include <chrono>
#include <vector>

#include "field/raster_field.h"
#include "recording_observer.h"

namespace {

using std::chrono::milliseconds;

// What the replaced pause saw: the pause asked for, and how many writes the
// field had made by then.
struct PauseCall {
  milliseconds pause;
  std::size_t writesBefore;
  friend bool operator==(const PauseCall&, const PauseCall&) = default;
};
std::vector<PauseCall> pauseCalls;
const RecordingObserver* watched = nullptr;

void RecordPause(milliseconds pause) { pauseCalls.push_back({pause, watched->writes.size()}); }

// A triangle of rows y = 0 .. 3: spans of 7, 5, 3 and 1 cells.
void FillTriangle(RasterField& field) {
  const float xs[] = {0, -3.5f, 3.5f, 0};
  const float ys[] = {0, 0, 0, 3.5f};
  field.ScanFillPolygon(xs, ys, 0x0000FF, 3);
}

TEST(SpanPauseTest, AReplacedPauseRunsBeforeEachSpanAndTheWritesStayTheSame) {
  RasterField reference;
  RecordingObserver expected(reference);
  reference.SetSpanPause(milliseconds(1));
  FillTriangle(reference);  // sleeps, as it does unless told otherwise

  RasterField field;
  RecordingObserver observed(field);
  watched = &observed;
  pauseCalls.clear();
  field.SetSpanPause(milliseconds(7));
  field.SetSpanPauseFunction(&RecordPause);
  FillTriangle(field);

  EXPECT_EQ(observed.writes, expected.writes);
  ASSERT_FALSE(pauseCalls.empty());
  // One pause per span, each before its span's writes: the writes between
  // two pauses are one row's. (The horizontal bottom edge is written before
  // the spans, without a pause.)
  for (std::size_t i = 0; i < pauseCalls.size(); ++i) {
    EXPECT_EQ(pauseCalls[i].pause, milliseconds(7));
    const std::size_t end =
        i + 1 < pauseCalls.size() ? pauseCalls[i + 1].writesBefore : observed.writes.size();
    ASSERT_LT(pauseCalls[i].writesBefore, end) << "pause " << i << " has no span after it";
    for (std::size_t w = pauseCalls[i].writesBefore; w < end; ++w) {
      EXPECT_EQ(observed.writes[w].y, observed.writes[pauseCalls[i].writesBefore].y);
    }
  }
}

TEST(SpanPauseTest, NoPauseMeansTheFunctionIsNotCalled) {
  RasterField field;
  RecordingObserver observed(field);
  watched = &observed;
  pauseCalls.clear();
  field.SetSpanPause(milliseconds(0));
  field.SetSpanPauseFunction(&RecordPause);
  FillTriangle(field);
  EXPECT_TRUE(pauseCalls.empty());
  EXPECT_FALSE(observed.writes.empty());
}

}  // namespace
