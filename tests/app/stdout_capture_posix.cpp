/*
 * Captures standard output by pointing its descriptor at a temporary file while the callback runs,
 * then restoring it.
 */
#include <unistd.h>

#include <cstdio>

#include "tests/app/stdout_capture.h"
#include "tests/support/scoped_temp_dir.h"

namespace nuvex {

std::string CaptureStdout(const std::function<void()>& print) {
    ScopedTempDir dir;
    std::string path = dir.File("stdout.txt");
    // Text still buffered belongs to the old target; unflushed, it would land in the capture.
    std::fflush(stdout);
    int saved = dup(fileno(stdout));
    std::FILE* file = std::fopen(path.c_str(), "wb");
    dup2(fileno(file), fileno(stdout));
    print();
    std::fflush(stdout);
    dup2(saved, fileno(stdout));
    close(saved);
    std::fclose(file);
    return ReadBytes(path);
}

std::string ExpectedConsoleText(const std::string& text) { return text; }

std::string ConsoleEAcute() { return "\xC3\xA9"; }

}  // namespace nuvex
