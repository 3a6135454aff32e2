#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>

#include <clocale>
#include <cstdio>

#include "tests/app/stdout_capture.h"
#include "tests/support/scoped_temp_dir.h"

namespace nuvex {

std::string CaptureStdout(const std::function<void()>& print) {
    ScopedTempDir dir;
    std::string path = dir.File("stdout.txt");
    std::setlocale(LC_CTYPE, ".1252");
    std::fflush(stdout);
    int saved = _dup(_fileno(stdout));
    // Text mode, as the console's own stream: the runtime converts wide output through the
    // locale and turns line feeds into CR LF only there.
    int file = _open(path.c_str(), _O_WRONLY | _O_CREAT | _O_TRUNC | _O_TEXT, _S_IREAD | _S_IWRITE);
    _dup2(file, _fileno(stdout));
    print();
    std::fflush(stdout);
    _dup2(saved, _fileno(stdout));
    _close(saved);
    _close(file);
    std::setlocale(LC_CTYPE, "C");
    return ReadBytes(path);
}

std::string ExpectedConsoleText(const std::string& text) {
    std::string crlf;
    for (char c : text) {
        if (c == '\n') crlf += '\r';
        crlf += c;
    }
    return crlf;
}

std::string ConsoleEAcute() { return "\xE9"; }

}  // namespace nuvex
