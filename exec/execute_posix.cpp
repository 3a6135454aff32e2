#include <errno.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <thread>

#include "exec/child_process_posix.h"
#include "exec/execute.h"
#include "exec/output_capture.h"

extern char** environ;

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
// those of what it starts) go to the program's console.
bool SpawnOpener(const char* const* argv, pid_t* pid) {
    posix_spawn_file_actions_t actions;
    if (posix_spawn_file_actions_init(&actions) != 0) return false;
    bool ok =
        posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0) == 0 &&
        posix_spawnp(pid, argv[0], &actions, nullptr, const_cast<char* const*>(argv), environ) == 0;
    posix_spawn_file_actions_destroy(&actions);
    return ok;
}

constexpr std::chrono::milliseconds kOpenerPollGap{10};

// A thread of its own waits for that one child, so it never stays a zombie and no other wait of
// the program's (which all name their child) can take its end.
void ReapWhenEnded(pid_t pid) {
    std::thread([pid] {
        int status;
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
}

}  // namespace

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
        if (waited < 0 && errno != EINTR) return ExecuteResult{-1, kJoinFailureText, ""};
        if (std::chrono::steady_clock::now() >= give_up) {
            ReapWhenEnded(pid);
            return ExecuteResult{0, "", ""};
        }
        if (while_waiting) while_waiting();
        std::this_thread::sleep_for(kOpenerPollGap);
    }
    int32_t code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return ExecuteResult{code, "", ""};
}

}  // namespace nuvex
