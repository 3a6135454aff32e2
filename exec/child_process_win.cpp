#include "exec/child_process_win.h"

#include <windows.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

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
// The output pipes are wider: a child that writes much then runs on while the program reads.
constexpr DWORD kOutputPipeBufferSize = 1024 * 1024;

// What a stopped child's exit code reads.
constexpr UINT kStoppedExitCode = 1;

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

// A pipe read with overlapped reads, so the program can wait on it. Its name must be new: Wine
// reuses process and thread ids soon, and a pipe of an ended program lives on while a grandchild
// still holds its write end, so the name also carries the clock, and a name taken already is passed
// over for another.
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
            PIPE_TYPE_BYTE | PIPE_READMODE_BYTE | PIPE_WAIT, 1, kOutputPipeBufferSize,
            kOutputPipeBufferSize, 0, nullptr));
        if (!ends.program) continue;
        SECURITY_ATTRIBUTES inherit = Inheritable();
        ends.child.Reset(CreateFileA(name, GENERIC_WRITE, 0, &inherit, OPEN_EXISTING,
                                     FILE_ATTRIBUTE_NORMAL, nullptr));
    }
    return static_cast<bool>(ends.program) && static_cast<bool>(ends.child);
}

// In asynchronous mode one overlapped read is kept in flight on each pipe, into the pipe's own
// buffer, so the program can sleep until output comes instead of asking the pipe again and again.
struct OutputPipe {
    HANDLE read = nullptr;
    HANDLE event = nullptr;  // set when the read in flight has finished (asynchronous mode)
    OVERLAPPED overlapped = {};
    std::unique_ptr<char[]> buffer;  // the read in flight writes here
    bool pending = false;            // a read is in flight
    DWORD ready = 0;                 // bytes of a finished read not yet handed over
    bool ended = false;              // the child's end is closed and the pipe drained

    // The buffer must not be freed under a read still in flight.
    void Settle() {
        if (!pending) return;
        DWORD count = 0;
        CancelIoEx(read, &overlapped);
        GetOverlappedResult(read, &overlapped, &count, TRUE);
        pending = false;
    }
};

// What a finished run left running in its job (a program it started to go on alone) goes on:
// the job stops ending its processes at its close before the program lets it go.
void ReleaseJob(HANDLE job) {
    JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits = {};
    SetInformationJobObject(job, JobObjectExtendedLimitInformation, &limits, sizeof limits);
    CloseHandle(job);
}

}  // namespace

struct ChildPipes {
    ~ChildPipes() {
        out.Settle();
        err.Settle();
        if (err.read && err.read != out.read) CloseHandle(err.read);
        if (out.read) CloseHandle(out.read);
        if (err.event) CloseHandle(err.event);
        if (out.event) CloseHandle(out.event);
        if (job) ReleaseJob(job);
        if (process) CloseHandle(process);
    }

    OutputPipe& Stream(ChildStream stream) {
        return stream == kChildStderr && err.read != out.read ? err : out;
    }
    bool Combined() const { return err.read == out.read; }

    HANDLE process = nullptr;
    HANDLE job = nullptr;  // kChildOwnGroup: the job the child and all it starts run in
    bool async = false;
    bool process_ended = false;  // seen by WaitForChildEnd
    OutputPipe out;
    OutputPipe err;  // the same pipe as `out` when the two are combined
};

ChildProcess::ChildProcess() = default;
ChildProcess::~ChildProcess() = default;

namespace {

// The job ends its processes once its last handle closes, and the program holds the only one: so
// when the program ends, however it ends (taskkill /f included), the command's tree ends too.
HANDLE NewKillOnCloseJob() {
    HANDLE job = CreateJobObjectW(nullptr, nullptr);
    if (!job) return nullptr;
    JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits = {};
    limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
    if (SetInformationJobObject(job, JobObjectExtendedLimitInformation, &limits, sizeof limits)) {
        return job;
    }
    CloseHandle(job);
    return nullptr;
}

// A child of its own job is started suspended and put in the job before it runs, so nothing it
// starts can escape the job. Should the job be refused (an older system, or a job of ours that
// forbids it), the child runs without one and a stop ends the child alone.
bool StartProcess(const wchar_t* command_line, unsigned options, HANDLE in, HANDLE out, HANDLE err,
                  ChildPipes& pipes) {
    std::wstring line = command_line;
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = in;
    startup.hStdOutput = out;
    startup.hStdError = err;
    DWORD flags = (options & kChildNoWindow) ? CREATE_NO_WINDOW : 0;
    if (options & kChildOwnGroup) {
        pipes.job = NewKillOnCloseJob();
        if (pipes.job) flags |= CREATE_SUSPENDED;
    }
    PROCESS_INFORMATION info = {};
    if (!CreateProcessW(nullptr, line.data(), nullptr, nullptr, TRUE, flags, nullptr, nullptr,
                        &startup, &info)) {
        return false;
    }
    if (pipes.job && !AssignProcessToJobObject(pipes.job, info.hProcess)) {
        CloseHandle(pipes.job);
        pipes.job = nullptr;
    }
    if (flags & CREATE_SUSPENDED) ResumeThread(info.hThread);
    CloseHandle(info.hThread);
    pipes.process = info.hProcess;
    return true;
}

bool MakeOutputPipe(PipeEnds& ends, bool async) {
    return async ? MakeNamedPipe(ends) : MakeAnonymousPipe(ends, false);
}

// Starts the next read into the pipe's buffer. One that finishes at once leaves its bytes ready.
void StartRead(OutputPipe& pipe) {
    pipe.overlapped = {};
    pipe.overlapped.hEvent = pipe.event;
    DWORD count = 0;
    if (ReadFile(pipe.read, pipe.buffer.get(), kChildChunkSize, &count, &pipe.overlapped)) {
        pipe.ready = count;
        return;
    }
    DWORD error = GetLastError();
    if (error == ERROR_IO_PENDING) {
        pipe.pending = true;
        return;
    }
    pipe.ended = true;  // its end, or a failure after which nothing more can come
}

// Takes the result of the read in flight if it has finished. `settle`: the child has ended, so
// whatever it wrote has already reached the pipe; the read is cancelled and its result waited
// for, and a read that found nothing tells for sure that nothing more is there now. (The result
// of a read that has just finished may reach this thread later than the child's end does.)
void FinishRead(OutputPipe& pipe, bool settle) {
    if (settle) CancelIoEx(pipe.read, &pipe.overlapped);
    DWORD count = 0;
    if (GetOverlappedResult(pipe.read, &pipe.overlapped, &count, settle)) {
        pipe.pending = false;
        pipe.ready = count;
        return;
    }
    DWORD error = GetLastError();
    if (error == ERROR_IO_INCOMPLETE) return;
    pipe.pending = false;
    if (error != ERROR_OPERATION_ABORTED) pipe.ended = true;
}

DWORD ReadOverlapped(OutputPipe& pipe, bool settle, char* chunk) {
    if (!pipe.pending && pipe.ready == 0) StartRead(pipe);
    if (pipe.pending) FinishRead(pipe, settle);
    DWORD count = pipe.ready;
    if (count == 0) return 0;
    memcpy(chunk, pipe.buffer.get(), count);
    pipe.ready = 0;
    // The next read is in flight while the caller echoes these bytes.
    if (!pipe.ended) StartRead(pipe);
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
    return SpawnChildLine(JoinCommandLine(argv).c_str(), options, child);
}

int SpawnChildLine(const wchar_t* command_line, unsigned options, ChildProcess& child) {
    bool combine = options & kChildCombineOutput;
    bool async = options & kChildAsync;
    PipeEnds in, out, err;
    if (!MakeAnonymousPipe(in, true) || !MakeOutputPipe(out, async)) return -1;
    if (!combine && !MakeOutputPipe(err, async)) return -1;
    auto pipes = std::make_unique<ChildPipes>();
    pipes->async = async;
    if (async) {
        for (OutputPipe* pipe : {&pipes->out, &pipes->err}) {
            if (pipe == &pipes->err && combine) break;
            pipe->event = CreateEventA(nullptr, TRUE, TRUE, nullptr);
            pipe->buffer.reset(new char[kChildChunkSize]);
            if (!pipe->event) return -1;
        }
    }
    HANDLE child_err = combine ? out.child.get() : err.child.get();
    if (!StartProcess(command_line, options, in.child.get(), out.child.get(), child_err, *pipes)) {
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
    DWORD count = child.pipes->async ? ReadOverlapped(pipe, child.pipes->process_ended, chunk)
                                     : ReadBlocking(pipe, chunk);
    chunk[count] = '\0';
    if (count > 0) AppendOutputTail(text, chunk, count, limit);
    return count;
}

namespace {

// The events of the reads in flight, after `first`; 0 for the timeout when a read has bytes ready.
DWORD ListReadEvents(ChildPipes& pipes, HANDLE* handles, DWORD count, DWORD* timeout_ms) {
    for (OutputPipe* pipe : {&pipes.out, &pipes.err}) {
        if (pipe == &pipes.err && pipes.Combined()) break;
        if (!pipes.async || pipe->ended) continue;
        if (!pipe->pending && pipe->ready == 0) StartRead(*pipe);
        if (pipe->ready > 0) *timeout_ms = 0;
        if (pipe->pending) handles[count++] = pipe->event;
    }
    return count;
}

}  // namespace

bool WaitForChildEnd(ChildProcess& child, int timeout_ms) {
    if (!child.pipes) return true;
    ChildPipes& pipes = *child.pipes;
    HANDLE handles[3] = {pipes.process};
    DWORD timeout = static_cast<DWORD>(timeout_ms);
    DWORD count = ListReadEvents(pipes, handles, 1, &timeout);
    // The process comes first, so its end is seen even while output keeps coming.
    DWORD waited = WaitForMultipleObjects(count, handles, FALSE, timeout);
    if (waited == WAIT_OBJECT_0 || waited == WAIT_FAILED) pipes.process_ended = true;
    return pipes.process_ended;
}

void WaitForChildOutput(ChildProcess& child, int timeout_ms) {
    if (!child.pipes) return;
    HANDLE handles[2];
    DWORD timeout = static_cast<DWORD>(timeout_ms);
    DWORD count = ListReadEvents(*child.pipes, handles, 0, &timeout);
    if (count > 0) {
        WaitForMultipleObjects(count, handles, FALSE, timeout);
    } else if (!ChildOutputEnded(child)) {
        Sleep(timeout);
    }
}

// A read in flight is ready once its event is set. After the child's end every read is, since a
// read's result may reach this thread later than the end does (see FinishRead).
unsigned ChildOutputReady(ChildProcess& child) {
    if (!child.pipes) return 0;
    ChildPipes& pipes = *child.pipes;
    unsigned ready = 0;
    for (ChildStream stream : {kChildStdout, kChildStderr}) {
        if (stream == kChildStderr && pipes.Combined()) break;
        OutputPipe& pipe = pipes.Stream(stream);
        if (pipe.ended || !pipe.read) continue;
        bool finished = !pipes.async || pipes.process_ended || pipe.ready > 0 || !pipe.pending ||
                        WaitForSingleObject(pipe.event, 0) == WAIT_OBJECT_0;
        if (finished) ready |= 1u << stream;
    }
    return ready;
}

bool ChildOutputEnded(const ChildProcess& child) {
    if (!child.pipes) return true;
    const ChildPipes& pipes = *child.pipes;
    return pipes.out.ended && (pipes.Combined() || pipes.err.ended);
}

bool StopChildTree(ChildProcess& child, bool) {
    if (!child.pipes) return true;
    if (child.pipes->job) {
        TerminateJobObject(child.pipes->job, kStoppedExitCode);
    } else if (!child.pipes->process_ended) {
        TerminateProcess(child.pipes->process, kStoppedExitCode);
    }
    return true;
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
