// The flood fill's waiting invocations during a replay: the frontier the
// structure overlays draw.
#pragma once

#include <cstdint>
#include <vector>

#include "field/cell.h"
#include "teaching/operation_record.h"
#include "teaching/record_trace.h"

namespace velnor {

// The cells whose invocations of the flood fill are on the stack when write
// number `written` is made, outermost first, that write's own cell left out.
std::vector<Cell> FloodFrontier(const OperationRecord& record, const RecordTrace& trace,
                                std::int64_t written);

// FloodFrontier kept from one call to the next: a replay that moves forward
// costs the writes it passes, not all of them again at every frame.
class FloodFrontierWalk {
 public:
  std::vector<Cell> At(const OperationRecord& record, const RecordTrace& trace,
                       std::int64_t written);

 private:
  std::uint64_t record_ = 0;  // OperationRecord::id(); 0: none walked
  std::int64_t walked_ = 0;   // writes taken into stack_
  bool broken_ = false;       // a write without a fill step: no frontier from there on
  std::vector<Cell> stack_;   // the invocations on the stack, the current one last
};

}  // namespace velnor
