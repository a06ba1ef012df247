// Predict mode's rules: during a replay the student clicks the cell the next
// write will paint; the click is right when it is that write's cell. Writes
// that fall outside the grid cannot be clicked and are not asked for: the
// replay moves past them to the next write that lands in the grid.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "field/cell.h"
#include "teaching/operation_record.h"

namespace velnor {

// The write asked for after position writes are shown: the first one after
// it that lands in the grid; none when no such write is left.
std::optional<std::int64_t> NextAskedWrite(std::span<const CellWrite> writes,
                                           std::int64_t position);

struct PredictAnswer {
  std::int64_t number = 0;  // the write asked for
  Cell chosen;              // the cell clicked
  Cell painted;             // the cell the write painted
  bool right() const { return chosen == painted; }
};

// The answer to a click on chosen for write number of writes.
PredictAnswer Judge(std::span<const CellWrite> writes, std::int64_t number, Cell chosen);

// What the panel says after an answer, e.g. "Right: write 4 painted (3, 2)."
// or "Wrong: you chose (3, 1); write 4 painted (3, 2)."; decision, when
// given, follows as the reason: "Why: e = -3 < 0: keep y; ...".
std::string AnswerText(const PredictAnswer& answer, const std::string& decision);
// The question while a write is waiting to be predicted.
std::string QuestionText(std::int64_t number);
// What the panel says once the replay has moved from position `from` to `to`
// by other means than an answer (the arrow keys, Home, End, playing, the
// slider): the writes passed are shown but not counted, so that an earlier
// "Right: ..." does not seem to speak of the write now shown.
std::string MovedWithoutAnswerText(std::int64_t from, std::int64_t to);
// A click in Predict mode that hit no cell of the grid.
inline constexpr std::string_view kClickOutsideGridText =
    "That click was outside the grid: click a cell of the field. It is not counted.";

class PredictScore {
 public:
  void Reset() { right_ = asked_ = 0; }
  void Count(const PredictAnswer& answer) {
    ++asked_;
    if (answer.right()) ++right_;
  }
  int right() const { return right_; }
  int asked() const { return asked_; }
  // "7 of 9 right"; empty before the first answer.
  std::string Text() const;

 private:
  int right_ = 0;
  int asked_ = 0;
};

}  // namespace velnor
