#include <errno.h>
#include <unistd.h>

#include <cstdio>

#include "exec/output_echo.h"

namespace nuvex {

void EchoChildOutput(const char* bytes, size_t count) {
    std::fflush(stdout);
    while (count > 0) {
        ssize_t written = write(STDOUT_FILENO, bytes, count);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return;  // nowhere to write: the echo is dropped, the capture goes on
        bytes += written;
        count -= static_cast<size_t>(written);
    }
}

}  // namespace nuvex
