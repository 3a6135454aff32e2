#include <windows.h>

#include <cstdio>

#include "exec/output_echo.h"

namespace nuvex {

// The handle, not the C stream: a text-mode stream would turn the child's "\r\n" into "\r\r\n".
void EchoChildOutput(const char* bytes, size_t count) {
    std::fflush(stdout);
    HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
    if (out == nullptr || out == INVALID_HANDLE_VALUE) return;
    while (count > 0) {
        DWORD written = 0;
        if (!WriteFile(out, bytes, static_cast<DWORD>(count), &written, nullptr) || written == 0) {
            return;  // nowhere to write: the echo is dropped, the capture goes on
        }
        bytes += written;
        count -= written;
    }
}

}  // namespace nuvex
