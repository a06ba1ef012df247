// The autograder's comparison: the cells a student's own implementation
// painted, in order, against the writes of the algorithm that land in the
// grid, with the first difference told by its position and the decision that
// chose the right cell.
#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "teaching/step_trace.h"
#include "teaching/teaching.h"

namespace velnor {

// The longest line a list of cells may have: far more than the trace's
// own CSV needs, and a bound on what a device that never ends (/dev/zero)
// or a file with no line ends makes us hold.
inline constexpr std::size_t kMostCellLineLength = std::size_t{1} << 20;
// Lines without a cell (blank, comments, the header) a list may have beyond
// one per cell: so that an endless stream of blank lines ends too.
inline constexpr std::int64_t kSpareCellListLines = 1000;

// Reads a list of cells piece by piece, as it comes from a file or a pipe:
// a CSV whose header names an "x" and a "y" column in any case (the trace's
// own CSV among them), its fields separated by ',', ';' or a tab, or lines
// "x y" (blank lines and lines starting with '#' are skipped); a UTF-8
// byte-order mark before it is passed over. It is refused with a message
// naming the line as soon as it cannot be such a list, or grows past
// kMostCellLineLength characters in a line, past mostCells cells, or past
// kSpareCellListLines more lines without a cell than with one; the rest of
// the input need not be read then.
class CellListReader {
 public:
  explicit CellListReader(std::int64_t mostCells = std::numeric_limits<std::int64_t>::max())
      : mostCells_(mostCells) {}
  // False once the list is refused; error() says why.
  bool Feed(std::string_view piece);
  // After the last piece: the cells, or none with error().
  std::optional<std::vector<Cell>> Finish();
  const std::string& error() const { return error_; }
  // Whether it was refused for having more than mostCells cells.
  bool tooManyCells() const { return tooManyCells_; }

 private:
  bool Line(std::string_view raw);
  bool LineWithoutCell();
  bool Fail(const std::string& what);

  std::int64_t mostCells_;
  std::vector<Cell> cells_;
  std::string pending_;  // the start of a line whose end has not come yet
  std::int64_t lineNumber_ = 0;
  std::int64_t linesWithoutCells_ = 0;
  bool headerDecided_ = false;
  bool csv_ = false;
  char separator_ = ',';
  std::size_t xColumn_ = 0;
  std::size_t yColumn_ = 0;
  std::string error_;
  bool tooManyCells_ = false;
};

// The same for a whole text at once.
std::optional<std::vector<Cell>> ParseCellList(std::string_view text, std::string* error);

struct CheckResult {
  bool identical = true;
  std::int64_t position = 0;       // the first difference, counting from 1
  std::optional<Cell> expected;    // none: the algorithm had no more writes
  std::optional<Cell> given;       // none: the list had no more cells
  std::string decision;            // the step that chose the expected cell
  std::int64_t expectedCount = 0;  // the algorithm's writes in the grid
  std::int64_t givenCount = 0;
};

// Fed with the algorithm's writes in call order; the writes outside the grid
// are passed over, as the student's field would drop them too.
class CellListCheck {
 public:
  explicit CellListCheck(std::vector<Cell> given);
  void OnWrite(const TracedWrite& write);
  CheckResult Result() const;

 private:
  std::vector<Cell> given_;
  std::int64_t matched_ = 0;  // writes in the grid seen so far
  CheckResult result_;
};

// "identical: 7 cells" or the first difference and its decision, lines
// ending in "\n". context: the clipped line's passes, told after a
// difference of a clipped line.
std::string CheckReport(const CheckResult& result, const TraceContext* context = nullptr);

}  // namespace velnor
