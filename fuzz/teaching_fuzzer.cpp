// Reads the input as a session with the teaching features: operations run
// through Teaching's recording field, mixed with replay controls, inspection,
// comparisons, exports and paints at any client size.
//
// Checked besides crashes and sanitizer reports:
//   - recording changes no cell: a reference field runs every operation
//     unobserved, and both fields hold the same cells after each one;
//   - a replay shows exactly the picture before plus the writes up to its
//     position, and at the end the finished field;
//   - the cell index agrees with the write list, and the CSV has a line per
//     write;
//   - a comparison splits the cells of both algorithms without overlap;
//   - a cell's box maps back to that cell.
//
// Work stays small by construction: sizes up to 80, coordinates near the
// grid, radii up to 150; long operations are the field fuzzer's business.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>

#include "bench/box_text_hook.h"
#include "field/pixel_surface.h"
#include "field/raster_field.h"
#include "fuzz_input.h"
#include "polygon/polygon_input.h"
#include "shell/core_field.h"
#include "teaching/teaching.h"

namespace {

using namespace velnor;

// Largest side that Resize is asked for. ExpectSameCells and ExpectReplayPicture visit every cell,
// up to 80 * 80 = 6400 per call, so raising this slows every checked action.
constexpr int kMaxSize = 80;
// Caps the actions, not the bytes: one action can use a dozen bytes or more, so a long input may
// end here with bytes left over.
constexpr int kMaxActions = 96;
constexpr int kMaxPaintSide = 700;

// Aborting makes libFuzzer treat a broken expectation like a crash and keep the input that led to
// it.
[[noreturn]] void Fail(const char* what) {
  std::fprintf(stderr, "teaching: %s\n", what);
  std::abort();
}

// The span of 241 fits in one byte: byte 0 gives -120, 120 gives 0, and 241 wraps round to -120
// again. Even the largest grid ends near 40 either way, so many shapes start or end outside it.
int NearGrid(FuzzInput& in) { return static_cast<int>(in.InRange(-120, 120)); }

// Feeds the replay speed and the elapsed time, so NaN, infinity and negative values reach both.
// Half of the choices give an ordinary value from 0 to 999.99. An exhausted input reads 0 and so
// gives NaN.
double AnyDouble(FuzzInput& in) {
  switch (in.Byte() % 6) {
    case 0:
      return std::numeric_limits<double>::quiet_NaN();
    case 1:
      return std::numeric_limits<double>::infinity();
    case 2:
      return -static_cast<double>(in.Byte());
    default:
      return static_cast<double>(in.Word() % 100000) / 100.0;
  }
}

// The same operation on the recording field and, unobserved, on the
// reference: the two must paint the same cells.
class Operations {
 public:
  // The reference side needs a PolygonInput of its own, because vertices pile up over several Run
  // calls and must not mix with those gathered behind the recorded field.
  Operations(FieldOperations& recorded, RasterField& reference)
      : recorded_(recorded), reference_(reference), polygons_(reference) {}

  // Reads the colour (4 bytes), four coordinates and the radius (1 byte each) before the byte that
  // picks the operation, even where they go unused. This fixed layout lets a change of the picking
  // byte swap the operation and keep its arguments. Every case must give both fields the same
  // arguments, or the comparison afterwards fails for no good reason.
  void Run(FuzzInput& in) {
    const ColorRef color = in.Color();
    const int x0 = NearGrid(in), y0 = NearGrid(in), x1 = NearGrid(in), y1 = NearGrid(in);
    const int r = static_cast<int>(in.InRange(-2, 150));
    switch (in.Byte() % 14) {
      case 0:
        recorded_.Run({Algorithm::kDdaLine, Line{x0, y0, x1, y1}, color});
        reference_.DrawLineDDA(x0, y0, x1, y1, color);
        break;
      case 1:
        recorded_.Run({Algorithm::kBresenhamLine, Line{x0, y0, x1, y1}, color});
        reference_.DrawLineBresenham(x0, y0, x1, y1, color);
        break;
      case 2:
        recorded_.Run({Algorithm::kIntensityLine, Line{x0, y0, x1, y1}});
        reference_.DrawLineIntensity(x0, y0, x1, y1);
        break;
      case 3:
        recorded_.Run({Algorithm::kBresenhamCircle, Circle{x0, y0, r}, color});
        reference_.DrawCircleBresenham(x0, y0, r, color);
        break;
      case 4:
        recorded_.Run({Algorithm::kMichenerCircle, Circle{x0, y0, r}, color});
        reference_.DrawCircleMichener(x0, y0, r, color);
        break;
      case 5:
        // Dividing by 4 brings the corners into -30..30, so lines that run out to 120 can cross
        // the rectangle's edges. The corners come in no particular order, so the first may lie
        // right of or below the second.
        recorded_.Run({Algorithm::kClipRect, Corners{x0 / 4, y0 / 4, x1 / 4, y1 / 4}});
        reference_.SetClipRect(x0 / 4, y0 / 4, x1 / 4, y1 / 4);
        break;
      case 6:
        recorded_.Run({Algorithm::kClippedLine, Line{x0, y0, x1, y1}, color});
        reference_.DrawClippedLine(x0, y0, x1, y1, color);
        break;
      case 7:
        recorded_.Run({Algorithm::kFill4, Seed{x0 / 4, y0 / 4, kNoCell}, color});
        reference_.FloodFill4(x0 / 4, y0 / 4, color, kNoCell);
        break;
      case 8: {
        // Masks 0 to 2 exist; -1 and 3 are one step outside at each end, and there too both fields
        // must end up alike.
        const int mask = static_cast<int>(in.InRange(-1, 3));
        recorded_.Run({Algorithm::kFilter3x3, Mask{mask}});
        reference_.ApplyFilter(mask);
        break;
      }
      case 9:
      case 10: {
        // One vertex is added per action, so a polygon grows over several actions, with others
        // possibly in between. About one vertex in four closes it, and so does one read after the
        // bytes have run out.
        const int close = in.Byte() % 4 == 0 ? 1 : 0;
        recorded_.Run(
            {close != 0 ? Algorithm::kFilledPolygonClosing : Algorithm::kFilledPolygonVertex,
             Vertex{x0 / 2, y0 / 2}, color});
        polygons_.AddFilledPolygonVertex(x0 / 2, y0 / 2, color, close);
        break;
      }
      case 11: {
        const int close = in.Byte() % 4 == 0 ? 1 : 0;
        recorded_.Run(
            {close != 0 ? Algorithm::kClippedPolygonClosing : Algorithm::kClippedPolygonVertex,
             Vertex{x0 / 2, y0 / 2}, color});
        polygons_.AddClippedPolygonVertex(x0 / 2, y0 / 2, color, close);
        break;
      }
      case 12:
        recorded_.Clear();
        reference_.Clear();
        break;
      default: {
        // Starts at -1 so that sizes below the usual range are asked for too. Both fields must
        // give the same answer, not just end with the same cells.
        const int n = static_cast<int>(in.InRange(-1, kMaxSize));
        const bool resized = recorded_.Resize(n);
        if (resized != reference_.Resize(n)) Fail("Resize answered differently when recorded");
        break;
      }
    }
  }

 private:
  FieldOperations& recorded_;
  RasterField& reference_;
  PolygonInput polygons_;
};

void ExpectSameCells(const RasterField& a, const RasterField& b) {
  // Has to come before the loops, which index both fields with the size of the first.
  if (a.size != b.size) Fail("recording changed the field size");
  for (int column = 0; column < a.size; ++column) {
    for (int row = 0; row < a.size; ++row) {
      if (a.CellAt(column, row) != b.CellAt(column, row)) Fail("recording changed a cell");
    }
  }
}

// The replayed picture, cell by cell, against the record replayed here.
void ExpectReplayPicture(const Teaching& teaching, const RasterField& live) {
  // The caller must have checked that a replay is running, since the record is used here without a
  // null test.
  const OperationRecord& record = *teaching.lastRecord();
  RasterField expected;
  if (!expected.Resize(record.size())) return;
  const int n = record.size();
  for (int column = 0; column < n; ++column) {
    for (int row = 0; row < n; ++row) {
      // The saved picture is stored column by column, while SetCell takes coordinates centred on
      // the grid with y upwards. With n = 80, column 2 and row 5 are entry 2 * 80 + 5 = 165 and
      // cell (-38, 35).
      expected.SetCell(column - n / 2, n / 2 - row,
                       record.before()[static_cast<std::size_t>(column * n + row)]);
    }
  }
  // The position counts the writes already shown: 0 is the picture before the operation, and k
  // means writes()[0] to writes()[k - 1] are applied. They go in order, so the last write to a
  // cell decides its colour.
  const std::int64_t position = teaching.replayPosition();
  for (std::int64_t k = 0; k < position; ++k) {
    const CellWrite& w = record.writes()[static_cast<std::size_t>(k)];
    expected.SetCell(w.x, w.y, w.color);
  }
  const bool atEnd = position == record.totalWrites();
  for (int column = 0; column < n; ++column) {
    for (int row = 0; row < n; ++row) {
      const Cell cell{column - n / 2, n / 2 - row};
      if (teaching.ShownColor(cell) != expected.CellAt(column, row)) {
        Fail("the replay shows another picture than before plus its writes");
      }
      // The live field already holds the finished operation while the replay runs. A change to it
      // that left an old replay standing at its end would therefore fail here.
      if (atEnd && expected.CellAt(column, row) != live.CellAt(column, row)) {
        Fail("a replay at its end differs from the finished field");
      }
    }
  }
}

// Write numbers start at 1, so number 7 is writes()[6]. Starting from 0 and demanding a strict
// rise rules out zero, negative and repeated numbers in one test. Without a record the list must
// be empty.
void ExpectCellIndex(const Teaching& teaching, Cell cell) {
  const OperationRecord* record = teaching.lastRecord();
  const std::vector<std::int64_t> numbers = teaching.WritesAt(cell);
  std::int64_t previous = 0;
  for (std::int64_t number : numbers) {
    if (record == nullptr || number <= previous ||
        number > static_cast<std::int64_t>(record->writes().size())) {
      Fail("write numbers of a cell out of order or out of range");
    }
    const CellWrite& w = record->writes()[static_cast<std::size_t>(number - 1)];
    if (!w.inside || w.x != cell.x || w.y != cell.y) Fail("a cell lists a write of another cell");
    previous = number;
  }
  // For a cell without writes previous is still 0, so LastWriteAt has to answer 0 there.
  if (teaching.LastWriteAt(cell) != previous) Fail("the last write of a cell is not its last");
}

// Paints both algorithms again through CellsPainted and checks the sums: with 12 and 10 cells of
// which 7 are shared, the lists must hold 5 and 3.
void ExpectComparison(const Comparison& comparison, const OperationRecord& record) {
  const auto first = CellsPainted(comparison.first, record.operation(), record.size());
  const auto second = CellsPainted(comparison.second, record.operation(), record.size());
  const auto firstCount = static_cast<std::int64_t>(first.size());
  const auto secondCount = static_cast<std::int64_t>(second.size());
  if (static_cast<std::int64_t>(comparison.onlyFirst.size()) + comparison.both != firstCount ||
      static_cast<std::int64_t>(comparison.onlySecond.size()) + comparison.both != secondCount) {
    Fail("a comparison lost or doubled cells");
  }
  // The sums alone miss a shared cell put in both lists: in a 12 and 10 split, 6 + 6 and 4 + 6
  // still add up when both is one too low. Only this pairwise search finds it.
  for (const Cell& cell : comparison.onlyFirst) {
    for (const Cell& other : comparison.onlySecond) {
      if (cell == other) Fail("a cell is marked as painted by one algorithm only, twice");
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzInput in(data, size);
  RasterField live;
  RasterField reference;
  live.SetSpanPause(std::chrono::milliseconds(0));
  reference.SetSpanPause(std::chrono::milliseconds(0));
  CoreField core(live);
  Teaching teaching(core);
  // Operations keeps references to the teaching field and the reference field, so it is declared
  // after both and destroyed before them. Recorded operations reach live through teaching and
  // core; reference is painted directly.
  Operations operations(teaching.field(), reference);
  PixelSurface pixels;
  BoxTextHook hook;
  pixels.SetTextHook(&hook);
  int width = 0;
  int height = 0;

  // The input is tested only between actions, so one that runs dry midway still finishes with
  // zeros and has its checks made.
  for (int action = 0; action < kMaxActions && !in.empty(); ++action) {
    switch (in.Byte() % 8) {
      case 0:
      case 1:
        operations.Run(in);
        ExpectSameCells(live, reference);
        break;
      case 2:
        width = static_cast<int>(in.InRange(-5, kMaxPaintSide));
        height = static_cast<int>(in.InRange(-5, kMaxPaintSide));
        pixels.Reset(width, height);
        teaching.field().DrawField(pixels, width, height);
        break;
      case 3:
        // The controls are used whether or not a replay is running, so each is also tried without
        // one.
        switch (in.Byte() % 9) {
          case 0:
            teaching.StartReplay();
            break;
          case 1:
            teaching.EndReplay();
            break;
          case 2:
            teaching.StepForward();
            break;
          case 3:
            teaching.StepBack();
            break;
          case 4:
            in.Byte() % 2 == 0 ? teaching.ToStart() : teaching.ToEnd();
            break;
          case 5:
            // Reaches below 0 and often past the last write; the range check after the switch
            // expects the stored position to stay within the record.
            teaching.SetReplayPosition(static_cast<std::int64_t>(in.InRange(-3, 4000)));
            break;
          case 6:
            teaching.SetPlaying(in.Byte() % 2 == 0);
            break;
          case 7:
            teaching.SetReplaySpeed(AnyDouble(in));
            break;
          default:
            teaching.AdvanceReplay(std::chrono::duration<double>(AnyDouble(in)));
            break;
        }
        if (teaching.replaying()) {
          const std::int64_t k = teaching.replayPosition();
          // Both ends are valid, so a record of 5 writes has 6 positions. This comes before the
          // picture check, which uses the position as its loop bound.
          if (k < 0 || k > teaching.lastRecord()->totalWrites())
            Fail("replay position out of range");
          ExpectReplayPicture(teaching, live);
        }
        break;
      case 4: {
        const int px = static_cast<int>(in.InRange(-5, kMaxPaintSide));
        const int py = static_cast<int>(in.InRange(-5, kMaxPaintSide));
        (void)teaching.CellStatus(px, py);
        (void)teaching.RecordStatus();
        if (const auto cell = teaching.CellAtPixel(px, py)) {
          ExpectCellIndex(teaching, *cell);
          if (const auto box = teaching.CellBox(*cell)) {
            // The right and bottom edges lie outside the box: for left 40 and right 48, pixels 40
            // and 47 are tested. A corner that maps to no cell fails as well.
            if (teaching.CellAtPixel(box->left, box->top) != cell ||
                teaching.CellAtPixel(box->right - 1, box->bottom - 1) != cell) {
              Fail("a cell's box maps to another cell");
            }
          }
        }
        // Write numbers start at 1, so -1 and 0 name no write, and 500 may lie past the end of a
        // short record.
        teaching.SelectWrite(in.Byte() % 3 == 0 ? std::nullopt
                                                : std::optional<std::int64_t>(in.InRange(-1, 500)));
        break;
      }
      case 5: {
        const auto choices = teaching.CompareChoices();
        const auto algorithm = static_cast<Algorithm>(in.InRange(0, 5));
        // Checked both ways against the choices read beforehand: an offered algorithm must be
        // shown, and one not offered must be refused.
        const bool shown = teaching.StartComparison(algorithm);
        bool offered = false;
        for (Algorithm choice : choices) offered = offered || choice == algorithm;
        if (shown != offered) Fail("a comparison was shown that was not offered, or refused");
        if (shown) ExpectComparison(*teaching.comparison(), *teaching.lastRecord());
        (void)teaching.ComparisonLegend();
        // Three times in four the comparison is left open, so later operations, paints and exports
        // meet it still active.
        if (in.Byte() % 4 == 0) teaching.EndComparison();
        break;
      }
      case 6:
        if (const OperationRecord* record = teaching.lastRecord()) {
          // A record of 5 writes must give 7 line breaks, so the last line needs one too; a record
          // without writes gives 2.
          const std::string csv = WritesCsv(*record);
          std::size_t lines = 0;
          for (char c : csv) lines += c == '\n' ? 1 : 0;
          // The source line and the header, then one line per write.
          if (lines != record->writes().size() + 2) Fail("the CSV has not one line per write");
        }
        break;
      default: {
        // An export at another size leaves the field area's cell size alone.
        const int cellSize = live.cellSize;
        const int w = static_cast<int>(in.InRange(0, 2 * kMaxPaintSide));
        const int h = static_cast<int>(in.InRange(0, 2 * kMaxPaintSide));
        // A surface of its own leaves the window's pixels and their size untouched. It can be up
        // to 1400 pixels a side, twice the largest paint.
        PixelSurface exportSurface;
        exportSurface.SetTextHook(&hook);
        exportSurface.Reset(w, h);
        teaching.RenderShownField(exportSurface, w, h);
        if (live.cellSize != cellSize) Fail("an export changed the field area's cell size");
        break;
      }
    }
  }
  return 0;
}
