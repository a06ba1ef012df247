// Pieces of the teaching status texts (teaching.h) that are worth naming on
// their own.
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace velnor {

// The write numbers of a cell as the status bar lists them: "painted by
// write 2", "painted by writes 4, 9", or, past eight numbers, the first eight
// and ", ... (23 writes)"; empty for none.
std::string WriteNumbersText(std::span<const std::int64_t> numbers);

}  // namespace velnor
