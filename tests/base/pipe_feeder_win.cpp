/*
 * Serves a text through a named pipe with a single instance: the constructor creates it and a
 * thread waits for the reader, writes, flushes and closes the handle, which the destructor awaits
 * by joining.
 */
#include <windows.h>

#include "tests/base/pipe_feeder.h"

namespace nuvex {

PipeFeeder::PipeFeeder(const std::string& text) {
    static int count = 0;
    path_ = "\\\\.\\pipe\\nuvex-test-" + std::to_string(GetCurrentProcessId()) + "-" +
            std::to_string(++count);
    HANDLE pipe = CreateNamedPipeA(path_.c_str(), PIPE_ACCESS_OUTBOUND, PIPE_TYPE_BYTE | PIPE_WAIT,
                                   1, 65536, 65536, 0, nullptr);
    ok_ = pipe != INVALID_HANDLE_VALUE;
    if (!ok_) return;
    pipe_ = pipe;
    thread_ = std::thread([pipe, text] {
        // A reader may connect before this call, which then returns zero with
        // ERROR_PIPE_CONNECTED.
        if (ConnectNamedPipe(pipe, nullptr) || GetLastError() == ERROR_PIPE_CONNECTED) {
            DWORD written = 0;
            WriteFile(pipe, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
            FlushFileBuffers(pipe);  // returns once the reader has taken everything
        }
        CloseHandle(pipe);
    });
}

PipeFeeder::~PipeFeeder() {
    if (thread_.joinable()) thread_.join();
}

}  // namespace nuvex
