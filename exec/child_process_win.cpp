#include "exec/child_process_win.h"

#include <windows.h>

#include <cstdio>
#include <string>

#include "exec/execute_result.h"
#include "exec/output_tail.h"
#include "exec/windows_argv.h"

namespace nuvex {

namespace {

// A handle closed when it goes out of scope unless released.
class Handle {
  public:
    Handle() = default;
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    ~Handle() { Reset(); }

    HANDLE get() const { return handle_; }
    HANDLE* out() { return &handle_; }
    explicit operator bool() const { return handle_ != nullptr; }
    HANDLE Release() {
        HANDLE handle = handle_;
        handle_ = nullptr;
        return handle;
    }
    void Reset(HANDLE handle = nullptr) {
        if (handle_) CloseHandle(handle_);
        handle_ = handle == INVALID_HANDLE_VALUE ? nullptr : handle;
    }

  private:
    HANDLE handle_ = nullptr;
};

// Room for a fast child to write ahead while the program echoes or waits.
constexpr DWORD kPipeBufferSize = 64 * 1024;

struct PipeEnds {
    Handle program;  // the program's end, never inherited
    Handle child;    // the child's end, inherited by the start
};

SECURITY_ATTRIBUTES Inheritable() {
    SECURITY_ATTRIBUTES attributes = {};
    attributes.nLength = sizeof attributes;
    attributes.bInheritHandle = TRUE;
    return attributes;
}

bool MakeAnonymousPipe(PipeEnds& ends, bool child_reads) {
    SECURITY_ATTRIBUTES inherit = Inheritable();
    Handle read, write;
    if (!CreatePipe(read.out(), write.out(), &inherit, kPipeBufferSize)) return false;
    ends.program.Reset(child_reads ? write.Release() : read.Release());
    ends.child.Reset(child_reads ? read.Release() : write.Release());
    return SetHandleInformation(ends.program.get(), HANDLE_FLAG_INHERIT, 0);
}

// A pipe whose reads never wait. Its name must be new: Wine reuses process and thread ids soon,
// and a pipe of an ended program lives on while a grandchild still holds its write end, so the
// name also carries the clock, and a name taken already is passed over for another.
bool MakeNamedPipe(PipeEnds& ends) {
    static thread_local unsigned long counter = 0;
    for (int attempt = 0; attempt < 16 && !ends.program; ++attempt) {
        LARGE_INTEGER now = {};
        QueryPerformanceCounter(&now);
        char name[256] = {};
        snprintf(name, sizeof name - 1, "\\\\.\\pipe\\nuvex.%08lx.%08lx.%lu.%llx",
                 static_cast<unsigned long>(GetCurrentProcessId()),
                 static_cast<unsigned long>(GetCurrentThreadId()), counter++,
                 static_cast<unsigned long long>(now.QuadPart));
        ends.program.Reset(CreateNamedPipeA(
            name, PIPE_ACCESS_INBOUND | FILE_FLAG_OVERLAPPED | FILE_FLAG_FIRST_PIPE_INSTANCE,
            PIPE_TYPE_BYTE | PIPE_READMODE_BYTE | PIPE_NOWAIT, 1, kPipeBufferSize, kPipeBufferSize,
            0, nullptr));
        if (!ends.program) continue;
        SECURITY_ATTRIBUTES inherit = Inheritable();
        ends.child.Reset(CreateFileA(name, GENERIC_WRITE, 0, &inherit, OPEN_EXISTING,
                                     FILE_ATTRIBUTE_NORMAL, nullptr));
    }
    return static_cast<bool>(ends.program) && static_cast<bool>(ends.child);
}

struct OutputPipe {
    HANDLE read = nullptr;
    HANDLE event = nullptr;  // for overlapped reads (asynchronous mode)
    bool ended = false;      // the child's end is closed and the pipe drained
};

}  // namespace

struct ChildPipes {
    ~ChildPipes() {
        if (err.read && err.read != out.read) CloseHandle(err.read);
        if (out.read) CloseHandle(out.read);
        if (err.event) CloseHandle(err.event);
        if (out.event) CloseHandle(out.event);
        if (process) CloseHandle(process);
    }

    OutputPipe& Stream(ChildStream stream) {
        return stream == kChildStderr && err.read != out.read ? err : out;
    }

    HANDLE process = nullptr;
    bool async = false;
    OutputPipe out;
    OutputPipe err;  // the same pipe as `out` when the two are combined
};

ChildProcess::ChildProcess() = default;
ChildProcess::~ChildProcess() = default;

namespace {

bool StartProcess(const wchar_t* const* argv, unsigned options, HANDLE in, HANDLE out, HANDLE err,
                  HANDLE* process) {
    std::wstring line = JoinCommandLine(argv);
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = in;
    startup.hStdOutput = out;
    startup.hStdError = err;
    DWORD flags = (options & kChildNoWindow) ? CREATE_NO_WINDOW : 0;
    PROCESS_INFORMATION info = {};
    if (!CreateProcessW(nullptr, line.data(), nullptr, nullptr, TRUE, flags, nullptr, nullptr,
                        &startup, &info)) {
        return false;
    }
    CloseHandle(info.hThread);
    *process = info.hProcess;
    return true;
}

bool MakeOutputPipe(PipeEnds& ends, bool async) {
    return async ? MakeNamedPipe(ends) : MakeAnonymousPipe(ends, false);
}

bool IsEndOfPipe(DWORD error) {
    return error == ERROR_BROKEN_PIPE || error == ERROR_HANDLE_EOF ||
           error == ERROR_PIPE_NOT_CONNECTED;
}

// A non-blocking pipe answers at once: its bytes, ERROR_NO_DATA when empty, or its end.
DWORD ReadOverlapped(OutputPipe& pipe, char* chunk) {
    OVERLAPPED overlapped = {};
    overlapped.hEvent = pipe.event;
    DWORD count = 0;
    if (ReadFile(pipe.read, chunk, kChildChunkSize, &count, &overlapped)) return count;
    DWORD error = GetLastError();
    if (error == ERROR_IO_PENDING) {
        // The buffer must not be left to a read still in flight.
        if (GetOverlappedResult(pipe.read, &overlapped, &count, TRUE)) return count;
        error = GetLastError();
    }
    if (!IsEndOfPipe(error)) return 0;  // ERROR_NO_DATA: nothing yet
    pipe.ended = true;
    return count;
}

DWORD ReadBlocking(OutputPipe& pipe, char* chunk) {
    DWORD count = 0;
    if (ReadFile(pipe.read, chunk, kChildChunkSize, &count, nullptr)) return count;
    pipe.ended = true;
    return 0;
}

}  // namespace

int SpawnChild(const wchar_t* const* argv, unsigned options, ChildProcess& child) {
    bool combine = options & kChildCombineOutput;
    bool async = options & kChildAsync;
    PipeEnds in, out, err;
    if (!MakeAnonymousPipe(in, true) || !MakeOutputPipe(out, async)) return -1;
    if (!combine && !MakeOutputPipe(err, async)) return -1;
    auto pipes = std::make_unique<ChildPipes>();
    pipes->async = async;
    if (async) {
        pipes->out.event = CreateEventA(nullptr, TRUE, TRUE, nullptr);
        pipes->err.event = combine ? nullptr : CreateEventA(nullptr, TRUE, TRUE, nullptr);
        if (!pipes->out.event || (!combine && !pipes->err.event)) return -1;
    }
    HANDLE child_err = combine ? out.child.get() : err.child.get();
    if (!StartProcess(argv, options, in.child.get(), out.child.get(), child_err, &pipes->process)) {
        return -1;
    }
    pipes->out.read = out.program.Release();
    pipes->err.read = combine ? pipes->out.read : err.program.Release();
    child.pipes = std::move(pipes);
    child.alive = true;
    // Leaving scope closes the child's ends here and the program's end of the child's input.
    return 0;
}

size_t ReadChildOutput(ChildProcess& child, ChildStream stream, char* chunk, std::string& text,
                       size_t limit) {
    chunk[0] = '\0';
    if (!child.pipes) return 0;
    OutputPipe& pipe = child.pipes->Stream(stream);
    if (pipe.ended || !pipe.read) return 0;
    DWORD count = child.pipes->async ? ReadOverlapped(pipe, chunk) : ReadBlocking(pipe, chunk);
    chunk[count] = '\0';
    if (count > 0) AppendOutputTail(text, chunk, limit);
    return count;
}

bool WaitForChildEnd(ChildProcess& child, int timeout_ms) {
    if (!child.pipes) return true;
    DWORD waited = WaitForSingleObject(child.pipes->process, static_cast<DWORD>(timeout_ms));
    return waited != WAIT_TIMEOUT;
}

void JoinChild(ChildProcess& child, int32_t* exit_code, std::string* message) {
    std::unique_ptr<ChildPipes> pipes = std::move(child.pipes);
    child.alive = false;
    DWORD code = 0;
    if (!pipes || WaitForSingleObject(pipes->process, INFINITE) == WAIT_FAILED ||
        !GetExitCodeProcess(pipes->process, &code)) {
        *exit_code = -1;
        *message = kJoinFailureText;
        return;
    }
    *exit_code = static_cast<int32_t>(code);
}

}  // namespace nuvex
