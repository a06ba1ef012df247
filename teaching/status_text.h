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

}  // namespace velnor
