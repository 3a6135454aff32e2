#pragma once

#include <string>

#include "base/op_result.h"

namespace nuvex {

// The console commands that put a GUI definition into a copy of the running executable and
// take it out again. Progress lines go to the console; failures come back for the caller to
// report. A cancelled operation is a success.

// A non-empty `icon_path` gives the merged program that icon (app/program_icon.h).
OpResult MergeCommand(const std::string& exe_path, const std::string& json_path,
                      const std::string& new_exe_path, const std::string& icon_path, bool force);
OpResult SplitCommand(const std::string& exe_path, const std::string& json_path,
                      const std::string& new_exe_path, bool force);

// Asks on standard input before an existing file is replaced; true when it may be.
bool AskOverwrite(const std::string& path);

}  // namespace nuvex
