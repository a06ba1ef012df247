#include <string>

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

}  // namespace velnor
