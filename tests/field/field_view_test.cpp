// The view's calls, checked one by one on a recording surface.
#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <string>
#include <vector>

#include "recording_surface.h"

namespace {

using Kind = SurfaceCall::Kind;

// LinesOf fills this by position, so the fields must stay in the order start, end, pen.
struct Line {
  int x0, y0, x1, y1;
  int penWidth;
  ColorRef penColor;
};

// Every LineTo with the pen it was drawn with.
std::vector<Line> LinesOf(const RecordingSurface& surface) {
  std::vector<Line> lines;
  for (const SurfaceCall& call : surface.CallsOf(Kind::kLineTo)) {
    // The lookup runs after the paint, when the view has already deleted its own pens, so it
    // relies on the surface keeping the record of a deleted object.
    const auto& pen = surface.objects.at(call.object);
    lines.push_back({call.a, call.b, call.c, call.d, pen.width, pen.color});
  }
  return lines;
}

// Keeps the drawing order, because the tests take entry k for grid line k. A line without length
// would land both here and in HorizontalLines.
std::vector<Line> VerticalLines(const RecordingSurface& surface) {
  std::vector<Line> result;
  for (const Line& line : LinesOf(surface)) {
    if (line.x0 == line.x1) result.push_back(line);
  }
  return result;
}

std::vector<Line> HorizontalLines(const RecordingSurface& surface) {
  std::vector<Line> result;
  for (const Line& line : LinesOf(surface)) {
    if (line.y0 == line.y1) result.push_back(line);
  }
  return result;
}

// Index of the first call of the given kind (and text, if any), or -1.
int IndexOf(const RecordingSurface& surface, Kind kind, const std::string& text = "") {
  for (std::size_t i = 0; i < surface.calls.size(); ++i) {
    if (surface.calls[i].kind == kind && (text.empty() || surface.calls[i].text == text)) {
      return static_cast<int>(i);
    }
  }
  return -1;
}

int LastIndexOf(const RecordingSurface& surface, Kind kind) {
  // The index is unsigned, so test and decrement are one step: the body sees size - 1 down to 0,
  // and an empty record skips the loop.
  for (std::size_t i = surface.calls.size(); i-- > 0;) {
    if (surface.calls[i].kind == kind) return static_cast<int>(i);
  }
  return -1;
}

// The object books after a paint: nothing misused, nothing left alive, and
// the surface's own pen and brush selected again.
void ExpectObjectsReturned(const RecordingSurface& surface) {
  // gtest evaluates the streamed part only on failure, so front() is reached only when misuse has
  // an entry.
  EXPECT_TRUE(surface.misuse.empty()) << surface.misuse.front();
  EXPECT_EQ(surface.LiveCreatedObjects(), 0);
  EXPECT_EQ(surface.selectedPen, RecordingSurface::kStockPen);
  EXPECT_EQ(surface.selectedBrush, RecordingSurface::kStockBrush);
}

TEST(FieldViewTest, GridLinesAxesAndLabelsAt742x446) {
  RasterField field;
  field.gridColor = 0x123456;
  RecordingSurface surface;
  field.DrawField(surface, 742, 446);

  EXPECT_EQ(field.cellSize, 6);
  const std::vector<Line> vertical = VerticalLines(surface);
  const std::vector<Line> horizontal = HorizontalLines(surface);
  // Asserted rather than expected, because the loop below indexes both lists up to 61.
  ASSERT_EQ(vertical.size(), 62u);
  ASSERT_EQ(horizontal.size(), 62u);
  for (int k = 0; k <= 61; ++k) {
    SCOPED_TRACE("line " + std::to_string(k));
    const int at = 26 + 6 * k;
    const int width = at == 206 || at == 212 ? 2 : 1;
    const Line& v = vertical[static_cast<std::size_t>(k)];
    const Line& h = horizontal[static_cast<std::size_t>(k)];
    EXPECT_EQ((std::vector<int>{v.x0, v.y0, v.x1, v.y1}), (std::vector<int>{at, 20, at, 398}));
    EXPECT_EQ((std::vector<int>{h.x0, h.y0, h.x1, h.y1}), (std::vector<int>{20, at, 398, at}));
    EXPECT_EQ(v.penWidth, width);
    EXPECT_EQ(h.penWidth, width);
    EXPECT_EQ(v.penColor, 0x123456u);
    EXPECT_EQ(h.penColor, 0x123456u);
  }
  // Every vertical line comes before the first horizontal one.
  EXPECT_EQ(LinesOf(surface)[61].x0, 392);
  EXPECT_EQ(LinesOf(surface)[62].y0, 26);

  const std::vector<SurfaceCall> texts = surface.CallsOf(Kind::kDrawLabel);
  ASSERT_EQ(texts.size(), 4u);
  // The column label is centred on the middle of the centre cell, 206 + 6 / 2 = 209. The row label
  // starts 8 pixels above that middle, at 201, since the alignment fixes the top of a text. The
  // size text starts 110 pixels left of the right edge, at 742 - 110 = 632.
  const struct {
    int x, y;
    TextAlign align;
    const char* text;
  } kTexts[] = {
      {209, 2, TextAlign::kCenterTop, "0"},
      {10, 201, TextAlign::kCenterTop, "0"},
      {632, 20, TextAlign::kLeftTop, "Field size:"},
      {632, 36, TextAlign::kLeftTop, "61 x 61"},
  };
  for (std::size_t i = 0; i < 4; ++i) {
    SCOPED_TRACE(kTexts[i].text);
    EXPECT_EQ(texts[i].a, kTexts[i].x);
    EXPECT_EQ(texts[i].b, kTexts[i].y);
    EXPECT_EQ(texts[i].align, kTexts[i].align);
    EXPECT_EQ(texts[i].text, kTexts[i].text);
  }
  ExpectObjectsReturned(surface);
}

TEST(FieldViewTest, LabelsFollowTheirAxisLines) {
  RasterField field;
  RecordingSurface surface;
  field.DrawField(surface, 742, 446);
  // The "0" above the centre column comes right after its left axis line,
  // the one left of the centre row right after its top axis line.
  const int first = IndexOf(surface, Kind::kDrawLabel, "0");
  // Guards the two look-backs below: with a smaller value the cast to size_t would turn a negative
  // index into a huge one.
  ASSERT_GE(first, 2);
  EXPECT_EQ(surface.calls[static_cast<std::size_t>(first - 2)].kind, Kind::kLineTo);
  // In a LineTo record c is the x of the end point, so 206 names the left axis line. One selection
  // is expected between that line and its label.
  EXPECT_EQ(surface.calls[static_cast<std::size_t>(first - 2)].c, 206);
  EXPECT_EQ(surface.calls[static_cast<std::size_t>(first - 1)].kind, Kind::kSelectObject);
}

TEST(FieldViewTest, PaintedCellsAreFilledInsideTheirGridLines) {
  RasterField field;
  field.SetCell(0, 0, 0x0000FF);
  field.SetCell(-30, 30, 0x000000);  // top-left corner, black
  field.SetCell(5, 5, kEmptyCell);   // painted white: looks empty
  RecordingSurface surface;
  field.DrawField(surface, 742, 446);

  const std::vector<SurfaceCall> fills = surface.CallsOf(Kind::kFillRect);
  // Three cells are set but two fills appear, as a cell holding kEmptyCell gets none. The
  // assertion also gives the order checks below their meaning: without fills LastIndexOf would
  // answer -1, which is less than a label's index.
  ASSERT_EQ(fills.size(), 2u);
  // Column order: the corner (column 0) before the centre (column 30).
  EXPECT_EQ((std::vector<int>{fills[0].a, fills[0].b, fills[0].c, fills[0].d}),
            (std::vector<int>{27, 27, 32, 32}));
  EXPECT_EQ(surface.objects.at(fills[0].object).color, 0x000000u);
  // Cell x = 0 is column 30, whose left grid line is at 20 + 6 * 31 = 206. The fill starts one
  // pixel inside it, at 207, and stops before the next line at 212.
  EXPECT_EQ((std::vector<int>{fills[1].a, fills[1].b, fills[1].c, fills[1].d}),
            (std::vector<int>{207, 207, 212, 212}));
  EXPECT_EQ(surface.objects.at(fills[1].object).color, 0x0000FFu);

  // Cells come after the grid and before the size text.
  EXPECT_GT(IndexOf(surface, Kind::kFillRect), LastIndexOf(surface, Kind::kLineTo));
  EXPECT_LT(LastIndexOf(surface, Kind::kFillRect),
            IndexOf(surface, Kind::kDrawLabel, "Field size:"));
  ExpectObjectsReturned(surface);
}

TEST(FieldViewTest, OneCellBrushAtATimeEachOfTheCellsColour) {
  RasterField field;
  // Runs of equal colours, an empty gap, and a colour coming back.
  const ColorRef colors[] = {0x0000FF, 0x0000FF, 0x00FF00, 0x0000FF, 0x000000};
  for (int y = 0; y < 5; ++y) field.SetCell(0, 10 - y, colors[y]);
  field.SetCell(0, -10, 0x00FF00);
  field.SetCell(1, 0, 0x00FF00);
  RecordingSurface surface;
  field.DrawField(surface, 742, 446);

  // Replays creations and deletions in order, so that at each fill the set holds the brushes alive
  // at that moment. Deleted pens do no harm: their handles are not in the set and erase ignores
  // them.
  std::set<SurfaceObject> liveBrushes;
  int fills = 0;
  for (const SurfaceCall& call : surface.calls) {
    if (call.kind == Kind::kCreateSolidBrush) liveBrushes.insert(call.object);
    if (call.kind == Kind::kDeleteObject) liveBrushes.erase(call.object);
    EXPECT_LE(liveBrushes.size(), 1u);
    if (call.kind != Kind::kFillRect) continue;
    ++fills;
    // Map the fill back to its cell and compare the brush with the cell.
    const int column = (call.a - 21) / 6 - 1;
    // Undoes the view's mapping: a fill starts at 21 + 6 * (index + 1), so 207 gives 186 / 6 - 1 =
    // 30. CellAt takes such indexes, counted from the top-left corner, unlike SetCell, which
    // counts from the centre with y going up.
    const int row = (call.b - 21) / 6 - 1;
    EXPECT_EQ(call.c, call.a + 5);
    EXPECT_EQ(call.d, call.b + 5);
    ASSERT_EQ(liveBrushes.count(call.object), 1u);
    EXPECT_EQ(surface.objects.at(call.object).color, field.CellAt(column, row));
  }
  EXPECT_EQ(fills, 7);
  ExpectObjectsReturned(surface);
}

TEST(FieldViewTest, CellSizeRule) {
  // The size is (width - 120) / (N + 2) if height is at least width - 100, else (height - 20) / (N
  // + 2). For 742 x 446 and N = 21 that is 426 / 23 = 18. The cases at the ends of int need wider
  // arithmetic, since INT_MIN - 120 does not fit in an int.
  const struct {
    int width, height, n, cellSize;
  } kCases[] = {
      {742, 446, 61, 6},
      {1000, 300, 61, 4},  // height rule: 280 / 63
      {500, 600, 61, 6},   // width rule: 380 / 63
      {600, 500, 61, 7},   // height exactly width - 100: width rule
      {742, 446, 21, 18},
      {742, 446, 0, 213},
      {100, 10, 61, 0},
      {0, 0, 61, -1},        // -120 / 63, truncated toward zero
      {-500, -300, 61, -9},  // width rule: -620 / 63
      {INT_MAX, INT_MAX, 61, 34087040},
      {INT_MIN, INT_MIN, 61, -34087043},
      {INT_MAX, INT_MIN, 61, -34087042},  // height rule
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height) + ", N " +
                 std::to_string(c.n));
    RasterField field;
    ASSERT_TRUE(field.Resize(c.n));
    RecordingSurface surface;
    field.DrawField(surface, c.width, c.height);
    EXPECT_EQ(field.cellSize, c.cellSize);
    ExpectObjectsReturned(surface);
  }
}

// The centre cell has index 10, so its lines are at 20 + 18 * 11 = 218 and 20 + 18 * 12 = 236. The
// labels follow its middle, 218 + 9 = 227, with the row label 8 higher at 219.
TEST(FieldViewTest, TwentyOneCellsHaveTheirAxesAtLinesTenAndEleven) {
  RasterField field;
  ASSERT_TRUE(field.Resize(21));
  RecordingSurface surface;
  field.DrawField(surface, 742, 446);
  EXPECT_EQ(field.cellSize, 18);
  std::vector<int> thick;
  for (const Line& line : VerticalLines(surface)) {
    if (line.penWidth == 2) thick.push_back(line.x0);
  }
  EXPECT_EQ(thick, (std::vector<int>{218, 236}));
  const std::vector<SurfaceCall> texts = surface.CallsOf(Kind::kDrawLabel);
  ASSERT_EQ(texts.size(), 4u);
  EXPECT_EQ(std::make_pair(texts[0].a, texts[0].b), std::make_pair(227, 2));
  EXPECT_EQ(std::make_pair(texts[1].a, texts[1].b), std::make_pair(10, 219));
  EXPECT_EQ(texts[3].text, "21 x 21");
}

TEST(FieldViewTest, EmptyFieldShowsOneThickLineEachWayAndItsLabel) {
  RasterField field;
  ASSERT_TRUE(field.Resize(0));
  RecordingSurface surface;
  field.DrawField(surface, 742, 446);
  const std::vector<Line> lines = LinesOf(surface);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].penWidth, 2);
  EXPECT_EQ(lines[1].penWidth, 2);
  EXPECT_EQ(lines[0].x0, 20 + 213);
  EXPECT_EQ(lines[1].y0, 20 + 213);
  const std::vector<SurfaceCall> texts = surface.CallsOf(Kind::kDrawLabel);
  ASSERT_EQ(texts.size(), 4u);
  EXPECT_EQ(texts[0].text, "0");
  EXPECT_EQ(texts[1].text, "0");
  EXPECT_EQ(texts[3].text, "0 x 0");
  ExpectObjectsReturned(surface);
}

// A frame needs clipTop or clipBottom off row 0; columns alone bring none. It runs from the grid
// line before the first cell to one pixel past the line after the last, as Rectangle leaves out
// its right and bottom edges. Columns -3 to 4 give 20 + 6 * 28 = 188 and 20 + 6 * 36 + 1 = 237.
// Results beyond int are held at its ends.
TEST(FieldViewTest, ClipFrame) {
  const struct {
    const char* name;
    int left, top, right, bottom;
    bool framed;
    int frame[4];
  } kCases[] = {
      {"none set", 0, 0, 0, 0, false, {}},
      {"wholly in row 0", -3, 0, 4, 0, false, {}},
      {"rows 0 and 1", -3, 1, 4, 0, true, {188, 200, 237, 213}},
      {"only the bottom off row 0", 0, 0, 0, -2, true, {206, 206, 213, 225}},
      {"one corner cell", 30, 30, 30, 30, true, {386, 26, 393, 33}},
      {"beyond the grid", 25, 40, 45, 35, true, {356, -34, 483, 3}},
      {"beyond int",
       INT_MIN,
       INT_MAX,
       INT_MAX,
       INT_MIN,
       true,
       {INT_MIN, INT_MIN, INT_MAX, INT_MAX}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    RasterField field;
    field.clipLeft = c.left;
    field.clipTop = c.top;
    field.clipRight = c.right;
    field.clipBottom = c.bottom;
    RecordingSurface surface;
    field.DrawField(surface, 742, 446);
    const std::vector<SurfaceCall> frames = surface.CallsOf(Kind::kRectangle);
    // Checked before the early continue, so that cases without a frame are covered too.
    ExpectObjectsReturned(surface);
    if (!c.framed) {
      EXPECT_TRUE(frames.empty());
      continue;
    }
    ASSERT_EQ(frames.size(), 1u);
    const SurfaceCall& frame = frames[0];
    EXPECT_EQ((std::vector<int>{frame.a, frame.b, frame.c, frame.d}),
              (std::vector<int>{c.frame[0], c.frame[1], c.frame[2], c.frame[3]}));
    const auto& pen = surface.objects.at(frame.object);
    EXPECT_EQ(pen.color, 0x0000FFu);
    EXPECT_EQ(pen.width, 2);
    EXPECT_EQ(surface.objects.at(frame.brush).type, RecordingSurface::ObjectType::kHollowBrush);
    // The frame is the last thing drawn.
    EXPECT_GT(IndexOf(surface, Kind::kRectangle),
              IndexOf(surface, Kind::kDrawLabel, "Field size:"));
  }
}

// Two cells of different colours force two brushes, and clip rows off 0 bring the frame, which
// makes the six creations that the loop lets fail in turn.
TEST(FieldViewTest, FailedCreationsLeaveNoObjectSelectedOrAlive) {
  RasterField field;
  field.SetCell(0, 0, 0x0000FF);
  field.SetCell(1, 0, 0x00FF00);
  field.clipLeft = -2;
  field.clipTop = 2;
  field.clipRight = 2;
  field.clipBottom = -2;
  // Thin pen, thick pen, two cell brushes, frame pen, frame brush.
  for (int fail = 0; fail < 6; ++fail) {
    SCOPED_TRACE("creation " + std::to_string(fail) + " fails");
    RecordingSurface surface;
    surface.failCreation = fail;
    field.DrawField(surface, 742, 446);
    ExpectObjectsReturned(surface);
    // Drawing goes on with whatever is selected.
    EXPECT_EQ(surface.CallsOf(Kind::kLineTo).size(), 124u);
    EXPECT_EQ(surface.CallsOf(Kind::kRectangle).size(), 1u);
  }
}

// The x answer is (pixel - 26) / 6 - 30 and y is its negation, so a grid line belongs to the cell
// right of it or below it: 206 gives 0, but 205 gives 179 / 6 - 30 = -1. Pixels off the grid still
// get an answer, such as 31 at 392.
TEST(FieldViewTest, PixelToCellWithCellSizeSix) {
  RasterField field;
  RecordingSurface surface;
  field.DrawField(surface, 742, 446);
  ASSERT_EQ(field.cellSize, 6);
  // Truncation toward zero folds 21 .. 25 into the first column and row.
  const struct {
    int pixel, cellX, cellY;
  } kCases[] = {
      {14, -32, 32}, {15, -31, 31},  {20, -31, 31},  {21, -30, 30},  {25, -30, 30},
      {31, -30, 30}, {32, -29, 29},  {205, -1, 1},   {206, 0, 0},    {211, 0, 0},
      {212, 1, -1},  {386, 30, -30}, {391, 30, -30}, {392, 31, -31},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE("pixel " + std::to_string(c.pixel));
    EXPECT_EQ(field.PixelToCellX(c.pixel), c.cellX);
    EXPECT_EQ(field.PixelToCellY(c.pixel), c.cellY);
  }
}

// The lookups use the cellSize that the latest paint left in the field, so one field is painted
// twice here to take it through 0 and -1.
TEST(FieldViewTest, PixelToCellHasNoAnswerBelowCellSizeOne) {
  RasterField field;
  EXPECT_EQ(field.PixelToCellX(100), std::nullopt);  // never painted
  EXPECT_EQ(field.PixelToCellY(100), std::nullopt);
  RecordingSurface surface;
  field.DrawField(surface, 100, 10);  // cell size 0
  EXPECT_EQ(field.PixelToCellX(100), std::nullopt);
  field.DrawField(surface, 0, 0);  // cell size -1
  EXPECT_EQ(field.PixelToCellY(100), std::nullopt);
}

TEST(FieldViewTest, PixelToCellClampsAtTheEndsOfTheIntRange) {
  RasterField field;
  // Set directly, so no paint is needed. The x answer is then pixel - 21 - 30: for INT_MIN it
  // would leave the range and is held at the end, on the other side for y, while for INT_MAX it
  // fits and stays exact.
  field.cellSize = 1;
  EXPECT_EQ(field.PixelToCellX(INT_MIN), INT_MIN);
  EXPECT_EQ(field.PixelToCellY(INT_MIN), INT_MAX);
  EXPECT_EQ(field.PixelToCellX(INT_MAX), INT_MAX - 21 - 30);
}

}  // namespace
