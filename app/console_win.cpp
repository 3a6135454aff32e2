#include <windows.h>

#include <cstdio>
#include <cwchar>

#include "app/console.h"
#include "libs/env/ruvo_text.h"

namespace nuvex {

// The wide text goes through the runtime's wide output, which converts it for the console
// according to the character-type locale set at start.
void WriteConsoleText(const std::string& text) {
    nuvex::RuvoText<wchar_t> wide = nuvex::RuvoWide(text);
    if (!wide) return;
    std::wprintf(L"%ls", wide.get());
    std::fflush(stdout);
}

void EnableVirtualTerminalOutput() {
    HANDLE output = GetStdHandle(STD_OUTPUT_HANDLE);
    DWORD mode = 0;
    if (output != INVALID_HANDLE_VALUE && output != nullptr && GetConsoleMode(output, &mode)) {
        SetConsoleMode(output, mode | ENABLE_VIRTUAL_TERMINAL_PROCESSING);
    }
}

}  // namespace nuvex
