/*
 * Picks the write to ask for, judges a click against it and words the panel's texts. A question
 * starts from the number NextAskedWrite returns; Judge pairs the click with that write's cell, and
 * AnswerText turns the pair into a sentence. Write numbers are 1-based throughout, so write n sits
 * at index n - 1 of the span.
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
  // A negative position counts as 0, so the search then starts at write 1. From position 2, with
  // writes 3 and 4 outside the grid and 5 inside, the result is 5.
  for (std::int64_t number = std::max<std::int64_t>(position, 0) + 1; number <= count; ++number) {
    if (writes[static_cast<std::size_t>(number - 1)].inside) return number;
  }
  return std::nullopt;
}

PredictAnswer Judge(std::span<const CellWrite> writes, std::int64_t number, Cell chosen) {
  PredictAnswer answer;
  answer.number = number;
  answer.chosen = chosen;
  // A number outside 1 to the span's size reads nothing and leaves painted at its default.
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

std::string MovedWithoutAnswerText(std::int64_t from, std::int64_t to) {
  if (to < from) {
    return to == 0 ? "Back to the start: every write is asked again; the score stays."
                   : "Back to write " + std::to_string(to) +
                         ": the writes after it are asked again; the score stays.";
  }
  // Moving from 3 to 5 passes writes 4 and 5; moving from 4 to 5 passes write 5 alone, which takes
  // the singular.
  const std::int64_t first = from + 1;
  if (first == to) {
    return "Write " + std::to_string(to) + " was shown without an answer: it is not counted.";
  }
  return "Writes " + std::to_string(first) + " to " + std::to_string(to) +
         " were shown without an answer: they are not counted.";
}

std::string PredictScore::Text() const {
  if (asked_ == 0) return {};
  return std::to_string(right_) + " of " + std::to_string(asked_) + " right";
}

}  // namespace velnor
