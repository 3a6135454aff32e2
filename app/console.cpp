/*
 * Formats in two passes, the first measuring the length and the second filling a buffer of that
 * size, then hands the text to WriteConsoleText.
 */
#include "app/console.h"

#include <cstdarg>
#include <cstdio>
#include <vector>

namespace nuvex {

void ConsolePrint(const char* format, ...) {
    va_list args;
    va_start(args, format);
    // A vsnprintf call uses up its va_list, so measuring takes a copy and args stays fresh for the
    // second pass.
    va_list measure;
    va_copy(measure, args);
    int length = std::vsnprintf(nullptr, 0, format, measure);
    va_end(measure);
    if (length > 0) {
        std::vector<char> text(static_cast<size_t>(length) + 1);
        std::vsnprintf(text.data(), text.size(), format, args);
        WriteConsoleText(std::string(text.data(), static_cast<size_t>(length)));
    }
    va_end(args);
}

}  // namespace nuvex
