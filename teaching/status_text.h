// Pieces of the teaching status texts (teaching.h) that are worth naming on
// their own.
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace velnor {

// The write numbers of a cell as the status bar lists them: "writes 4, 9",
// "no writes", or, past eight numbers, the first eight and
// ", ... (23 writes)".
std::string WriteNumbersText(std::span<const std::int64_t> numbers);

}  // namespace velnor
