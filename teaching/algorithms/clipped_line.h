// The clipped line's teaching piece: its passes and outcome, which the
// autograder's report tells after a difference too.
#pragma once

#include <string>
#include <vector>

#include "teaching/step_state.h"

namespace velnor {

// The clipped line's passes in plain words, one line each, then its
// outcome; nothing for a context without them.
std::vector<std::string> DescribeClipPasses(const TraceContext& context);

}  // namespace velnor
