/*
 * Cuts the last line from captured output and builds the start-failure result.
 */
#include "exec/execute_result.h"

namespace nuvex {

const char* const kStartFailureText = "Failed to create a subprocess.\n";
const char* const kJoinFailureText = "Failed to join a subprocess.\n";

std::string LastLine(const std::string& text) {
    size_t end = text.size();
    if (end > 0 && text[end - 1] == '\n') --end;
    if (end > 0 && text[end - 1] == '\r') --end;
    size_t feed = text.rfind('\n', end == 0 ? 0 : end - 1);
    // For "\n" alone, end is 0 yet rfind still finds the feed at 0; the end == 0 test keeps begin
    // from passing end.
    size_t begin = (feed == std::string::npos || end == 0) ? 0 : feed + 1;
    return text.substr(begin, end - begin);
}

ExecuteResult StartFailureResult() {
    return ExecuteResult{-1, kStartFailureText, "", CommandEnd::StartFailed};
}

}  // namespace nuvex
