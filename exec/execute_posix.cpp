#include <errno.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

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

}  // namespace

ExecuteResult OpenWithDefaultApp(const std::string& target) {
    std::string path = DefaultAppTarget(target);
    const char* argv[] = {"xdg-open", path.c_str(), nullptr};
    pid_t pid;
    if (!SpawnOpener(argv, &pid)) return StartFailureResult();
    int status = 0;
    pid_t waited;
    do {
        waited = waitpid(pid, &status, 0);
    } while (waited < 0 && errno == EINTR);
    if (waited != pid) return ExecuteResult{-1, kJoinFailureText, ""};
    int32_t code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return ExecuteResult{code, "", ""};
}

}  // namespace nuvex
