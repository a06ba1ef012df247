// The autograder's comparison: the cells a student's own implementation
// painted, in order, against the writes of the algorithm that land in the
// grid, with the first difference told by its position and the decision that
// chose the right cell.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "teaching/step_trace.h"
#include "teaching/teaching.h"

namespace velnor {

// Reads a list of cells: a CSV whose header names an "x" and a "y" column
// (the trace's own CSV among them), or lines "x y" (blank lines and lines
// starting with '#' are skipped). None with a message naming the line when
// the text is neither.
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
