#pragma once

#include <functional>
#include <string>

namespace nuvex {

// Runs `print` with the process's standard output sent to a temporary file and returns what
// arrived there, bytes as written.
std::string CaptureStdout(const std::function<void()>& print);

// What the console receives for UTF-8 `text` on this platform: Windows' text-mode output turns
// line feeds into CR LF.
std::string ExpectedConsoleText(const std::string& text);

// "é" as the console's encoding gives it: the UTF-8 bytes on Linux, and on Windows the byte of
// code page 1252, which the test selects, since the runtime converts the wide text itself.
std::string ConsoleEAcute();

}  // namespace nuvex
