#include "teaching/cell_check.h"

#include <charconv>
#include <cstddef>
#include <utility>

#include "teaching/algorithms/clipped_line.h"

namespace velnor {

namespace {

std::string_view Trim(std::string_view text) {
  const auto first = text.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(" \t\r");
  return text.substr(first, last - first + 1);
}

std::optional<int> ParseInt(std::string_view text) {
  text = Trim(text);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || text.empty()) {
    return std::nullopt;
  }
  return value;
}

// The fields of one CSV line; quoted fields may hold commas and doubled quotes.
std::vector<std::string> CsvFields(std::string_view line) {
  std::vector<std::string> fields(1);
  bool quoted = false;
  for (std::size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (quoted) {
      if (c == '"' && i + 1 < line.size() && line[i + 1] == '"') {
        fields.back() += '"';
        ++i;
      } else if (c == '"') {
        quoted = false;
      } else {
        fields.back() += c;
      }
    } else if (c == '"') {
      quoted = true;
    } else if (c == ',') {
      fields.emplace_back();
    } else {
      fields.back() += c;
    }
  }
  return fields;
}

std::string CellText(Cell cell) {
  return "(" + std::to_string(cell.x) + ", " + std::to_string(cell.y) + ")";
}

}  // namespace

std::optional<std::vector<Cell>> ParseCellList(std::string_view text, std::string* error) {
  std::vector<Cell> cells;
  std::optional<std::size_t> xColumn;
  std::optional<std::size_t> yColumn;
  bool csv = false;
  bool first = true;
  int lineNumber = 0;
  const auto fail = [&](const std::string& what) -> std::optional<std::vector<Cell>> {
    if (error != nullptr) *error = "line " + std::to_string(lineNumber) + ": " + what;
    return std::nullopt;
  };
  while (!text.empty()) {
    const auto end = text.find('\n');
    const std::string_view raw = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    ++lineNumber;
    const std::string_view line = Trim(raw);
    if (line.empty() || line.front() == '#') continue;
    if (first) {
      first = false;
      if (line.find(',') != std::string_view::npos && !ParseInt(CsvFields(line)[0])) {
        // A header: find the x and y columns by name.
        const std::vector<std::string> names = CsvFields(line);
        for (std::size_t i = 0; i < names.size(); ++i) {
          const std::string_view name = Trim(names[i]);
          if (name == "x" && !xColumn) xColumn = i;
          if (name == "y" && !yColumn) yColumn = i;
        }
        if (!xColumn || !yColumn) return fail("a CSV header needs an \"x\" and a \"y\" column");
        csv = true;
        continue;
      }
    }
    std::optional<int> x;
    std::optional<int> y;
    if (csv) {
      const std::vector<std::string> fields = CsvFields(line);
      if (fields.size() <= *xColumn || fields.size() <= *yColumn) {
        return fail("fewer fields than the header names");
      }
      x = ParseInt(fields[*xColumn]);
      y = ParseInt(fields[*yColumn]);
    } else {
      const auto gap = line.find_first_of(" \t");
      if (gap != std::string_view::npos) {
        x = ParseInt(line.substr(0, gap));
        y = ParseInt(line.substr(gap + 1));
      }
    }
    if (!x || !y) {
      return fail(csv ? "x and y must be whole numbers"
                      : "expected two whole numbers \"x y\", or a CSV with x and y columns");
    }
    cells.push_back({*x, *y});
  }
  return cells;
}

CellListCheck::CellListCheck(std::vector<Cell> given) : given_(std::move(given)) {
  result_.givenCount = static_cast<std::int64_t>(given_.size());
}

void CellListCheck::OnWrite(const TracedWrite& write) {
  if (!write.write.inside) return;
  const Cell cell{write.write.x, write.write.y};
  ++result_.expectedCount;
  const std::int64_t position = ++matched_;
  if (!result_.identical) return;
  const bool listHasIt = position <= static_cast<std::int64_t>(given_.size());
  if (listHasIt && given_[static_cast<std::size_t>(position - 1)] == cell) return;
  result_.identical = false;
  result_.position = position;
  result_.expected = cell;
  if (listHasIt) result_.given = given_[static_cast<std::size_t>(position - 1)];
  result_.decision = DescribeStep(write);
}

CheckResult CellListCheck::Result() const {
  CheckResult result = result_;
  // The list goes on past the algorithm's last write.
  if (result.identical && result.givenCount > result.expectedCount) {
    result.identical = false;
    result.position = result.expectedCount + 1;
    result.given = given_[static_cast<std::size_t>(result.expectedCount)];
  }
  return result;
}

std::string CheckReport(const CheckResult& result, const TraceContext* context) {
  if (result.identical) {
    return "identical: " + std::to_string(result.expectedCount) + " cells\n";
  }
  std::string report = "first difference at position " + std::to_string(result.position) + ": ";
  if (result.expected && result.given) {
    report += "expected " + CellText(*result.expected) + ", got " + CellText(*result.given);
  } else if (result.expected) {
    report += "expected " + CellText(*result.expected) + ", the list ends after " +
              std::to_string(result.givenCount) + " cells";
  } else {
    report += "got " + CellText(*result.given) + ", the algorithm writes only " +
              std::to_string(result.expectedCount) + " cells in the grid";
  }
  report += "\n";
  if (!result.decision.empty()) report += "decision: " + result.decision + "\n";
  if (context != nullptr) {
    for (const std::string& line : DescribeClipPasses(*context))
      report += "clipping: " + line + "\n";
  }
  report += "algorithm: " + std::to_string(result.expectedCount) +
            " cells, list: " + std::to_string(result.givenCount) + " cells\n";
  return report;
}

}  // namespace velnor
