#pragma once

#include <string>

namespace nuvex {

// The definition checker writes its one warning line to the program's log, which is the
// console of the application. The checker does not know the console: the application installs
// its writer here once at start (a ConsolePrint("%s", ...) wrapper), and until it does, lines go
// to standard output as they are.
using LogSink = void (*)(const std::string& text);

// Installs `sink` for every later WriteLog; nullptr restores the standard-output default.
void SetLogSink(LogSink sink);

// Hands `text` (a whole line with its line feed) to the installed sink.
void WriteLog(const std::string& text);

}  // namespace nuvex
