// Every operation of the polygon and region code on random fields, clip
// rectangles and polygons (1 to 35 vertices, degenerate and
// self-intersecting ones included), checked against simple references and
// invariants. Each case comes from its own seed; a failure prints it and the
// inputs it produced.
#include <gtest/gtest.h>

#include <chrono>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "field/raster_field.h"
#include "field_recording.h"
#include "polygon/polygon_input.h"

namespace {

// Colour() draws an index from 0 to 4, so a change in length must be made there too. With
// kEmptyCell among the colours, operations also get to erase cells and to look for empty ones.
constexpr ColorRef kPalette[] = {kEmptyCell, 0x000000, 0x0000FF, 0x00FF00, 0x123456};

// Each draw advances the one engine, so adding, removing or reordering draws changes everything a
// seed produces afterwards. The engine's sequence is fixed by the C++ standard but the
// distributions' results are not, so another standard library may build a different case from the
// same seed.
class Rng {
 public:
  explicit Rng(std::uint32_t seed) : engine_(seed) {}
  int Int(int low, int high) { return std::uniform_int_distribution<int>(low, high)(engine_); }
  float Float(float low, float high) {
    return std::uniform_real_distribution<float>(low, high)(engine_);
  }
  bool Chance(double p) { return std::bernoulli_distribution(p)(engine_); }
  ColorRef Colour() { return kPalette[Int(0, 4)]; }

 private:
  std::mt19937 engine_;
};

struct Point {
  float x;
  float y;
};

// Polygons of 1..35 vertices: scattered (mostly self-intersecting), on one
// row, on one point, collinear, with repeated vertices, or fractional.
std::vector<Point> RandomPolygon(Rng& rng, bool integral) {
  const int n = rng.Int(1, kMaxPolygonVertices);
  std::vector<Point> polygon;
  // Kinds 0 and 5 both take the default branch, so about a third of the polygons are scattered.
  const int kind = rng.Int(0, 5);
  const int row = rng.Int(-40, 40);
  const int px = rng.Int(-40, 40);
  for (int i = 0; i < n; ++i) {
    float x = static_cast<float>(rng.Int(-45, 45));
    float y = static_cast<float>(rng.Int(-45, 45));
    if (!integral) {
      x = rng.Float(-45, 45);
      y = rng.Float(-45, 45);
    }
    switch (kind) {
      case 1:
        y = static_cast<float>(row);
        break;
      case 2:
        x = static_cast<float>(px);
        y = static_cast<float>(row);
        break;
      case 3:
        // The points step along one line and start again after seven: vertex 7 equals vertex 0, so
        // longer polygons run over the same segment repeatedly. These coordinates stay whole
        // numbers even when fractional ones were asked for.
        y = static_cast<float>(row + 2 * (i % 7));
        x = static_cast<float>(px + 3 * (i % 7));
        break;
      case 4:
        // The first vertex has no predecessor, and back() on an empty vector is undefined.
        if (i > 0 && rng.Chance(0.5)) {
          x = polygon.back().x;
          y = polygon.back().y;
        }
        break;
      default:
        break;
    }
    polygon.push_back({x, y});
  }
  return polygon;
}

std::string Describe(const std::vector<Point>& polygon) {
  std::ostringstream out;
  // Nine significant digits are enough to read back exactly the same float, so a logged polygon
  // reproduces the case.
  out.precision(9);
  out << "{";
  for (const Point& p : polygon) out << "{" << p.x << ", " << p.y << "}, ";
  out << "}";
  return out.str();
}

// Copies size and cells, but neither clip rectangle nor span pause. For size 4, half is 2 and the
// cells are x = -2..1, y = -1..2: an even grid reaches one further to the left and upwards.
// Callers copy before attaching an observer, which keeps these writes out of the recording.
void Copy(const RasterField& from, RasterField& to) {
  ASSERT_TRUE(to.Resize(from.size));
  const int half = from.size / 2;
  for (int x = -half; x < from.size - half; ++x) {
    for (int y = half - from.size + 1; y <= half; ++y) to.SetCell(x, y, from.GetCell(x, y));
  }
}

std::string WholePicture(const RasterField& field) {
  const int half = field.size / 2;
  // Each colour has its own letter, so a cell painted in the wrong colour makes the pictures
  // differ.
  return Picture(field, -half, half, field.size - 1 - half, half - field.size + 1,
                 {{0x000000, 'k'}, {0x0000FF, 'r'}, {0x00FF00, 'g'}, {0x123456, 'x'}});
}

// The fill as its recursive definition gives it.
void RecursiveFloodFill(RasterField& field, int x, int y, ColorRef newColor, ColorRef target) {
  // The loop stands in for the last of the four calls, the one to y - 1; the order right, left,
  // up, down matters because the writes are compared one by one. newColor must differ from target,
  // since it is the repainted cell no longer matching that ends the recursion.
  for (;;) {
    if (field.GetCell(x, y) != target) return;
    field.SetCell(x, y, newColor);
    RecursiveFloodFill(field, x + 1, y, newColor, target);
    RecursiveFloodFill(field, x - 1, y, newColor, target);
    RecursiveFloodFill(field, x, y + 1, newColor, target);
    --y;
  }
}

// The filter straight from its definition, over storage indices.
std::vector<ColorRef> ReferenceFilter(const RasterField& field, int mask) {
  constexpr int kMasks[3][9] = {
      {1, 1, 1, 1, 1, 1, 1, 1, 1}, {1, 1, 1, 1, 2, 1, 1, 1, 1}, {1, 2, 1, 2, 4, 2, 1, 2, 1}};
  // Each divisor is the sum of its mask's weights, so an area of one colour keeps that colour.
  constexpr int kDivisors[3] = {9, 10, 16};
  const int n = field.size;
  // Border cells have no full neighbourhood and stay kEmptyCell; below size 3 that is the whole
  // grid.
  std::vector<ColorRef> out(static_cast<std::size_t>(n) * n, kEmptyCell);
  for (int i = 1; i + 1 < n; ++i) {
    for (int j = 1; j + 1 < n; ++j) {
      int sums[3] = {0, 0, 0};
      int entry = 0;
      for (int p = i - 1; p <= i + 1; ++p) {
        for (int q = j - 1; q <= j + 1; ++q) {
          const ColorRef v = field.CellAt(p, q);
          for (int c = 0; c < 3; ++c) sums[c] += kMasks[mask][entry] * ((v >> (8 * c)) & 0xFF);
          ++entry;
        }
      }
      // Each channel is divided on its own, rounding down. With mask 2, a centre of 0x0000FF among
      // eight zero cells gives 4 * 255 / 16 = 63. A quotient is at most 255, so no channel spills
      // into the next.
      out[static_cast<std::size_t>(i) * n + j] =
          static_cast<ColorRef>(sums[0] / kDivisors[mask] + 256 * (sums[1] / kDivisors[mask]) +
                                65536 * (sums[2] / kDivisors[mask]));
    }
  }
  return out;
}

void Fill(RasterField& field, const std::vector<Point>& polygon, ColorRef color) {
  // Vertices start at index 1; element 0 is only a placeholder.
  std::vector<float> xs(polygon.size() + 1), ys(polygon.size() + 1);
  for (std::size_t i = 0; i < polygon.size(); ++i) {
    xs[i + 1] = polygon[i].x;
    ys[i + 1] = polygon[i].y;
  }
  field.ScanFillPolygon(xs.data(), ys.data(), color, static_cast<int>(polygon.size()));
}

void CheckClippedLines(Rng& rng, RasterField& field, std::ostringstream& log) {
  for (int k = 0; k < 3; ++k) {
    int x0 = rng.Int(-60, 60), y0 = rng.Int(-60, 60), x1 = rng.Int(-60, 60), y1 = rng.Int(-60, 60);
    // The extreme values make the difference between two coordinates larger than an int can hold,
    // as in 60 - INT_MIN.
    if (rng.Chance(0.1)) x0 = rng.Chance(0.5) ? INT_MIN : INT_MAX;
    if (rng.Chance(0.1)) y1 = rng.Chance(0.5) ? INT_MIN : INT_MAX;
    log << "DrawClippedLine(" << x0 << ", " << y0 << ", " << x1 << ", " << y1 << ")\n";
    RecordingObserver recording(field);
    field.DrawClippedLine(x0, y0, x1, y1, 0x0000FF);
    for (const ObservedWrite& w : recording.writes) {
      ASSERT_TRUE(w.x >= field.clipLeft && w.x <= field.clipRight && w.y >= field.clipBottom &&
                  w.y <= field.clipTop)
          << w;
    }
    const auto inside = [&](int x, int y) {
      return x >= field.clipLeft && x <= field.clipRight && y >= field.clipBottom &&
             y <= field.clipTop;
    };
    // With both ends inside nothing is cut off, so the line must match the unclipped one cell for
    // cell, in the same order.
    if (inside(x0, y0) && inside(x1, y1)) {
      ASSERT_EQ(recording.writes, BresenhamWrites(x0, y0, x1, y1, 0x0000FF));
    }
  }
}

// Fills two copies of the picture, one with an observer and one without, because the fill cuts
// spans to the grid only when nobody observes it. Both must end up looking the same.
void CheckScanFill(Rng& rng, const RasterField& picture, std::ostringstream& log) {
  const bool integral = rng.Chance(0.5);
  const std::vector<Point> polygon = RandomPolygon(rng, integral);
  log << "ScanFillPolygon " << Describe(polygon) << "\n";
  RasterField watched;
  RasterField quiet;
  Copy(picture, watched);
  Copy(picture, quiet);
  watched.SetSpanPause(std::chrono::milliseconds(0));
  quiet.SetSpanPause(std::chrono::milliseconds(0));
  {
    RecordingObserver recording(watched);
    Fill(watched, polygon, 0x00FF00);
    float minX = polygon[0].x, maxX = minX, minY = polygon[0].y, maxY = minY;
    for (const Point& p : polygon) {
      minX = std::min(minX, p.x);
      maxX = std::max(maxX, p.x);
      minY = std::min(minY, p.y);
      maxY = std::max(maxY, p.y);
    }
    int lastRow = INT_MIN;
    for (const ObservedWrite& w : recording.writes) {
      ASSERT_GE(w.y, lastRow) << "rows are painted bottom up";
      lastRow = w.y;
      // Rows follow truncation toward zero: a polygon from y = -2.5 to 3.7 may write rows -2 to 3.
      ASSERT_TRUE(w.y >= std::trunc(minY) && w.y <= std::trunc(maxY)) << w;
      // Integer vertices: crossings stay on the outline, give or take the
      // float drift, which truncation can turn into one cell.
      if (integral) {
        ASSERT_TRUE(w.x >= minX - 1 && w.x <= maxX + 1) << w;
      }
    }
  }
  Fill(quiet, polygon, 0x00FF00);
  ASSERT_EQ(WholePicture(quiet), WholePicture(watched));

  // Far and non-finite vertices: the fill must end and stay inside its tables.
  std::vector<Point> wild = polygon;
  const float kWild[] = {std::numeric_limits<float>::infinity(),
                         -std::numeric_limits<float>::infinity(),
                         std::numeric_limits<float>::quiet_NaN(),
                         3e9f,
                         -3e9f,
                         1e30f,
                         -1e30f};
  // x and y are replaced independently, so a vertex can be wild in one coordinate alone. The
  // unobserved field is used here, since an observer would hear of every cell of spans billions of
  // cells wide.
  for (Point& p : wild) {
    if (rng.Chance(0.2)) p.x = kWild[rng.Int(0, 6)];
    if (rng.Chance(0.2)) p.y = kWild[rng.Int(0, 6)];
  }
  log << "ScanFillPolygon " << Describe(wild) << "\n";
  Fill(quiet, wild, 0x123456);
}

void CheckPolygonClip(Rng& rng, RasterField& field, std::ostringstream& log) {
  std::vector<Point> polygon = RandomPolygon(rng, rng.Chance(0.5));
  log << "ClipPolygon " << Describe(polygon) << "\n";
  const int n = static_cast<int>(polygon.size());
  int room = n;
  // The bound after one pass is the input size of the next, so the room grows over the four
  // passes.
  for (int pass = 0; pass < 4; ++pass) room = ClipPassBound(room);
  // Exactly the room the clipper may need, so that ASan sees any overrun.
  std::vector<float> inX(room), inY(room), outX(room), outY(room);
  for (int i = 0; i < n; ++i) {
    inX[i] = polygon[i].x + kClipOffset;
    inY[i] = polygon[i].y + kClipOffset;
  }
  field.SetClipWindow();
  const int count = field.ClipPolygon(n, inX.data(), inY.data(), outX.data(), outY.data());
  // Fewer than three vertices are answered with -1, which is distinct from 0, a polygon with
  // nothing left after clipping.
  if (n < 3) {
    ASSERT_EQ(count, -1);
    return;
  }
  ASSERT_GE(count, 0);
  ASSERT_LE(count, room);
  // The results are still shifted, so a clipLeft of -5 is compared as 95; the 100 below has to
  // follow kClipOffset. Neighbouring floats at this size are about 0.000015 apart, and the
  // tolerance leaves room for rounding in the computed crossings.
  const auto near = [](float value, float low, float high) {
    return value >= low - 1e-3f && value <= high + 1e-3f;
  };
  for (int i = 0; i < count; ++i) {
    ASSERT_TRUE(near(outX[i], field.clipLeft + 100.0f, field.clipRight + 100.0f) &&
                near(outY[i], field.clipBottom + 100.0f, field.clipTop + 100.0f))
        << outX[i] << ", " << outY[i];
  }
}

// Mixes calls to both lists at random on one input, closings of empty lists included. The polygons
// stay painted in the field for the check that follows.
void CheckPolygonInput(Rng& rng, RasterField& field, std::ostringstream& log) {
  PolygonInput input(field);
  const int calls = rng.Int(1, 45);
  for (int k = 0; k < calls; ++k) {
    const bool clipped = rng.Chance(0.5);
    const int x = rng.Int(-40, 40), y = rng.Int(-40, 40), close = rng.Chance(0.15) ? 1 : 0;
    log << (clipped ? "AddClippedPolygonVertex(" : "AddFilledPolygonVertex(") << x << ", " << y
        << ", " << close << ")\n";
    RecordingObserver recording(field);
    if (clipped) {
      input.AddClippedPolygonVertex(x, y, 0x000000, close);
    } else {
      input.AddFilledPolygonVertex(x, y, 0x000000, close);
    }
    const int count = clipped ? input.clippedPolygonCount() : input.filledPolygonCount();
    ASSERT_LE(count, kMaxPolygonVertices);
    if (close != 0) {
      ASSERT_EQ(count, 0);
    }
  }
}

void CheckFloodFill(Rng& rng, const RasterField& picture, std::ostringstream& log) {
  const int half = picture.size / 2;
  // The start may lie up to two cells beyond the grid, where there is nothing to fill.
  const int x = rng.Int(-half - 2, half + 2), y = rng.Int(-half - 2, half + 2);
  const ColorRef newColor = rng.Colour();
  const ColorRef target = rng.Chance(0.7) ? kNoCell : rng.Colour();
  log << "FloodFill4(" << x << ", " << y << ", " << newColor << ", " << target << ")\n";
  RasterField reference, watched, quiet;
  Copy(picture, reference);
  Copy(picture, watched);
  Copy(picture, quiet);
  std::vector<ObservedWrite> expected;
  {
    RecordingObserver recording(reference);
    // kNoCell as target means the colour found at the start cell. If that is still kNoCell, or
    // already the new colour, nothing may be written, and the recursion above would not end
    // properly without this test.
    ColorRef resolved = target;
    if (target == kNoCell) resolved = reference.GetCell(x, y);
    if (resolved != kNoCell && resolved != newColor) {
      RecursiveFloodFill(reference, x, y, newColor, resolved);
    }
    expected = recording.writes;
  }
  {
    RecordingObserver recording(watched);
    watched.FloodFill4(x, y, newColor, target);
    ASSERT_EQ(recording.writes, expected);
  }
  quiet.FloodFill4(x, y, newColor, target);
  ASSERT_EQ(WholePicture(quiet), WholePicture(reference));
}

void CheckFilter(Rng& rng, RasterField& field, std::ostringstream& log) {
  const int mask = rng.Int(0, 2);
  log << "ApplyFilter(" << mask << ")\n";
  // Computed first, because ApplyFilter changes the field in place.
  const std::vector<ColorRef> expected = ReferenceFilter(field, mask);
  field.ApplyFilter(mask);
  for (int c = 0; c < field.size; ++c) {
    for (int r = 0; r < field.size; ++r) {
      ASSERT_EQ(field.CellAt(c, r), expected[static_cast<std::size_t>(c) * field.size + r])
          << "column " << c << ", row " << r;
    }
  }
}

void RunCase(std::uint32_t caseSeed, std::ostringstream& log) {
  Rng rng(caseSeed);
  RasterField field;
  field.SetSpanPause(std::chrono::milliseconds(0));
  // About one case in seven uses a tiny grid, down to size 0, where borders and empty ranges
  // matter most.
  const int n = rng.Chance(0.15) ? rng.Int(0, 5) : rng.Int(6, 70);
  ASSERT_TRUE(field.Resize(n));
  // A picture of blobs and noise in a few colours, so that regions have shape.
  const int half = n / 2;
  const double density = rng.Float(0, 0.6f);
  for (int x = -half; x < n - half; ++x) {
    for (int y = half - n + 1; y <= half; ++y) {
      if (rng.Chance(density)) field.SetCell(x, y, rng.Colour());
    }
  }
  if (rng.Chance(0.8)) {
    field.SetClipRect(rng.Int(-45, 45), rng.Int(-45, 45), rng.Int(-45, 45), rng.Int(-45, 45));
  }
  log << "size " << n << ", clip rectangle (" << field.clipLeft << ", " << field.clipBottom
      << ") - (" << field.clipRight << ", " << field.clipTop << ")\n";

  // The first two checks work on copies; the later ones draw into the field itself, so each starts
  // from what the one before left. A failed ASSERT leaves only its own check, and the remaining
  // ones still run.
  CheckFloodFill(rng, field, log);
  CheckScanFill(rng, field, log);
  CheckClippedLines(rng, field, log);
  CheckPolygonClip(rng, field, log);
  CheckPolygonInput(rng, field, log);
  CheckFilter(rng, field, log);
}

// Runs one case; a failure names the environment setting that repeats it.
bool RunReported(std::uint32_t caseSeed) {
  std::ostringstream log;
  RunCase(caseSeed, log);
  // HasFailure covers the whole test so far. It points to this case because the caller stops after
  // the first one that fails.
  if (!testing::Test::HasFailure()) return true;
  ADD_FAILURE() << "repeat with VELNOR_RANDOM_CASE=" << caseSeed << "; the case ran:\n"
                << log.str();
  return false;
}

TEST(RandomOperationsTest, EveryOperationKeepsItsInvariants) {
  if (const char* only = std::getenv("VELNOR_RANDOM_CASE")) {
    RunReported(static_cast<std::uint32_t>(std::strtoul(only, nullptr, 10)));
    return;
  }
  // Fixed seeds; the time bound only shortens the run on a slow machine.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  int cases = 0;
  // Up to 1600 cases. Seed 1 covers 100003 to 100202 and seed 2 starts at 200006, so no case runs
  // twice.
  for (const std::uint32_t seed : {1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u}) {
    for (std::uint32_t iteration = 0; iteration < 200; ++iteration) {
      // This leaves the inner loop only; the remaining seeds then stop at their first iteration,
      // as the deadline has passed.
      if (std::chrono::steady_clock::now() > deadline) break;
      if (!RunReported(seed * 100003u + iteration)) return;
      ++cases;
    }
  }
  // The count shows whether the time bound cut the run short.
  std::printf("%d random cases\n", cases);
}

}  // namespace
