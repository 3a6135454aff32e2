#pragma once

#include <string>

namespace nuvex {

// The console is the program's log. ConsolePrint formats printf-style (UTF-8 format and
// arguments), writes the text to standard output and flushes it, so log lines appear as they
// happen even when standard output is a pipe or a file. It adds no line feed.
void ConsolePrint(const char* format, ...)
#if defined(__GNUC__)
    __attribute__((format(printf, 1, 2)))
#endif
    ;

// Writes UTF-8 text to standard output the platform's way and flushes it.
void WriteConsoleText(const std::string& text);

// Lets the console interpret colour escape sequences in the output of commands run from the
// window. Failures are ignored.
void EnableVirtualTerminalOutput();

}  // namespace nuvex
