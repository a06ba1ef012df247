// Tracing never changes which cells an operation writes, or their order: on
// seeded random sequences of every operation, a field with a step-trace
// observer makes the very writes of one without (both watched by a write
// recorder), and ends with the same cells as a field nobody watches, which
// takes the untraced fast paths. A failure prints the seed and the operation.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "field/raster_field.h"
#include "polygon/polygon_input.h"
#include "recording_observer.h"
#include "step_trace_recorder.h"

namespace {

struct Side {
  explicit Side(int size) : polygons(field) {
    field.SetSpanPause(std::chrono::milliseconds(0));
    field.Resize(size);
  }
  RasterField field;
  PolygonInput polygons;
};

TEST(StepTraceIdentityTest, TracedRunsWriteWhatUntracedRunsWrite) {
  for (std::uint32_t seed = 1; seed <= 400; ++seed) {
    std::mt19937 rng(seed);
    const auto between = [&](int low, int high) {
      return std::uniform_int_distribution<int>(low, high)(rng);
    };
    const int size = between(1, 40);
    Side watched(size), traced(size), plain(size);
    RecordingObserver watchedWrites(watched.field);
    StepTraceRecorder tracedWrites(traced.field);
    Side* sides[] = {&watched, &traced, &plain};
    for (int step = 0; step < 25; ++step) {
      const int operation = between(0, 11);
      const int a = between(-30, 30), b = between(-30, 30);
      const int c = between(-30, 30), d = between(-30, 30);
      const ColorRef color =
          between(0, 3) == 0 ? kEmptyCell : static_cast<ColorRef>(rng()) & 0xFFFFFF;
      const int mask = between(0, 2);
      const int close = between(0, 3) == 0 ? 1 : 0;
      std::ostringstream what;
      what << "seed " << seed << ", size " << size << ", step " << step << ": operation "
           << operation << " (" << a << ", " << b << ", " << c << ", " << d << ") colour "
           << std::hex << color;
      SCOPED_TRACE(what.str());
      watchedWrites.writes.clear();
      tracedWrites.writes.clear();
      tracedWrites.unpairedWrites = 0;
      for (Side* side : sides) {
        RasterField& f = side->field;
        switch (operation) {
          case 0:
            f.DrawLineBresenham(a, b, c, d, color);
            break;
          case 1:
            f.DrawLineDDA(a, b, c, d, color);
            break;
          case 2:
            f.DrawLineIntensity(a, b, c, d);
            break;
          case 3:
            f.DrawCircleBresenham(a, b, c / 2, color);
            break;
          case 4:
            f.DrawCircleMichener(a, b, c / 2, color);
            break;
          case 5:
            f.SetClipRect(a / 2, b / 2, c / 2, d / 2);
            break;
          case 6:
            f.DrawClippedLine(a, b, c, d, color);
            break;
          case 7:
            side->polygons.AddFilledPolygonVertex(a, b, color, close);
            break;
          case 8:
            side->polygons.AddClippedPolygonVertex(a, b, color, close);
            break;
          case 9:
            f.FloodFill4(a / 2, b / 2, color, kNoCell);
            break;
          case 10:
            f.ApplyFilter(mask);
            break;
          default:
            f.FillSpan(color, a, b, c);
            break;
        }
      }
      ASSERT_EQ(tracedWrites.writes, watchedWrites.writes);
      // FillSpan alone has no algorithm behind it; the filter writes nothing.
      if (operation != 11) {
        ASSERT_EQ(tracedWrites.unpairedWrites, 0);
      }
      for (int column = 0; column < size; ++column) {
        for (int row = 0; row < size; ++row) {
          ASSERT_EQ(traced.field.CellAt(column, row), plain.field.CellAt(column, row))
              << "cell at column " << column << ", row " << row;
        }
      }
    }
  }
}

}  // namespace
