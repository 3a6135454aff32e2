/*
 * Supplies the helper's process calls through POSIX, finding its own program file by the
 * /proc/self/exe link when it starts itself again.
 */
#include <signal.h>
#include <spawn.h>
#include <unistd.h>

#include <filesystem>

#include "tests/exec/child_writer.h"

extern char** environ;

void UseBinaryStdio() {}

unsigned long CurrentProcessId() { return static_cast<unsigned long>(getpid()); }

bool StartAgain(const std::vector<std::string>& args) {
    std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    std::vector<char*> argv = {self.data()};
    // argv points into these strings, so they must stay unchanged until posix_spawn returns.
    std::vector<std::string> copies = args;
    for (std::string& arg : copies) argv.push_back(arg.data());
    argv.push_back(nullptr);
    pid_t pid;
    return posix_spawn(&pid, self.c_str(), nullptr, nullptr, argv.data(), environ) == 0;
}

void IgnoreTerminationSignal() { signal(SIGTERM, SIG_IGN); }

void LeaveSession() { setsid(); }
