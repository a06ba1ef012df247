// Pieces of the teaching status texts (teaching.h) that are worth naming on
// their own.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace velnor {

// The write numbers of a cell as the status bar lists them: "painted by
// write 2", "painted by writes 4, 9", or, past eight numbers, the first eight
// and ", ... (23 writes)"; empty for none.
std::string WriteNumbersText(std::span<const std::int64_t> numbers);

// The status bar's notice part: why write numbers do not show, and how the
// last dialog read fields that held no plain number (Shell's
// typedReadingNotice), either or both; empty for neither.
std::string StatusNoticeText(std::string_view writeNumbersNotice, std::string_view typedReadings);

// The status bar's parts, left to right, by width in pixels.
struct StatusPartWidths {
  int cell = 0;     // the cell under the mouse (or a menu item's tip)
  int notice = 0;   // StatusNoticeText
  int polygon = 0;  // the polygon being entered
  int tool = 0;     // the tool and its colour, swatch included
  int record = 0;   // the last record's summary
  friend bool operator==(const StatusPartWidths&, const StatusPartWidths&) = default;
};

// Shares a bar of barWidth pixels among the parts, from the widths their
// texts need (0 for a part without text), so that what the user looks at
// is cut last: the tool and the polygon get theirs (each up to half the
// bar), the cell under the mouse what it needs of the rest, the notice what
// it needs of what is left but at least a third of the rest (its whole text
// is in its tooltip and beside the grid), and the cell's part whatever is
// over. The last record's summary, which the Writes panel shows too,
// gets its width only where everything else fits whole beside it, and none
// while a polygon is being entered: what the next click does comes first.
StatusPartWidths ShareStatusBar(int barWidth, const StatusPartWidths& needed);

}  // namespace velnor
