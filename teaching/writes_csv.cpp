#include <string>

#include "teaching/record_trace.h"
#include "teaching/teaching.h"

namespace velnor {

std::string WritesCsv(const OperationRecord& record) {
  std::string csv = "number,x,y,colour,inside\n";
  std::int64_t number = 0;
  for (const CellWrite& w : record.writes()) {
    csv += std::to_string(++number) + ',' + std::to_string(w.x) + ',' + std::to_string(w.y) + ',' +
           HexColor(w.color) + ',' + (w.inside ? "inside" : "outside") + '\n';
  }
  return csv;
}

std::string TracedWritesCsv(const OperationRecord& record, const RecordTrace& trace) {
  const TracedOperation operation =
      TracedOperationOf(record.operation().algorithm).value_or(TracedOperation::kBresenhamLine);
  std::string csv = TraceCsvHeader(operation);
  const bool traced = trace.status == TraceStatus::kTraced;
  const auto count = static_cast<std::int64_t>(record.writes().size());
  for (std::int64_t number = 1; number <= count; ++number) {
    TracedWrite write = trace.WriteAt(record, number);
    if (!traced) write.state = {};
    csv += TraceCsvLine(operation, write);
  }
  return csv;
}

}  // namespace velnor
