// The step trace as the teaching features show it: the CSV of worked cases,
// the steps in plain words, the autograder's comparison and the saved field.
#include "teaching/step_trace.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "edit/field_file.h"
#include "teaching/algorithms/clipped_line.h"
#include "teaching/algorithms/polygon_clip.h"
#include "teaching/cell_check.h"
#include "teaching/traced_operation.h"

namespace velnor {
namespace {

// Runs operations on a field under a StepTraceCollector and checks what the teaching features make
// of the trace: CSV lines, sentences about a step, lit steps and the comparison with a student's
// list of cells. The Trace functions gather the CSV, the writes and the context of one run here,
// and most tests look into that result. Check instead feeds the writes to a CellListCheck as they
// happen and asks for the verdict after the run. The tests of list parsing and of saved fields
// need no trace. Context pointers inside the writes are null, so use the context member.
struct Traced {
  std::string csv;
  std::vector<TracedWrite> writes;
  TraceContext context;
};

// Traces one request on the caller's field, so that a test can set the size, clip rectangle or
// cells beforehand. The field keeps what the operation painted.
Traced Trace(RasterField& field, const OperationRequest& request) {
  Traced traced;
  // The header depends on the algorithm, as do the columns of the lines added below, so both are
  // made from the same request.
  traced.csv = TraceCsvHeader(request.algorithm);
  {
    StepTraceCollector collector(field, [&](const TracedWrite& w) {
      traced.csv += TraceCsvLine(request.algorithm, w);
      traced.writes.push_back(w);
    });
    RunRequest(field, request);
    // Copied after the run, when the clip passes are in it, and before the closing brace destroys
    // the collector.
    traced.context = collector.context();
  }
  // The collector is gone by now, so no write may keep a pointer to its context. A test that needs
  // both builds a TracedWrite with the address of the copied context.
  for (TracedWrite& w : traced.writes) w.context = nullptr;
  return traced;
}

// Uses a new field of the default size, 61 x 61 cells.
Traced Trace(const OperationRequest& request) {
  RasterField field;
  // No pause between the spans of a fill: it would add waiting time and nothing to the trace.
  field.SetSpanPause(std::chrono::milliseconds(0));
  return Trace(field, request);
}

// The e column holds the value after the write's decision: write 2 steps y at e = 0 and shows 0 -
// 2·6 + 2·3 = -6. The colour 0x0000FF appears as #FF0000 because a ColorRef keeps red in its
// lowest byte.
TEST(StepTraceCsvTest, BresenhamLineSixThree) {
  EXPECT_EQ(Trace({Algorithm::kBresenhamLine, {0, 0, 6, 3}, {}, 0x0000FF}).csv,
            "number,x,y,colour,inside,e,minorStep\n"
            "1,0,0,#FF0000,inside,0,0\n"
            "2,1,1,#FF0000,inside,-6,1\n"
            "3,2,1,#FF0000,inside,0,0\n"
            "4,3,2,#FF0000,inside,-6,1\n"
            "5,4,2,#FF0000,inside,0,0\n"
            "6,5,3,#FF0000,inside,-6,1\n"
            "7,6,3,#FF0000,inside,0,0\n");
}

// Adding 1/6 three times to a running y of 0.5 ends just below 1, and the floor then gives row 0.
// A shorter number such as 1 would contradict the cell beside it, so the digits must read back as
// the same double.
TEST(StepTraceCsvTest, DdaRunningPointsReadBackAsTheSameDoubles) {
  const Traced t = Trace({Algorithm::kDdaLine, {0, 0, 6, 1}, {}, 0});
  const std::string lines[] = {"1,0,0,#000000,inside,0,0",
                               "5,3,0,#000000,inside,3.5,0.9999999999999999"};
  for (const std::string& line : lines) EXPECT_NE(t.csv.find(line + "\n"), std::string::npos);
  EXPECT_EQ(DescribeStep(t.writes[4]),
            "x = 3.5, y = 0.9999999999999999: floors give (3, 0); then x += 1, y += "
            "0.16666666666666666");
}

TEST(StepTraceCsvTest, CircleColumnsAndTheWritesOutsideTheGrid) {
  RasterField field;
  ASSERT_TRUE(field.Resize(7));  // x and y from -3 to 3
  const Traced t = Trace(field, {Algorithm::kBresenhamCircle, {2, 0, 3}, {}, 0});
  // Radius 3 gives the points (0, 3), (1, 3) and (2, 2) with eight writes each. Writes that miss
  // the grid are traced too, marked as outside.
  ASSERT_EQ(t.writes.size(), 24u);
  EXPECT_EQ(t.csv.substr(0, t.csv.find('\n')), "number,x,y,colour,inside,a,b,octant,Delta,move");
  EXPECT_NE(t.csv.find("\n1,2,3,#000000,inside,0,3,1,-4,H\n"), std::string::npos);
  // Octant 2 swaps the offsets: (2 + 3, 0 + 0) = (5, 0), beyond the last column 3.
  EXPECT_NE(t.csv.find("\n2,5,0,#000000,outside,0,3,2,-4,H\n"), std::string::npos);
  // The final diagonal point has no move.
  EXPECT_NE(t.csv.find("\n17,4,2,#000000,outside,2,2,1,1,\n"), std::string::npos);
  const Traced m = Trace({Algorithm::kMichenerCircle, {0, 0, 3}, {}, 0});
  // Write 9 is the first one of the second point, (1, 3). The last column is d at that point: it
  // starts as 3 - 2·3 = -3 and gains 6 with the first move.
  EXPECT_NE(m.csv.find("\n9,1,3,#000000,inside,1,3,1,3\n"), std::string::npos);
}

// The start (0, 0) is inside, so the pass exchanges the ends and moves (6, 3) onto x = 4, giving
// (4, 2). The line is then drawn from there: e starts at 2·2 - 4 = 0 and alternates with 0 - 8 + 4
// = -4. The fields that contain commas are quoted.
TEST(StepTraceCsvTest, ClippedLineCarriesItsPassesAndPiece) {
  RasterField field;
  field.SetClipRect(-10, -10, 4, 10);
  const Traced t = Trace(field, {Algorithm::kClippedLine, {0, 0, 6, 3}, {}, 0});
  EXPECT_EQ(t.csv,
            "number,x,y,colour,inside,passes,piece,e,minorStep\n"
            "1,4,2,#000000,inside,\"swap 0010 0000 right (4,2)\",\"(4,2) (0,0)\",0,0\n"
            "2,3,1,#000000,inside,\"swap 0010 0000 right (4,2)\",\"(4,2) (0,0)\",-4,1\n"
            "3,2,1,#000000,inside,\"swap 0010 0000 right (4,2)\",\"(4,2) (0,0)\",0,0\n"
            "4,1,0,#000000,inside,\"swap 0010 0000 right (4,2)\",\"(4,2) (0,0)\",-4,1\n"
            "5,0,0,#000000,inside,\"swap 0010 0000 right (4,2)\",\"(4,2) (0,0)\",0,0\n");
}

TEST(StepTraceCsvTest, FilledPolygonTellsOutlineAndFillApart) {
  // The notched square: row 3 crosses the outline four times.
  const Traced t = Trace({Algorithm::kFilledPolygonVertex,
                          {},
                          {{0, 0}, {6, 0}, {6, 4}, {4, 4}, {3, 2}, {2, 4}, {0, 4}},
                          0x00FF00});
  // Outline writes fill the e and minorStep columns and leave those of the fill empty; fill writes
  // do the reverse. The first edge is flat, so e = 2·0 - 6 = -6.
  EXPECT_NE(t.csv.find("\n1,0,0,#00FF00,inside,outline,-6,0,,,,,\n"), std::string::npos);
  // An edge is printed as its x on this row, its change in x per row and its top row. The notch's
  // edges meet at x = 3 on row 2 and stand at 3.5 and 2.5 on row 3; the crossings are the floors
  // of these values in rising order, 0 2 3 6.
  EXPECT_NE(t.csv.find(",inside,fill,,,3,\"(0,0,4) (6,0,4) (3.5,0.5,4) (2.5,-0.5,4)\",0..2,"
                       "0 2 3 6,\n"),
            std::string::npos);
  // Row 2 is where vertex 5 joins the table.
  EXPECT_NE(t.csv.find(",fill,,,2,\"(0,0,4) (6,0,4) (3,0.5,4) (3,-0.5,4)\",0..3,0 3 3 6,5\n"),
            std::string::npos);
  // The bottom edge is filled while its vertices join: one edge has entered.
  EXPECT_NE(t.csv.find(",fill,,,0,\"(0,0,4)\",edge 0..6,,1 2\n"), std::string::npos);
}

// All four boundaries leave a step in the context, including those that cut nothing off.
TEST(StepTraceCsvTest, ClippedPolygonShowsEachBoundaryInCellCoordinates) {
  RasterField field;
  field.SetSpanPause(std::chrono::milliseconds(0));
  field.SetClipRect(-5, -5, 5, 5);
  const Traced t =
      Trace(field, {Algorithm::kClippedPolygonVertex, {}, {{0, 0}, {10, 0}, {0, 4}}, 0});
  ASSERT_EQ(t.context.All<PolygonClipStep>().size(), 4u);
  // The writes from Trace have no context pointer, so one is put together from the last write's
  // state and the copied context. The last write belongs to the fill, hence "fill" as the first
  // value.
  const std::vector<std::string> values = TraceValues(
      Algorithm::kClippedPolygonVertex, TracedWrite{0, {}, t.writes.back().state, &t.context});
  ASSERT_EQ(values.size(), 9u);
  EXPECT_EQ(values[0], "fill");
  // A boundary pass puts out the end of each edge, so even a pass that cuts nothing turns the list
  // round by one: (0,0) moves from first to last.
  EXPECT_EQ(values[3].substr(0, values[3].find(';')),
            "left: (0,0) in (10,0) in (0,4) in -> (10,0) (0,4) (0,0)");
  // The edge from (0,0) to (10,0) leaves at (5,0); the edge from (10,0) back to (0,4) enters again
  // at x = 5, where y = 4·5 / 10 = 2.
  EXPECT_NE(values[3].find("right: (0,4) in (0,0) in (10,0) out -> (0,0) (5,0) (5,2) (0,4)"),
            std::string::npos);
}

TEST(StepTraceCsvTest, FloodFillAndFilterColumns) {
  RasterField field;
  ASSERT_TRUE(field.Resize(3));
  const Traced f = Trace(field, {Algorithm::kFill4, {0, 0}, {}, 0x0000FF});
  EXPECT_NE(f.csv.find("\n6,-1,0,#FF0000,inside,5,down\n"), std::string::npos);
  // A loop step stays in its invocation and keeps the depth, unlike the step to the right checked
  // below, which goes from depth 1 to 2.
  EXPECT_EQ(DescribeStep(f.writes[5]),
            "the loop step down from (-1, 1), in the same invocation; depth 5");
  EXPECT_EQ(DescribeStep(f.writes[1]), "a step right from (0, 0); depth 2");

  RasterField grid;
  ASSERT_TRUE(grid.Resize(5));
  grid.SetCell(0, 0, 0x0000FF);
  const Traced filter = Trace(grid, {Algorithm::kFilter3x3, {2}, {}, 0});
  // Cells on the border lack some of their eight neighbours and are not written.
  ASSERT_EQ(filter.writes.size(), 9u);  // the inner 3 x 3 cells, column by column
  EXPECT_EQ(filter.csv.substr(0, filter.csv.find('\n')),
            "number,x,y,colour,inside,mask,neighbourhood,sumRed,sumGreen,sumBlue,divisor");
  // The neighbourhood is listed column by column, so the red cell, the left neighbour, comes
  // second and has weight 2. Green is 255 · (16 - 2) = 3570, and 3570 / 16 gives 223, or DF. Cell
  // (0, 0) was itself filtered by write 5, yet still counts here as #FF0000: the filter reads the
  // colours from before it began.
  EXPECT_NE(filter.csv.find("\n8,1,0,#FFDFDF,inside,1 2 1 2 4 2 1 2 1,#FFFFFF #FF0000 #FFFFFF "
                            "#FFFFFF #FFFFFF #FFFFFF #FFFFFF #FFFFFF #FFFFFF,4080,3570,3570,16\n"),
            std::string::npos);
  EXPECT_EQ(DescribeStep(filter.writes[7]),
            "mask 2: red 4080 / 16 = 255, green 3570 / 16 = 223, blue 3570 / 16 = 223");
}

// The tie e = 0 counts as a step, so write 2 of this line already moves on the minor axis. A
// strict comparison would paint (1, 0) instead of (1, 1).
TEST(StepDescriptionTest, BresenhamLineAtTheTieAndAfter) {
  const Traced t = Trace({Algorithm::kBresenhamLine, {0, 0, 6, 3}, {}, 0});
  EXPECT_EQ(DescribeStep(t.writes[0]), "start cell; e = 2·minor - major = 2·3 - 6 = 0");
  EXPECT_EQ(DescribeStep(t.writes[1]), "e = 0 ≥ 0: step y; e becomes 0 - 2·major + 2·minor = -6");
  EXPECT_EQ(DescribeStep(t.writes[2]), "e = -6 < 0: keep y; e becomes -6 + 2·minor = 0");
  // A steep line steps x on its minor axis.
  const Traced steep = Trace({Algorithm::kBresenhamLine, {0, 0, 3, 6}, {}, 0});
  EXPECT_EQ(DescribeStep(steep.writes[1]),
            "e = 0 ≥ 0: step x; e becomes 0 - 2·major + 2·minor = -6");
}

TEST(StepDescriptionTest, IntensityAndCircles) {
  const Traced line = Trace({Algorithm::kIntensityLine, {0, 0, 6, 3}, {}, 0});
  // The same tie at 200 times the scale: the threshold is 200·6 = 1200 and e is 400·3 = 1200.
  // After the step e is 1200 - 2400 + 1200 = 0, which gives level 0.
  EXPECT_EQ(DescribeStep(line.writes[1]),
            "e = 1200 ≥ threshold 1200: step y; e becomes 1200 - 400·major + 400·minor = 0; "
            "level = (e / major) / 2 = 0");
  const Traced bresenham = Trace({Algorithm::kBresenhamCircle, {0, 0, 3}, {}, 0});
  // δ = 2·(-4) + 2·3 - 1 = -3. In writes[9], the second write of point (1, 3), Δ is -1 and δ = -2
  // + 6 - 1 = 3, so the move changes to D.
  EXPECT_EQ(DescribeStep(bresenham.writes[0]),
            "point (a, b) = (0, 3), octant 1: (cx + a, cy + b); Δ = -4 < 0, δ = 2Δ + 2y - 1 = -3 "
            "≤ 0: move H next");
  EXPECT_EQ(DescribeStep(bresenham.writes[9]),
            "point (a, b) = (1, 3), octant 2: (cx + b, cy + a); Δ = -1 < 0, δ = 2Δ + 2y - 1 = 3 "
            "> 0: move D next");
  EXPECT_EQ(DescribeStep(bresenham.writes[16]),
            "point (a, b) = (2, 2), octant 1: (cx + a, cy + b); the diagonal point, after the "
            "loop; Δ = 1");
  const Traced michener = Trace({Algorithm::kMichenerCircle, {0, 0, 3}, {}, 0});
  // d becomes 3 + 4·(1 - 3) + 10 = 5.
  EXPECT_EQ(DescribeStep(michener.writes[8]),
            "point (a, b) = (1, 3), octant 1: (cx + a, cy + b); d = 3 ≥ 0: y - 1; d becomes d + "
            "4(x - y) + 10 = 5");
}

// A line that is given up after five passes makes no write, so the passes have to be read from the
// context rather than from a write's state.
TEST(StepDescriptionTest, TheFivePassClippedLine) {
  RasterField field;
  field.SetClipRect(-1, 1, 1, 3);
  const Traced t = Trace(field, {Algorithm::kClippedLine, {0, 1, -4, 0}, {}, 0});
  EXPECT_TRUE(t.writes.empty());
  const std::vector<std::string> lines = DescribeClipPasses(t.context);
  ASSERT_EQ(lines.size(), 6u);
  // After the exchange (x0, y0) is (-4, 0), left of and below the rectangle. The left edge x = -1
  // is crossed at y = 0.75, which becomes 0. That is still below the bottom edge at 1, so the bit
  // for below stays set in 0100.
  EXPECT_EQ(lines[0],
            "pass 1: (x0, y0) is inside, so the ends are exchanged; outcodes 0101 and 0000; move "
            "(x0, y0) onto the left edge: (-1, 0), outcode 0100");
  // Five lines for the passes and one for the outcome make the six.
  EXPECT_EQ(lines[5], "five passes without both ends inside: nothing is drawn");
}

// Lit steps are indexes from 0 into the list that StepsOf returns for the same state, so
// reordering that list means changing the indexes with it.
TEST(StepListTest, TheStepsThatMadeAWriteAreLit) {
  const Traced line = Trace({Algorithm::kBresenhamLine, {0, 0, 6, 3}, {}, 0});
  const AlgorithmSteps steps = StepsOf(line.writes[1].state);
  EXPECT_EQ(steps.title, "Bresenham line");
  ASSERT_EQ(steps.steps.size(), 4u);
  EXPECT_EQ(LitSteps(line.writes[0].state), (std::vector<int>{1}));     // the start cell
  EXPECT_EQ(LitSteps(line.writes[1].state), (std::vector<int>{2, 3}));  // the tie steps y
  EXPECT_EQ(LitSteps(line.writes[2].state), (std::vector<int>{3}));
  EXPECT_EQ(steps.steps[2], "if e ≥ 0: step the minor axis, e = e - 2·major");

  const Traced circle = Trace({Algorithm::kBresenhamCircle, {0, 0, 5}, {}, 0});
  // (0, 5) with Δ = -8 < 0, (2, 5) with Δ = 0.
  EXPECT_EQ(LitSteps(circle.writes[0].state), (std::vector<int>{1, 2}));
  // Write 17 is the first of the third point. Δ goes from -8 over -8 + 3 = -5 to -5 + 5 = 0, and
  // at 0 step 4 is lit instead of step 2.
  EXPECT_EQ(LitSteps(circle.writes[16].state), (std::vector<int>{1, 4}));
  const Traced michener = Trace({Algorithm::kMichenerCircle, {0, 0, 3}, {}, 0});
  EXPECT_EQ(LitSteps(michener.writes.back().state), (std::vector<int>{5}));  // the diagonal
  // A panel looks lit steps up by index, so none may lie past the end of the list.
  for (const TracedWrite& w : circle.writes) {
    for (int lit : LitSteps(w.state)) {
      EXPECT_LT(lit, static_cast<int>(StepsOf(w.state).steps.size()));
    }
  }
  // A state that holds no algorithm's values gives an empty list.
  EXPECT_TRUE(StepsOf(StepState{}).steps.empty());
}

TEST(CellListTest, ReadsCsvWithNamedColumnsOrPlainPairs) {
  std::string error;
  // Columns are found by their names: number and colour are passed over, and a quoted number reads
  // like a bare one.
  const auto csv = ParseCellList("number,x,y,colour\n1,0,0,#000000\n2,\"1\",-1,#000000\n", &error);
  ASSERT_TRUE(csv) << error;
  EXPECT_EQ(*csv, (std::vector<Cell>{{0, 0}, {1, -1}}));
  const auto reordered = ParseCellList("y,x\r\n5,4\r\n", &error);
  ASSERT_TRUE(reordered) << error;
  EXPECT_EQ(*reordered, (std::vector<Cell>{{4, 5}}));
  // Without a header, comment lines and blank lines are skipped, blanks and tabs both separate,
  // and a plus sign is accepted.
  const auto pairs = ParseCellList("# cells\n0 0\n\n  -3\t+4 \n", &error);
  ASSERT_TRUE(pairs) << error;
  EXPECT_EQ(*pairs, (std::vector<Cell>{{0, 0}, {-3, 4}}));
  // An empty text is a list of no cells, not an error; the result is dereferenced, so a failure
  // here must not come back as an empty optional.
  EXPECT_EQ(ParseCellList("", &error)->size(), 0u);
}

TEST(CellListTest, ReadsTheListsStudentsHandIn) {
  const std::vector<Cell> cells{{0, 0}, {1, -1}};
  // All of these spell the same two cells. They differ in byte-order mark, letter case, separator,
  // quotes, blanks round the separator and line ends.
  const char* const lists[] = {
      "\xEF\xBB\xBFx,y\r\n0,0\r\n1,-1\r\n",  // Notepad's UTF-8, with its byte-order mark
      "\xEF\xBB\xBF"
      "0 0\n1 -1\n",
      "X,Y\n0,0\n1,-1\n",
      "X;Y\n0;0\n1;-1\n",  // a spreadsheet whose decimal comma makes ';' the separator
      "n\tx\ty\n1\t0\t0\n2\t1\t-1\n",
      "\"X\" ; \"Y\"\n0 ; 0\n1 ; -1",  // no line end after the last
  };
  for (const char* list : lists) {
    std::string error;
    const auto parsed = ParseCellList(list, &error);
    ASSERT_TRUE(parsed) << list << ": " << error;
    EXPECT_EQ(*parsed, cells) << list;
  }
}

// Tries piece lengths from one character to the whole text, so that cuts fall inside the comment,
// the header and the numbers. The last line has no line end and is completed by Finish.
TEST(CellListTest, AReaderTakesTheListInAnyPiecesAndStopsAtItsBounds) {
  const std::string list = "# student 7\nx,y\n0,0\n1,-1\n2,-1";
  for (std::size_t piece = 1; piece <= list.size(); ++piece) {
    CellListReader reader;
    for (std::size_t at = 0; at < list.size(); at += piece) {
      ASSERT_TRUE(reader.Feed(std::string_view(list).substr(at, piece)));
    }
    const auto cells = reader.Finish();
    ASSERT_TRUE(cells) << piece << ": " << reader.error();
    EXPECT_EQ(*cells, (std::vector<Cell>{{0, 0}, {1, -1}, {2, -1}})) << piece;
  }
  // An input that never ends is refused as soon as it cannot be a list:
  // NUL bytes without a line end, cells past the most asked for, blank lines.
  CellListReader endless;
  const std::string zeros(std::size_t{1} << 16, '\0');
  int pieces = 0;
  while (endless.Feed(zeros)) ++pieces;
  // The limit is 1048576 characters, which is 16 pieces of 65536. A line of exactly that length
  // still passes; the seventeenth piece goes over it and Feed returns false.
  EXPECT_EQ(pieces, static_cast<int>(kMostCellLineLength >> 16));
  EXPECT_EQ(endless.error(), "line 1: more than 1048576 characters");
  CellListReader capped(3);
  // The fourth cell is refused on its own line, although more text follows in the same piece.
  // tooManyCells tells this refusal apart from that of the blank lines below.
  EXPECT_FALSE(capped.Feed("0 0\n0 0\n0 0\n0 0\n0 0\n"));
  EXPECT_TRUE(capped.tooManyCells());
  EXPECT_EQ(capped.error(), "line 4: more than 3 cells");
  CellListReader blank;
  const std::string blankLines(kSpareCellListLines + 2, '\n');
  EXPECT_FALSE(blank.Feed("0 0\n" + blankLines));
  EXPECT_FALSE(blank.tooManyCells());
  EXPECT_EQ(blank.error(),
            "line 1003: too many blank or comment lines (more than the cells and 1000 besides)");
}

// The message names the first line that cannot be read, counted from 1, and quotes its text where
// a number is at fault. A value too large for a cell's coordinate, such as 99999999999, is refused
// like a word and not cut down to fit.
TEST(CellListTest, NamesTheLineOfABadEntry) {
  struct Bad {
    const char* text;
    const char* error;
  };
  const Bad cases[] = {
      {"0 0\n1\n",
       "line 2: expected two whole numbers \"x y\", or a CSV with x and y columns; got \"1\""},
      {"0 0\n1 two\n",
       "line 2: expected two whole numbers \"x y\", or a CSV with x and y columns; got \"1 two\""},
      // A cell written as a point is no header missing its columns.
      {"(0, 0)\n(1, 1)\n",
       "line 1: expected two whole numbers \"x y\", or a CSV with x and y columns; got \"(0, 0)\""},
      {"a,b\n1,2\n", "line 1: a CSV header needs an \"x\" and a \"y\" column"},
      {"xs;ys\n1;2\n", "line 1: a CSV header needs an \"x\" and a \"y\" column"},
      {"x,y\n1\n", "line 2: fewer fields than the header names"},
      {"x,y\n1,2.5\n", "line 2: x and y must be whole numbers; got \"1,2.5\""},
      {"0 99999999999\n",
       "line 1: expected two whole numbers \"x y\", or a CSV with x and y columns; got \"0 "
       "99999999999\""},
  };
  for (const Bad& bad : cases) {
    std::string error;
    EXPECT_FALSE(ParseCellList(bad.text, &error)) << bad.text;
    EXPECT_EQ(error, bad.error) << bad.text;
  }
}

// Runs the request and compares its writes with the given cells. The field's size matters, since
// writes outside the grid do not take part in the comparison.
CheckResult Check(const OperationRequest& request, std::vector<Cell> given, int size = 61) {
  RasterField field;
  field.Resize(size);
  // Declared outside the collector's scope because the callback refers to it and the result is
  // read after that scope ends.
  CellListCheck check(std::move(given));
  {
    StepTraceCollector collector(field, [&](const TracedWrite& w) { check.OnWrite(w); });
    RunRequest(field, request);
  }
  // Asked for after the whole run: whether the given list is too long shows only when no more
  // writes come.
  return check.Result();
}

TEST(CellListCheckTest, ACorrectListIsIdentical) {
  const CheckResult r = Check({Algorithm::kBresenhamLine, {0, 0, 6, 3}, {}, 0},
                              {{0, 0}, {1, 1}, {2, 1}, {3, 2}, {4, 2}, {5, 3}, {6, 3}});
  EXPECT_TRUE(r.identical);
  EXPECT_EQ(CheckReport(r), "identical: 7 cells\n");
}

TEST(CellListCheckTest, TheFirstDifferenceComesWithItsDecision) {
  // A student's line that breaks the tie the other way: (1, 0) for (1, 1).
  const CheckResult r = Check({Algorithm::kBresenhamLine, {0, 0, 6, 3}, {}, 0},
                              {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 2}, {5, 2}, {6, 3}});
  EXPECT_FALSE(r.identical);
  // Positions 4 and 6 differ as well, but the report stops at the first difference. The decision
  // is that of the write the algorithm made there, not of the student's cell.
  EXPECT_EQ(CheckReport(r),
            "first difference at position 2: expected (1, 1), got (1, 0)\n"
            "decision: e = 0 ≥ 0: step y; e becomes 0 - 2·major + 2·minor = -6\n"
            "algorithm: 7 cells, list: 7 cells\n");
}

TEST(CellListCheckTest, ShortAndLongListsAndTheWritesOutsideTheGrid) {
  // The DDA writes its start cell twice; a list without the repeat is short by one.
  const CheckResult shorter =
      Check({Algorithm::kDdaLine, {0, 0, 2, 0}, {}, 0}, {{0, 0}, {1, 0}, {2, 0}});
  EXPECT_EQ(shorter.position, 2);
  EXPECT_EQ(*shorter.expected, (Cell{0, 0}));
  EXPECT_EQ(*shorter.given, (Cell{1, 0}));
  // On a 5 x 5 field only (1, 0) and (2, 0) of the line from 1 to 4 are in the grid.
  const CheckResult clipped =
      Check({Algorithm::kBresenhamLine, {1, 0, 4, 0}, {}, 0}, {{1, 0}, {2, 0}}, 5);
  EXPECT_TRUE(clipped.identical);
  const CheckResult longer =
      Check({Algorithm::kBresenhamLine, {1, 0, 4, 0}, {}, 0}, {{1, 0}, {2, 0}, {3, 0}}, 5);
  EXPECT_FALSE(longer.identical);
  // (3, 0) does lie on the line but outside the 5 x 5 grid, so the algorithm's side has ended.
  // With no expected write there is no decision to explain, and that line is left out.
  EXPECT_EQ(CheckReport(longer),
            "first difference at position 3: got (3, 0), the algorithm writes only 2 cells in the "
            "grid\nalgorithm: 2 cells, list: 3 cells\n");
  // The empty list differs at position 1, and the start cell's own description serves as the
  // decision.
  const CheckResult empty = Check({Algorithm::kBresenhamLine, {1, 0, 4, 0}, {}, 0}, {}, 5);
  EXPECT_EQ(CheckReport(empty),
            "first difference at position 1: expected (1, 0), the list ends after 0 cells\n"
            "decision: start cell; e = 2·minor - major = 2·0 - 3 = -3\n"
            "algorithm: 2 cells, list: 0 cells\n");
}

// A grid of 6 cells has no middle cell: x runs from -3 to 2 and y from -2 to 3. A cell is stored
// at column x + 3 and row 3 - y, so (2, -2) is pixel 5·6 + 5 = 35.
TEST(SavedFieldTest, RoundTripsCellsGridColourAndClip) {
  RasterField field;
  ASSERT_TRUE(field.Resize(6));
  field.SetCell(-3, 3, 0x0000FF);  // top-left: column 0, row 0
  field.SetCell(2, -2, 0x123456);  // bottom-right
  field.gridColor = 0x808080;
  // The corners are given the wrong way round on purpose: the loaded field has them in order, left
  // -1 and right 1.
  field.SetClipRect(1, -2, -1, 2);
  const SavedPicture picture = SavedFieldPicture(field);
  ASSERT_EQ(picture.width, 6);
  EXPECT_EQ(picture.pixels[0], 0xFFFF0000u);
  // Pixels hold opaque alpha, then red, green and blue, while a ColorRef has red lowest; 0x123456
  // therefore turns into 563412.
  EXPECT_EQ(picture.pixels[35], 0xFF563412u);
  EXPECT_EQ(picture.pixels[1], 0xFFFFFFFFu);
  RasterField loaded;
  std::string error;
  ASSERT_TRUE(LoadSavedField(picture, loaded, &error)) << error;
  EXPECT_EQ(loaded.size, 6);
  for (int x = -3; x <= 2; ++x) {
    for (int y = -2; y <= 3; ++y) EXPECT_EQ(loaded.GetCell(x, y), field.GetCell(x, y));
  }
  EXPECT_EQ(loaded.gridColor, 0x808080u);
  EXPECT_EQ(
      (std::vector<int>{loaded.clipLeft, loaded.clipBottom, loaded.clipRight, loaded.clipTop}),
      (std::vector<int>{-1, -2, 1, 2}));
}

TEST(SavedFieldTest, RefusesWhatIsNoSavedFieldAndChangesNothing) {
  SavedPicture square;
  square.width = square.height = 3;
  square.pixels.assign(9, 0xFFFFFFFF);
  struct Bad {
    SavedPicture picture;
    const char* error;
  };
  SavedPicture wide = square;
  wide.width = 4;
  // The number of pixels fits 4 x 3, so the shape alone is the reason for refusal.
  wide.pixels.assign(12, 0xFFFFFFFF);
  // Carries no pixels at all: the size has to be refused before any pixel is looked at.
  SavedPicture huge;
  huge.width = huge.height = RasterField::kMaxSize + 1;
  SavedPicture badColour = square;
  badColour.texts = {{"velnor-grid-color", "#12345"}};
  SavedPicture badClip = square;
  badClip.texts = {{"velnor-clip", "1 2 3"}};
  // Forged entries: ten megabytes of numbers, a megabyte of one word, a
  // value with line ends in it. The message stays one short line.
  SavedPicture hugeClip = square;
  std::string numbers;
  for (int i = 0; i < 5'000'000; ++i) numbers += "1 ";
  hugeClip.texts = {{"velnor-clip", numbers}};
  SavedPicture hugeColour = square;
  hugeColour.texts = {{"velnor-grid-color", "#" + std::string(1 << 20, 'F')}};
  SavedPicture linesInColour = square;
  linesInColour.texts = {{"velnor-grid-color", "#FF\r\n00"}};
  // Long values are quoted up to a cut marked with "...", and a carriage return or line feed is
  // shown as a question mark, so the message stays on one line.
  const Bad cases[] = {
      {hugeClip,
       "velnor-clip \"1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 ...\" is not four whole numbers"},
      {hugeColour,
       "velnor-grid-color \"#FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF...\" is not #RRGGBB"},
      {linesInColour, "velnor-grid-color \"#FF??00\" is not #RRGGBB"},
      {wide, "the picture is 4 x 3 pixels; a saved field is square"},
      {huge, "a saved field of 16385 x 16385 cells is outside 1 ... 16384"},
      {badColour, "velnor-grid-color \"#12345\" is not #RRGGBB"},
      {badClip, "velnor-clip \"1 2 3\" is not four whole numbers"},
  };
  for (const Bad& bad : cases) {
    RasterField field;
    // The painted cell and the default size of 61 serve as markers: a loader that resized or
    // cleared the field before finding the fault would change one of them.
    field.SetCell(0, 0, 0x0000FF);
    std::string error;
    EXPECT_FALSE(LoadSavedField(bad.picture, field, &error));
    EXPECT_EQ(error, bad.error);
    EXPECT_EQ(field.size, 61);
    EXPECT_EQ(field.GetCell(0, 0), 0x0000FFu);
  }
}

}  // namespace
}  // namespace velnor
