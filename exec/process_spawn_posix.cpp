#include "exec/process_spawn_posix.h"

#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <string>
#include <vector>

#include "exec/child_reaper_posix.h"

extern char** environ;

namespace nuvex {

namespace {

bool IsRunnableFile(const std::string& path) {
    struct stat info;
    return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
           access(path.c_str(), X_OK) == 0;
}

std::vector<char*> Environment(const char* extra) {
    std::vector<char*> env;
    for (char** entry = environ; *entry; ++entry) env.push_back(*entry);
    if (extra) env.push_back(const_cast<char*>(extra));
    env.push_back(nullptr);
    return env;
}

bool Place(int fd, int target) { return fd < 0 || fd == target || dup2(fd, target) == target; }

// In the child, between the fork and the exec: system calls only.
[[noreturn]] void BecomeChild(const SpawnRequest& request, const char* path, char* const* env,
                              pid_t parent, int report) {
    if (request.own_group) setpgid(0, 0);
    if (request.end_with_program) {
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (getppid() != parent) _exit(127);  // the program ended before the request was made
    }
    int in = request.in >= 0 ? request.in : open("/dev/null", O_RDONLY | O_CLOEXEC);
    if (Place(in, STDIN_FILENO) && Place(request.out, STDOUT_FILENO) &&
        Place(request.err, STDERR_FILENO)) {
        struct sigaction action = {};
        action.sa_handler = SIG_DFL;
        sigaction(SIGPIPE, &action, nullptr);
        sigaction(SIGXFSZ, &action, nullptr);
        sigset_t none;
        sigemptyset(&none);
        sigprocmask(SIG_SETMASK, &none, nullptr);
        execve(path, const_cast<char* const*>(request.argv), env);
    }
    int error = errno;
    while (write(report, &error, sizeof error) < 0 && errno == EINTR) {
    }
    _exit(127);
}

// The child writes to `report` only when it could not run the program; its end closes on the
// exec, so a read that sees the end means the program runs.
bool ExecFailed(int report) {
    int error = 0;
    ssize_t count;
    do {
        count = read(report, &error, sizeof error);
    } while (count < 0 && errno == EINTR);
    return count > 0;
}

}  // namespace

// The search is made before the fork: the child may only make calls that are safe after a
// fork of a program with threads, and execvp's search is not among them.
bool FindProgram(const char* name, std::string* path) {
    if (std::strchr(name, '/')) {
        *path = name;
        return true;
    }
    const char* search = getenv("PATH");
    std::string folders = search ? search : "/bin:/usr/bin";
    size_t start = 0;
    for (;;) {
        size_t end = folders.find(':', start);
        std::string folder = folders.substr(start, end == std::string::npos ? end : end - start);
        *path = (folder.empty() ? "." : folder) + "/" + name;
        if (IsRunnableFile(*path)) return true;
        if (end == std::string::npos) return false;
        start = end + 1;
    }
}

bool SpawnProcess(const SpawnRequest& request, pid_t* pid) {
    std::string path;
    if (!FindProgram(request.argv[0], &path)) return false;
    std::vector<char*> env = Environment(request.extra_env);
    int report[2];
    if (pipe2(report, O_CLOEXEC) != 0) return false;
    pid_t parent = getpid();
    ChildListLock lock;
    pid_t child = fork();
    if (child == 0) BecomeChild(request, path.c_str(), env.data(), parent, report[1]);
    close(report[1]);
    bool failed = child < 0 || ExecFailed(report[0]);
    close(report[0]);
    if (failed) {
        if (child > 0) waitpid(child, nullptr, 0);
        return false;
    }
    NoteWaitedChild(child);
    *pid = child;
    return true;
}

}  // namespace nuvex
