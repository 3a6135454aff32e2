#include "exec/child_process_posix.h"

#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "exec/child_reaper_posix.h"
#include "exec/execute_result.h"
#include "exec/output_tail.h"
#include "exec/process_spawn_posix.h"
#include "exec/process_tree_posix.h"

namespace nuvex {

namespace {

// How often a child whose pipes have closed is looked at until it can be reaped.
constexpr std::chrono::microseconds kReapGap(200);

// A file descriptor closed when it goes out of scope unless released.
class Fd {
  public:
    Fd() = default;
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    ~Fd() { Reset(); }

    int get() const { return fd_; }
    int Release() {
        int fd = fd_;
        fd_ = -1;
        return fd;
    }
    void Reset(int fd = -1) {
        if (fd_ >= 0) close(fd_);
        fd_ = fd;
    }

  private:
    int fd_ = -1;
};

struct Pipe {
    Fd read;
    Fd write;

    // Both ends close on exec; the child gets its own copies through dup2, which clears the flag.
    bool Open() {
        int fds[2];
        if (pipe2(fds, O_CLOEXEC) != 0) return false;
        read.Reset(fds[0]);
        write.Reset(fds[1]);
        return true;
    }
};

bool SetNonBlocking(int fd) {
    int flags = fcntl(fd, F_GETFL);
    return flags >= 0 && fcntl(fd, F_SETFL, flags | O_NONBLOCK) == 0;
}

struct OutputPipe {
    int fd = -1;
    bool ended = false;  // end of file or a read error: nothing more will come
};

}  // namespace

struct ChildPipes {
    // A child given up unreaped is left to the reaper.
    ~ChildPipes() {
        if (err.fd >= 0 && err.fd != out.fd) close(err.fd);
        if (out.fd >= 0) close(out.fd);
        if (tree.leader < 0) return;
        RemoveLiveTree(tree.leader);
        if (!reaped) ForgetWaitedChild(tree.leader);
    }

    OutputPipe& Stream(ChildStream stream) {
        return stream == kChildStderr && err.fd != out.fd ? err : out;
    }

    CommandTree tree;  // its leader is the child
    OutputPipe out;
    OutputPipe err;  // the same descriptor as `out` when the two are combined
    bool reaped = false;
    bool wait_failed = false;
    int status = 0;
};

ChildProcess::ChildProcess() = default;
ChildProcess::~ChildProcess() = default;

namespace {

// Notes the child's end if it has come; a failed wait counts as an end whose code is unknown.
bool Reap(ChildPipes& pipes, int flags) {
    if (pipes.reaped) return true;
    pid_t result;
    do {
        result = waitpid(pipes.tree.leader, &pipes.status, flags);
    } while (result < 0 && errno == EINTR);
    if (result == 0) return false;
    pipes.reaped = true;
    pipes.wait_failed = result != pipes.tree.leader;
    NoteLeaderReaped(pipes.tree.leader);
    ForgetWaitedChild(pipes.tree.leader);
    return true;
}

// A wider pipe lets a child that writes much run on longer before it waits for the program's
// reads. Only a speed-up: a pipe that cannot be widened keeps its size.
void WidenPipe(int fd) {
#ifdef F_SETPIPE_SZ
    fcntl(fd, F_SETPIPE_SZ, 1 << 20);
#else
    (void)fd;
#endif
}

// Sleeps until an open output pipe has something (data or its end) or the time is up.
// Waits until a pipe has something to read or is closed at its far end; true when every pipe
// waited on was closed with nothing left in it.
bool WaitForOutput(ChildPipes& pipes, int timeout_ms) {
    pollfd fds[2];
    nfds_t count = 0;
    for (OutputPipe* pipe : {&pipes.out, &pipes.err}) {
        bool listed = count > 0 && fds[0].fd == pipe->fd;
        if (!pipe->ended && pipe->fd >= 0 && !listed) fds[count++] = pollfd{pipe->fd, POLLIN, 0};
    }
    if (poll(fds, count, timeout_ms) <= 0) return false;
    for (nfds_t i = 0; i < count; ++i) {
        if (!(fds[i].revents & POLLHUP) || (fds[i].revents & POLLIN)) return false;
    }
    return true;
}

// Shells report a child killed by signal n as 128 + n; the window sees the same code.
int32_t ExitCodeOf(int status) {
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
    return -1;
}

}  // namespace

int SpawnChild(const char* const* argv, unsigned options, ChildProcess& child) {
    bool combine = options & kChildCombineOutput;
    Pipe in, out, err;
    if (!in.Open() || !out.Open() || (!combine && !err.Open())) return -1;
    if (options & kChildAsync) {
        if (!SetNonBlocking(out.read.get())) return -1;
        if (!combine && !SetNonBlocking(err.read.get())) return -1;
    }
    WidenPipe(out.read.get());
    int child_err = combine ? out.write.get() : err.write.get();
    auto pipes = std::make_unique<ChildPipes>();
    CommandTree tree;
    tree.own_group = options & kChildOwnGroup;
    tree.mark = NewTreeMark();
    SpawnRequest request;
    request.argv = argv;
    request.in = in.read.get();
    request.out = out.write.get();
    request.err = child_err;
    request.own_group = tree.own_group;
    request.end_with_program = true;
    request.extra_env = tree.mark.c_str();
    if (!SpawnProcess(request, &tree.leader)) return -1;
    pipes->tree = tree;
    AddLiveTree(tree);
    pipes->out.fd = out.read.Release();
    pipes->err.fd = combine ? pipes->out.fd : err.read.Release();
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
    if (pipe.ended || pipe.fd < 0) return 0;
    ssize_t count;
    do {
        count = read(pipe.fd, chunk, kChildChunkSize);
    } while (count < 0 && errno == EINTR);
    if (count <= 0) {
        pipe.ended = count == 0 || (errno != EAGAIN && errno != EWOULDBLOCK);
        return 0;
    }
    chunk[count] = '\0';
    AppendOutputTail(text, chunk, static_cast<size_t>(count), limit);
    return static_cast<size_t>(count);
}

bool WaitForChildEnd(ChildProcess& child, int timeout_ms) {
    if (!child.pipes) return true;
    if (Reap(*child.pipes, WNOHANG) || timeout_ms <= 0) return child.pipes->reaped;
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
    if (!WaitForOutput(*child.pipes, timeout_ms)) return Reap(*child.pipes, WNOHANG);
    // An ending child closes its pipes a moment before it can be reaped.
    while (!Reap(*child.pipes, WNOHANG)) {
        if (std::chrono::steady_clock::now() >= give_up) return false;
        std::this_thread::sleep_for(kReapGap);
    }
    return true;
}

void WaitForChildOutput(ChildProcess& child, int timeout_ms) {
    if (child.pipes) WaitForOutput(*child.pipes, timeout_ms);
}

unsigned ChildOutputReady(ChildProcess& child) {
    if (!child.pipes) return 0;
    ChildPipes& pipes = *child.pipes;
    pollfd fds[2];
    nfds_t count = 0;
    for (OutputPipe* pipe : {&pipes.out, &pipes.err}) {
        if (pipe == &pipes.err && pipes.err.fd == pipes.out.fd) break;
        fds[count++] = pollfd{pipe->ended ? -1 : pipe->fd, POLLIN, 0};
    }
    if (poll(fds, count, 0) <= 0) return 0;
    unsigned ready = 0;
    for (nfds_t i = 0; i < count; ++i) {
        if (fds[i].revents != 0) ready |= 1u << i;
    }
    return ready;
}

bool ChildOutputEnded(const ChildProcess& child) {
    if (!child.pipes) return true;
    const ChildPipes& pipes = *child.pipes;
    return pipes.out.ended && (pipes.err.fd == pipes.out.fd || pipes.err.ended);
}

bool StopChildTree(ChildProcess& child, bool force) {
    if (!child.pipes) return true;
    ChildPipes& pipes = *child.pipes;
    // A reaped child's own pid may already belong to another program.
    SignalTree(pipes.tree, !pipes.reaped, force ? SIGKILL : SIGTERM);
    return force;
}

void JoinChild(ChildProcess& child, int32_t* exit_code, std::string* message) {
    std::unique_ptr<ChildPipes> pipes = std::move(child.pipes);
    child.alive = false;
    if (pipes) Reap(*pipes, 0);
    if (!pipes || pipes->wait_failed) {
        *exit_code = -1;
        *message = kJoinFailureText;
        return;
    }
    *exit_code = ExitCodeOf(pipes->status);
}

}  // namespace nuvex
