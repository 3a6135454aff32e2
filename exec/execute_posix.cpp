#include <errno.h>
#include <sys/wait.h>

#include <chrono>
#include <thread>

#include "exec/child_process_posix.h"
#include "exec/child_reaper_posix.h"
#include "exec/execute.h"
#include "exec/output_capture.h"
#include "exec/process_spawn_posix.h"

namespace nuvex {

const char* const kCommandInterpreter = "/bin/sh";

ExecuteResult ExecuteCommandWith(const std::string& interpreter, const std::string& command,
                                 const ExecuteOptions& options) {
    // The shell parses the line itself, so it gets the line whole.
    const char* argv[] = {interpreter.c_str(), "-c", command.c_str(), nullptr};
    ChildProcess child;
    if (SpawnChild(argv, CommandSpawnOptions(options), child) != 0) return StartFailureResult();
    return CaptureChildOutput(child, options);
}

namespace {

// xdg-open hands the target to the desktop and returns; it reads nothing, and its messages (and
// those of what it starts) go to the program's console. It and the browser it may start are the
// user's, not a command's: no group, no mark and no end with the program.
bool SpawnOpener(const char* const* argv, pid_t* pid) {
    SpawnRequest request;
    request.argv = argv;
    return SpawnProcess(request, pid);
}

constexpr std::chrono::milliseconds kOpenerPollGap{10};

// A thread of its own waits for that one child, so it never stays a zombie and no other wait of
// the program's (which all name their child) can take its end.
void ReapWhenEnded(pid_t pid) {
    std::thread([pid] {
        int status;
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
        ForgetWaitedChild(pid);
    }).detach();
}

}  // namespace

std::string MissingOpener() {
    std::string path;
    return FindProgram("xdg-open", &path) ? std::string() : "xdg-open";
}

ExecuteResult OpenWithDefaultApp(const std::string& target,
                                 const std::function<void()>& while_waiting) {
    std::string path = DefaultAppTarget(target);
    const char* argv[] = {"xdg-open", path.c_str(), nullptr};
    pid_t pid;
    if (!SpawnOpener(argv, &pid)) return StartFailureResult();
    const auto give_up =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(kOpenerWaitMs);
    int status = 0;
    for (;;) {
        pid_t waited = waitpid(pid, &status, WNOHANG);
        if (waited == pid) break;
        if (waited < 0 && errno != EINTR) {
            ForgetWaitedChild(pid);
            return ExecuteResult{-1, kJoinFailureText, ""};
        }
        if (std::chrono::steady_clock::now() >= give_up) {
            ReapWhenEnded(pid);
            return ExecuteResult{0, "", ""};
        }
        if (while_waiting) while_waiting();
        std::this_thread::sleep_for(kOpenerPollGap);
    }
    ForgetWaitedChild(pid);
    int32_t code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return ExecuteResult{code, "", ""};
}

}  // namespace nuvex
