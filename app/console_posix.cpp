#include <cstdio>

#include "app/console.h"

namespace nuvex {

// Terminals here speak UTF-8, so the bytes go out as they are.
void WriteConsoleText(const std::string& text) {
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fflush(stdout);
}

// Terminals interpret escape sequences already.
void EnableVirtualTerminalOutput() {}

}  // namespace nuvex
