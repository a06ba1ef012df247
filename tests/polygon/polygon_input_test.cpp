#include "polygon/polygon_input.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "field/raster_field.h"
#include "field_recording.h"

namespace {

constexpr ColorRef kGreen = 0x00FF00;
constexpr ColorRef kBlue = 0xFF0000;

enum class Tool { kFilled, kClipped };

struct Fixture {
  Fixture() { field.SetSpanPause(std::chrono::milliseconds(0)); }
  void Add(Tool tool, int x, int y, ColorRef color, int close) {
    if (tool == Tool::kFilled) {
      input.AddFilledPolygonVertex(x, y, color, close);
    } else {
      input.AddClippedPolygonVertex(x, y, color, close);
    }
  }
  int Count(Tool tool) const {
    return tool == Tool::kFilled ? input.filledPolygonCount() : input.clippedPolygonCount();
  }
  // Enters the vertices, then closes at the last one, recording the
  // closing call. Answers the fill's writes: what follows the two outline
  // edges (previous vertex to the closing one, first vertex to it), which
  // are checked on the way.
  std::vector<ObservedWrite> EnterAndClose(Tool tool, const std::vector<PolygonVertex>& vertices,
                                           ColorRef color = kBlue) {
    // The vertex list must not be empty. The last vertex is kept back for the closing call, so a
    // list of one closes on an empty polygon. These edges are drawn before recording starts and
    // stay out of the result.
    for (std::size_t i = 0; i + 1 < vertices.size(); ++i) {
      Add(tool, vertices[i].x, vertices[i].y, kGreen, 0);
    }
    const PolygonVertex last = vertices.back();
    const PolygonVertex first = vertices.front();
    std::vector<ObservedWrite> outline;
    // A single vertex has no previous one, so the only edge expected is the closing one, from the
    // vertex to itself.
    if (vertices.size() > 1) {
      const PolygonVertex previous = vertices[vertices.size() - 2];
      outline = BresenhamWrites(previous.x, previous.y, last.x, last.y, color);
    }
    const auto closing = BresenhamWrites(first.x, first.y, last.x, last.y, color);
    outline.insert(outline.end(), closing.begin(), closing.end());

    RecordingObserver recording(field);
    Add(tool, last.x, last.y, color, 1);
    std::vector<ObservedWrite>& writes = recording.writes;
    EXPECT_GE(writes.size(), outline.size());
    // EXPECT_GE does not stop the function, so the split is capped at the number of writes;
    // otherwise it could lie past the end.
    const auto split =
        writes.begin() + static_cast<std::ptrdiff_t>(std::min(outline.size(), writes.size()));
    EXPECT_EQ(std::vector<ObservedWrite>(writes.begin(), split), outline);
    EXPECT_EQ(Count(tool), 0) << "the closing empties the list";
    return {split, writes.end()};
  }

  // Must stay declared before input: members are built in declaration order, and input is
  // constructed with this field.
  RasterField field;
  PolygonInput input{field};
};

struct ClosingCase {
  const char* name;
  Tool tool;
  bool clipRect;                        // the clip rectangle (-5, -5) - (5, 5), or none
  std::vector<PolygonVertex> vertices;  // the last one comes with the closing call
  int left, top, right, bottom;
  std::string fill;  // the cells the fill writes; empty: it writes nothing
};

// In the clipped triangle the slanted side lies at x = 10 * (1 - 3/4) = 2.5 on row 3, which
// truncates to 2, so cells 0 to 2 are painted; on row 1 it lies at 7.5 and the rectangle ends the
// span at 5. With one or two vertices the clipped tool fills nothing, while the filled tool still
// paints the point or segment.
TEST(PolygonInputTest, ClosingFillsAsEnteredOrInsideTheClipRectangle) {
  const ClosingCase cases[] = {
      {"filled rectangle",
       Tool::kFilled,
       false,
       {{0, 0}, {4, 0}, {4, 3}, {0, 3}},
       -1,
       4,
       5,
       -1,
       Rows({".......", ".#####.", ".#####.", ".#####.", ".#####.", "......."})},
      // The outline is drawn whole, the fill stops at x = 5.
      {"clipped triangle",
       Tool::kClipped,
       true,
       {{0, 0}, {10, 0}, {0, 4}},
       -1,
       5,
       7,
       -1,
       Rows({".........", ".#.......", ".###.....", ".######..", ".######..", ".######..",
             "........."})},
      {"clipped without a rectangle",
       Tool::kClipped,
       false,
       {{0, 0}, {10, 0}, {0, 4}},
       -1,
       5,
       7,
       -1,
       ""},
      {"filled, closed on an empty list",
       Tool::kFilled,
       false,
       {{2, 3}},
       1,
       4,
       3,
       2,
       Rows({"...", ".#.", "..."})},
      {"clipped, closed on an empty list", Tool::kClipped, true, {{2, 3}}, 1, 4, 3, 2, ""},
      // One cell per row along the segment.
      {"filled, two vertices",
       Tool::kFilled,
       false,
       {{0, 0}, {2, 2}},
       -1,
       3,
       3,
       -1,
       Rows({".....", "...#.", "..#..", ".#...", "....."})},
      {"clipped, two vertices", Tool::kClipped, true, {{0, 0}, {2, 2}}, -1, 3, 3, -1, ""},
      {"clipped, wholly beyond the left edge",
       Tool::kClipped,
       true,
       {{-9, 0}, {-6, 0}, {-6, 3}},
       -10,
       4,
       -5,
       -1,
       ""},
  };
  for (const ClosingCase& c : cases) {
    SCOPED_TRACE(c.name);
    Fixture f;
    if (c.clipRect) f.field.SetClipRect(-5, -5, 5, 5);
    const auto fill = f.EnterAndClose(c.tool, c.vertices);
    // A picture covers just its window, so an empty expectation is checked on the list of writes
    // itself, where a stray cell anywhere counts.
    if (c.fill.empty()) {
      EXPECT_TRUE(fill.empty());
    } else {
      EXPECT_EQ(WritesPicture(fill, c.left, c.top, c.right, c.bottom), c.fill);
    }
  }
}

TEST(PolygonInputTest, ClippedFillOfFractionalVerticesStaysInside) {
  // The clipped polygon (-3, 0), (0, -0.25), (0, 4.25), (-3, 6) has an edge
  // within its lowest row; once it left the crossing list too late, row 6
  // was painted from -72 to -3, outside the rectangle.
  Fixture f;
  f.field.SetClipRect(-10, -10, 0, 10);
  // The side x = 0 cuts two edges: (9, -1) to (-3, 0) after 9/12 of its length, at y = -1 + 0.75 =
  // -0.25, and (-3, 6) to (9, -1) after 3/12, at y = 6 - 1.75 = 4.25.
  const auto fill = f.EnterAndClose(Tool::kClipped, {{9, -1}, {-3, 0}, {-3, 6}});
  EXPECT_EQ(WritesPicture(fill, -4, 7, 1, -1), Rows({
                                                   "......",
                                                   ".#....",
                                                   ".###..",
                                                   ".####.",
                                                   ".####.",
                                                   ".####.",
                                                   ".####.",
                                                   "....#.",
                                                   "......",
                                               }));
  for (const ObservedWrite& w : fill) EXPECT_TRUE(w.x >= -10 && w.x <= 0) << w;
}

TEST(PolygonInputTest, ClippedClosingHoldsEveryPolygonTheClipperCanReturn) {
  // A zigzag of 35 vertices across the rectangle comes back with far more
  // than the 14 vertices a closing buffer was once sized for.
  std::vector<PolygonVertex> zigzag;
  // With 35 vertices y runs from -17 to 17, inside the rectangle, so only its left and right sides
  // cut. Each of the 34 slanted edges crosses both x = -5 and x = 5, which makes 68 crossing
  // points; the closing edge lies at x = -20, wholly outside.
  for (int i = 0; i < kMaxPolygonVertices; ++i) {
    zigzag.push_back({i % 2 == 0 ? -20 : 20, -17 + i});
  }
  // A separate field calls the clipper directly, to show that this input really yields a large
  // polygon before the same zigzag goes through the closing call. The window is set after the
  // rectangle and before clipping.
  RasterField probe;
  probe.SetClipRect(-5, -20, 5, 20);
  probe.SetClipWindow();
  float inX[kMaxClippedVertices], inY[kMaxClippedVertices];
  float outX[kMaxClippedVertices], outY[kMaxClippedVertices];
  for (int i = 0; i < kMaxPolygonVertices; ++i) {
    inX[i] = static_cast<float>(zigzag[i].x + kClipOffset);
    inY[i] = static_cast<float>(zigzag[i].y + kClipOffset);
  }
  const int clipped = probe.ClipPolygon(kMaxPolygonVertices, inX, inY, outX, outY);
  EXPECT_GT(clipped, 14);
  EXPECT_LE(clipped, kMaxClippedVertices);

  Fixture f;
  f.field.SetClipRect(-5, -20, 5, 20);
  const auto fill = f.EnterAndClose(Tool::kClipped, zigzag);
  // Without this check the loop below would pass on an empty fill.
  EXPECT_FALSE(fill.empty());
  for (const ObservedWrite& w : fill) EXPECT_TRUE(w.x >= -5 && w.x <= 5) << w;
}

// The clipped polygon's fill as the plain scan-line fill makes it, with only
// its writes inside the rectangle kept: what the clipped closing must write.
std::vector<ObservedWrite> PlainFillInside(const std::vector<PolygonVertex>& polygon,
                                           const RasterField& clipped, ColorRef color) {
  RasterField field;
  field.SetSpanPause(std::chrono::milliseconds(0));
  field.SetClipRect(clipped.clipLeft, clipped.clipBottom, clipped.clipRight, clipped.clipTop);
  field.SetClipWindow();
  float inX[kMaxClippedVertices] = {}, inY[kMaxClippedVertices] = {};
  float outX[kMaxClippedVertices + 1] = {}, outY[kMaxClippedVertices + 1] = {};
  const int n = static_cast<int>(polygon.size());
  for (int i = 0; i < n; ++i) {
    inX[i] = static_cast<float>(polygon[i].x + kClipOffset);
    inY[i] = static_cast<float>(polygon[i].y + kClipOffset);
  }
  const int result = field.ClipPolygon(n, inX, inY, outX + 1, outY + 1);
  if (result < 1) return {};
  for (int i = 1; i <= result; ++i) {
    outX[i] -= static_cast<float>(kClipOffset);
    outY[i] -= static_cast<float>(kClipOffset);
  }
  RecordingObserver recording(field);
  field.ScanFillPolygon(outX, outY, color, result);
  std::vector<ObservedWrite> inside;
  for (const ObservedWrite& w : recording.writes) {
    if (w.x >= field.clipLeft && w.x <= field.clipRight && w.y >= field.clipBottom &&
        w.y <= field.clipTop) {
      inside.push_back(w);
    }
  }
  return inside;
}

struct ClippedCase {
  int x0, y0, x1, y1;  // two opposite corners of the clip rectangle, as the tool takes them
  std::vector<PolygonVertex> polygon;
};

// The command line that repeats a case, for the failure message.
std::string CliCommand(const ClippedCase& c) {
  std::ostringstream text;
  text << "velnor-cli trace --clip " << c.x0 << ' ' << c.y0 << ' ' << c.x1 << ' ' << c.y1
       << " clipped-polygon";
  for (const PolygonVertex& v : c.polygon) text << ' ' << v.x << ',' << v.y;
  return text.str();
}

// Whether the closing of c writes its fill inside the clip rectangle, and
// there exactly as the plain fill does; a failure names the command line.
bool ClippedFillIsTheInsideOfThePlainFill(const ClippedCase& c) {
  Fixture f;
  f.field.SetClipRect(c.x0, c.y0, c.x1, c.y1);
  const RasterField& clip = f.field;
  const std::vector<ObservedWrite> fill = f.EnterAndClose(Tool::kClipped, c.polygon);
  for (const ObservedWrite& w : fill) {
    // The rectangle's bounds are inclusive: its border cells are inside.
    if (w.x < clip.clipLeft || w.x > clip.clipRight || w.y < clip.clipBottom ||
        w.y > clip.clipTop) {
      ADD_FAILURE() << "fill write " << w << " outside the clip rectangle; repeat with\n  "
                    << CliCommand(c);
      return false;
    }
  }
  if (fill != PlainFillInside(c.polygon, clip, kBlue)) {
    ADD_FAILURE() << "the fill inside the rectangle changed; repeat with\n  " << CliCommand(c);
    return false;
  }
  return !::testing::Test::HasFailure();
}

TEST(PolygonInputTest, ClippedFillWritesOnlyInsideTheClipRectangle) {
  // Reported cases: vertices of the clipped polygon a hair below a border
  // row, and edges whose x, stepped on from a lower end with a fractional y,
  // runs past the rectangle on their last rows: cells (-8, 3) and (-7, 3)
  // were filled left of x = -6. The second one's edge lies a hair off
  // horizontal and once ran a row of a million cells.
  const ClippedCase reported[] = {
      {-6, -5, 6, 5, {{2, 16}, {-24, 6}, {26, -1}}},
      {14, 0, 1, 3, {{5, -93}, {4, 90}, {21, 0}}},
      {2, -20, 6, 14, {{4, 9}, {20, 9}, {-9, -1}}},
  };
  for (const ClippedCase& c : reported) {
    if (!ClippedFillIsTheInsideOfThePlainFill(c)) return;
  }
  // Row 3 starts at the border column x = -6, as it did, and no further left.
  Fixture f;
  f.field.SetClipRect(-6, -5, 6, 5);
  const auto fill = f.EnterAndClose(Tool::kClipped, {{2, 16}, {-24, 6}, {26, -1}});
  EXPECT_EQ(WritesPicture(fill, -8, 6, 7, 0), Rows({
                                                  "................",
                                                  "..#############.",
                                                  "..#############.",
                                                  "..#############.",
                                                  ".......########.",
                                                  "..............#.",
                                                  "................",
                                              }));

  // Random triangles and small polygons across random rectangles, from one
  // seed; the time bound only shortens the run on a slow machine.
  std::mt19937 rng(20270104);
  const auto number = [&](int low, int high) {
    return std::uniform_int_distribution<int>(low, high)(rng);
  };
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  int cases = 0;
  for (; cases < 10000 && std::chrono::steady_clock::now() < deadline; ++cases) {
    ClippedCase c{number(-20, 20), number(-20, 20), number(-20, 20), number(-20, 20), {}};
    if (c.x0 == c.x1) ++c.x1;  // a rectangle of no width fills nothing
    const int reach = number(0, 3) == 0 ? 100 : 30;
    const int vertices = number(0, 3) == 0 ? number(4, 8) : 3;
    for (int i = 0; i < vertices; ++i)
      c.polygon.push_back({number(-reach, reach), number(-reach, reach)});
    if (!ClippedFillIsTheInsideOfThePlainFill(c)) return;
  }
  std::printf("%d random clipped polygons\n", cases);
}

TEST(PolygonInputTest, AFullListTakesNoFurtherVertex) {
  for (const Tool tool : {Tool::kFilled, Tool::kClipped}) {
    Fixture f;
    // The rectangle holds the whole ring of radius 20. The clipped tool needs it, or its closing
    // would leave the centre unpainted.
    f.field.SetClipRect(-30, -30, 30, 30);
    std::vector<PolygonVertex> ring;
    for (int i = 0; i < kMaxPolygonVertices; ++i) {
      const double angle = 2 * 3.14159265358979 * i / kMaxPolygonVertices;
      ring.push_back({static_cast<int>(std::lround(20 * std::cos(angle))),
                      static_cast<int>(std::lround(20 * std::sin(angle)))});
      f.Add(tool, ring.back().x, ring.back().y, kGreen, 0);
    }
    EXPECT_EQ(f.Count(tool), kMaxPolygonVertices);
    EXPECT_TRUE(tool == Tool::kFilled ? f.input.filledPolygonFull() : f.input.clippedPolygonFull());
    {
      RecordingObserver recording(f.field);
      f.Add(tool, 25, 25, kGreen, 0);
      EXPECT_TRUE(recording.writes.empty()) << "a 36th vertex draws nothing";
    }
    EXPECT_EQ(f.Count(tool), kMaxPolygonVertices);

    // Closing a full list: the closing edge joins the first and the 35th
    // vertex, the fill uses those 35, and (25, 25) is not touched.
    RecordingObserver recording(f.field);
    f.Add(tool, 25, 25, kBlue, 1);
    const auto closing =
        BresenhamWrites(ring.front().x, ring.front().y, ring.back().x, ring.back().y, kBlue);
    // This has to be an ASSERT, because the range built next would run past the end of a shorter
    // list. It is strictly greater because fill writes must follow the closing edge.
    ASSERT_GT(recording.writes.size(), closing.size());
    EXPECT_EQ(std::vector<ObservedWrite>(
                  recording.writes.begin(),
                  recording.writes.begin() + static_cast<std::ptrdiff_t>(closing.size())),
              closing);
    EXPECT_EQ(f.field.GetCell(0, 0), kBlue);
    EXPECT_EQ(f.field.GetCell(25, 25), kEmptyCell);
    EXPECT_EQ(f.Count(tool), 0);
  }
}

TEST(PolygonInputTest, TheTwoListsAreIndependent) {
  Fixture f;
  f.input.AddFilledPolygonVertex(0, 0, kGreen, 0);
  f.input.AddFilledPolygonVertex(6, 0, kGreen, 0);
  f.input.AddFilledPolygonVertex(6, 5, kGreen, 0);
  f.input.AddClippedPolygonVertex(-9, -9, kGreen, 0);
  f.input.AddClippedPolygonVertex(-9, 9, kGreen, 0);
  RecordingObserver recording(f.field);
  f.input.AddFilledPolygonVertex(-4, 8, kGreen, 0);  // joined to (6, 5)
  // The latest vertex entered overall was (-9, 9), in the clipped list; an edge from (6, 5) shows
  // that each list keeps its own previous vertex.
  EXPECT_EQ(recording.writes, BresenhamWrites(6, 5, -4, 8, kGreen));
  recording.writes.clear();
  f.input.AddFilledPolygonVertex(-4, 8, kGreen, 0);  // on the previous one: a one-cell edge
  EXPECT_EQ(recording.writes, (std::vector<ObservedWrite>{{-4, 8, kGreen}}));
  // The repeated (-4, 8) is stored as a vertex of its own: three, then two more.
  EXPECT_EQ(f.input.filledPolygonCount(), 5);
  EXPECT_EQ(f.input.clippedPolygonCount(), 2);
  EXPECT_EQ(f.input.clippedPolygon()[1].y, 9);
}

TEST(PolygonInputTest, AfterAClosingTheNextVertexStartsANewPolygon) {
  Fixture f;  // no clip rectangle: the clipped closing fills nothing
  f.EnterAndClose(Tool::kClipped, {{0, 0}, {10, 0}, {0, 4}});
  RecordingObserver recording(f.field);
  f.input.AddClippedPolygonVertex(3, 3, kGreen, 0);
  // A vertex left over from the closed polygon would show here as an edge from (0, 4) to (3, 3).
  EXPECT_TRUE(recording.writes.empty());
  EXPECT_EQ(f.input.clippedPolygonCount(), 1);
}

}  // namespace
