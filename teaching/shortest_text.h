// The shortest decimal text that reads back as the same double or float, in
// the form std::to_chars gives it: fixed or scientific, whichever is
// shorter, fixed on a tie. The browser build's standard library has no
// floating-point to_chars, so it uses the portable search below; every
// other build uses to_chars itself, and a test holds the two to the same
// text.
#pragma once

#include <string>

namespace velnor {

std::string ShortestText(double value);
std::string ShortestText(float value);

// The portable form, public for that test.
std::string PortableShortestText(double value);
std::string PortableShortestText(float value);

}  // namespace velnor
