#pragma once

#include <string>

#include "exec/execute_result.h"

namespace nuvex {

// The status line under a command's output view: how long the run has taken while it runs,
// then how it ended and after how long. Seconds in whole numbers while it runs (the line changes
// once a second), with a tenth once it has ended.
std::string RunningStatus(double seconds);
std::string EndedStatus(const ExecuteResult& result, double seconds);

}  // namespace nuvex
