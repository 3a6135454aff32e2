#include <windows.h>

#include <fcntl.h>
#include <io.h>

#include "app/standard_streams.h"

namespace nuvex {

namespace {

constexpr DWORD kStandardHandles[] = {STD_INPUT_HANDLE, STD_OUTPUT_HANDLE, STD_ERROR_HANDLE};

bool IsOpen(int number) {
    intptr_t handle = _get_osfhandle(number);
    return handle != -1 && handle != -2 && handle != 0;
}

}  // namespace

// The runtime's descriptors and the system's standard handles both get the null device, so the
// runtime's streams and the children that inherit the handles find it alike.
void OpenStandardStreams() {
    for (int number = 0; number <= 2; ++number) {
        if (IsOpen(number)) continue;
        int opened = _open("NUL", number == 0 ? _O_RDONLY : _O_WRONLY);
        if (opened < 0) continue;
        if (opened != number) {
            _dup2(opened, number);
            _close(opened);
        }
        if (IsOpen(number)) {
            SetStdHandle(kStandardHandles[number],
                         reinterpret_cast<HANDLE>(_get_osfhandle(number)));
        }
    }
}

}  // namespace nuvex
