/*
 * Reads a list of cells and compares it, in order, with the cells an algorithm writes.
 * CellListReader takes the text in pieces of any size, puts lines together and stops at the first
 * error, which it keeps with its line number. CellListCheck is then fed each write and remembers
 * the first difference, while it goes on counting so that the totals are right. Its Result is
 * meant for after the last write, and CheckReport puts it into words.
 */
#include "teaching/cell_check.h"

#include <algorithm>
#include <charconv>
#include <cstddef>
#include <utility>

#include "shell/quoted_text.h"
#include "teaching/algorithms/clipped_line.h"

namespace velnor {

namespace {

// "\r" is trimmed as well, so lines ending in "\r\n" read like those ending in "\n".
std::string_view Trim(std::string_view text) {
  const auto first = text.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(" \t\r");
  return text.substr(first, last - first + 1);
}

std::optional<int> ParseInt(std::string_view text) {
  text = Trim(text);
  // from_chars accepts a minus sign but no plus.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole field must be used up: "12a" and "1.5" are refused, as is a number too large for
  // int.
  if (error != std::errc() || end != text.data() + text.size() || text.empty()) {
    return std::nullopt;
  }
  return value;
}

// The fields of one CSV line; quoted fields may hold separators and
// doubled quotes.
std::vector<std::string> CsvFields(std::string_view line, char separator) {
  // Starts with one field, so the result is never empty: "1,,2" gives three fields, the middle one
  // blank.
  std::vector<std::string> fields(1);
  bool quoted = false;
  for (std::size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (quoted) {
      // A doubled quote inside quotes stands for one quote and must be tested before the closing
      // one. The field "a,""b" in quotes thus gives a,"b.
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
    } else if (c == separator) {
      fields.emplace_back();
    } else {
      fields.back() += c;
    }
  }
  return fields;
}

// column must be a lower-case letter; the arithmetic gives its capital.
bool NamesColumn(std::string_view name, char column) {
  return name.size() == 1 && (name[0] == column || name[0] == column - 'a' + 'A');
}

// A header names its columns: a line with a letter and a separator. A line
// such as "(0, 0)" is a cell written the wrong way, told as such.
std::optional<char> HeaderSeparator(std::string_view line) {
  const bool named = std::any_of(line.begin(), line.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
  });
  if (!named) return std::nullopt;
  // Tried in this order, so a header with both a comma and a semicolon is split at commas. "x y"
  // has none of the three and is no header.
  for (char separator : {',', ';', '\t'}) {
    if (line.find(separator) != std::string_view::npos) return separator;
  }
  return std::nullopt;
}

std::string CellText(Cell cell) {
  return "(" + std::to_string(cell.x) + ", " + std::to_string(cell.y) + ")";
}

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

}  // namespace

// The first error wins. The result is always false, so callers can return it directly.
bool CellListReader::Fail(const std::string& what) {
  if (error_.empty()) error_ = "line " + std::to_string(lineNumber_) + ": " + what;
  return false;
}

// Counts blank lines, comments and the header. The limit grows with the cells read so far, so a
// long run of empty lines ends the reading even where no cell ever comes.
bool CellListReader::LineWithoutCell() {
  if (++linesWithoutCells_ > static_cast<std::int64_t>(cells_.size()) + kSpareCellListLines) {
    return Fail("too many blank or comment lines (more than the cells and " +
                std::to_string(kSpareCellListLines) + " besides)");
  }
  return true;
}

bool CellListReader::Feed(std::string_view piece) {
  if (!error_.empty()) return false;
  while (!piece.empty()) {
    const auto end = piece.find('\n');
    if (end == std::string_view::npos) {
      // Checked before appending, so an endless line cannot make pending_ grow past the limit.
      // Line has not run for it, so the line is counted here.
      if (pending_.size() + piece.size() > kMostCellLineLength) {
        ++lineNumber_;
        return Fail("more than " + std::to_string(kMostCellLineLength) + " characters");
      }
      pending_.append(piece);
      return true;
    }
    bool read = false;
    // A line that lies whole in the piece is read in place. Otherwise its start waits in pending_:
    // "1 2\n3" and then " 4\n" give the cells (1, 2) and (3, 4).
    if (pending_.empty()) {
      read = Line(piece.substr(0, end));
    } else {
      pending_.append(piece.substr(0, end));
      read = Line(pending_);
      pending_.clear();
    }
    if (!read) return false;
    piece.remove_prefix(end + 1);
  }
  return true;
}

std::optional<std::vector<Cell>> CellListReader::Finish() {
  // The last line may have no line end.
  if (error_.empty() && !pending_.empty()) {
    const std::string last = std::move(pending_);
    pending_.clear();
    // The result can be ignored, as a failure shows in error_ just below.
    Line(last);
  }
  if (!error_.empty()) return std::nullopt;
  // Hands the cells over, so the reader is spent afterwards. Text without cells or errors gives an
  // empty list, not nullopt.
  return std::move(cells_);
}

bool CellListReader::Line(std::string_view raw) {
  ++lineNumber_;
  if (raw.size() > kMostCellLineLength) {
    return Fail("more than " + std::to_string(kMostCellLineLength) + " characters");
  }
  // A byte order mark can only stand at the very start. It must go before trimming, or it would
  // stick to the first number or column name.
  if (lineNumber_ == 1 && raw.starts_with(kByteOrderMark)) raw.remove_prefix(kByteOrderMark.size());
  const std::string_view line = Trim(raw);
  if (line.empty() || line.front() == '#') return LineWithoutCell();
  // Only the first line that is neither blank nor a comment may be a header; it settles the format
  // for all that follow.
  if (!headerDecided_) {
    headerDecided_ = true;
    if (const auto separator = HeaderSeparator(line)) {
      // A header: find the x and y columns by name.
      const std::vector<std::string> names = CsvFields(line, *separator);
      std::optional<std::size_t> x;
      std::optional<std::size_t> y;
      for (std::size_t i = 0; i < names.size(); ++i) {
        const std::string_view name = Trim(names[i]);
        // If a name comes twice, its first column counts.
        if (NamesColumn(name, 'x') && !x) x = i;
        if (NamesColumn(name, 'y') && !y) y = i;
      }
      if (!x || !y) return Fail("a CSV header needs an \"x\" and a \"y\" column");
      csv_ = true;
      separator_ = *separator;
      xColumn_ = *x;
      yColumn_ = *y;
      return LineWithoutCell();
    }
  }
  std::optional<int> x;
  std::optional<int> y;
  if (csv_) {
    const std::vector<std::string> fields = CsvFields(line, separator_);
    // Both indexes are checked here, since a row may be shorter than the header; extra fields are
    // ignored.
    if (fields.size() <= xColumn_ || fields.size() <= yColumn_) {
      return Fail("fewer fields than the header names");
    }
    x = ParseInt(fields[xColumn_]);
    y = ParseInt(fields[yColumn_]);
  } else {
    const auto gap = line.find_first_of(" \t");
    // Split at the first blank; ParseInt trims the rest, so "1   2" is read, while "1 2 3" fails
    // on "2 3".
    if (gap != std::string_view::npos) {
      x = ParseInt(line.substr(0, gap));
      y = ParseInt(line.substr(gap + 1));
    }
  }
  if (!x || !y) {
    return Fail((csv_ ? std::string("x and y must be whole numbers")
                      : std::string("expected two whole numbers \"x y\", or a CSV with x and y "
                                    "columns")) +
                "; got " + QuotedText(line));
  }
  // Tested before the cell is added, so the list never grows past mostCells_. The flag lets a
  // caller tell this error from the others without reading the message.
  if (static_cast<std::int64_t>(cells_.size()) >= mostCells_) {
    tooManyCells_ = true;
    return Fail("more than " + std::to_string(mostCells_) + " cells");
  }
  cells_.push_back({*x, *y});
  return true;
}

std::optional<std::vector<Cell>> ParseCellList(std::string_view text, std::string* error) {
  CellListReader reader;
  // A failed Feed needs no test here, as Finish returns nullopt after an error.
  reader.Feed(text);
  auto cells = reader.Finish();
  if (!cells && error != nullptr) *error = reader.error();
  return cells;
}

CellListCheck::CellListCheck(std::vector<Cell> given) : given_(std::move(given)) {
  result_.givenCount = static_cast<std::int64_t>(given_.size());
}

void CellListCheck::OnWrite(const TracedWrite& write) {
  // Writes outside the grid take no position, so the list must not hold them.
  if (!write.write.inside) return;
  const Cell cell{write.write.x, write.write.y};
  // Counted even after a difference is found, so that the report gives the algorithm's full total.
  ++result_.expectedCount;
  const std::int64_t position = ++matched_;
  if (!result_.identical) return;
  // Positions count from 1, the vector from 0. If the list has ended, given stays unset, which
  // CheckReport reads as a list that is too short.
  const bool listHasIt = position <= static_cast<std::int64_t>(given_.size());
  if (listHasIt && given_[static_cast<std::size_t>(position - 1)] == cell) return;
  result_.identical = false;
  result_.position = position;
  result_.expected = cell;
  if (listHasIt) result_.given = given_[static_cast<std::size_t>(position - 1)];
  // Described only at the first difference; later writes have already returned above.
  result_.decision = DescribeStep(write);
}

CheckResult CellListCheck::Result() const {
  CheckResult result = result_;
  // The list goes on past the algorithm's last write.
  if (result.identical && result.givenCount > result.expectedCount) {
    // With 3 cells written and 5 given, the difference is at position 4, and given_[3] is the
    // first cell too many. Only the copy is changed, so result_ still holds what the writes alone
    // showed.
    result.identical = false;
    result.position = result.expectedCount + 1;
    result.given = given_[static_cast<std::size_t>(result.expectedCount)];
  }
  return result;
}

// Which of expected and given are set tells the three cases apart. A result that is not identical
// must have at least one, since the last branch reads given untested. A null context leaves out
// the clipping lines.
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
