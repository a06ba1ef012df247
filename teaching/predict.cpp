/*
 * Turns a record's write list into predict mode's questions, verdicts and texts. Write numbers are
 * 1-based, so write k sits at index k - 1. NextAskedWrite picks the number, Judge looks up the
 * cell that write painted, and AnswerText words the result; these keep no state, only PredictScore
 * counts from answer to answer.
 */
#include "teaching/predict.h"

#include <algorithm>

namespace velnor {

namespace {

std::string CellWords(Cell cell) {
  return "(" + std::to_string(cell.x) + ", " + std::to_string(cell.y) + ")";
}

}  // namespace

std::optional<std::int64_t> NextAskedWrite(std::span<const CellWrite> writes,
                                           std::int64_t position) {
  const auto count = static_cast<std::int64_t>(writes.size());
  // A negative position counts as 0. With position 4 the search starts at number 5, index 4; if
  // write 5 fell outside and write 6 landed, the answer is 6.
  for (std::int64_t number = std::max<std::int64_t>(position, 0) + 1; number <= count; ++number) {
    if (writes[static_cast<std::size_t>(number - 1)].inside) return number;
  }
  return std::nullopt;
}

PredictAnswer Judge(std::span<const CellWrite> writes, std::int64_t number, Cell chosen) {
  PredictAnswer answer;
  answer.number = number;
  answer.chosen = chosen;
  if (number >= 1 && number <= static_cast<std::int64_t>(writes.size())) {
    const CellWrite& w = writes[static_cast<std::size_t>(number - 1)];
    answer.painted = {w.x, w.y};
  }
  return answer;
}

std::string AnswerText(const PredictAnswer& answer, const std::string& decision) {
  const std::string write = "write " + std::to_string(answer.number);
  std::string text = answer.right()
                         ? "Right: " + write + " painted " + CellWords(answer.painted) + "."
                         : "Wrong: you chose " + CellWords(answer.chosen) + "; " + write +
                               " painted " + CellWords(answer.painted) + ".";
  if (!decision.empty()) text += " Why: " + decision;
  return text;
}

std::string QuestionText(std::int64_t number) {
  return "Click the cell you expect write " + std::to_string(number) + " to paint.";
}

std::string PredictScore::Text() const {
  if (asked_ == 0) return {};
  return std::to_string(right_) + " of " + std::to_string(asked_) + " right";
}

}  // namespace velnor
