#pragma once

#include <sys/types.h>

#include <string>

namespace nuvex {

// The one way this program starts another on POSIX, for the window's commands and for the help
// opener alike. Whatever this program changed of its own signals (SIGPIPE and SIGXFSZ ignored,
// the ending signals blocked for the thread that waits for them, see program_end_posix.h) is
// taken back in the child before the program runs: it starts with no blocked signal and the
// default actions of those signals, as it would have from a shell.
struct SpawnRequest {
    const char* const* argv = nullptr;  // argv[0] is searched for in PATH when it holds no slash
    int in = -1;                        // standard input; -1: /dev/null
    int out = -1;                       // standard output; -1: the program's own
    int err = -1;                       // standard error; -1: the program's own
    bool own_group = false;             // the child leads a process group of its own
    // The child is killed when the thread that starts it ends (PR_SET_PDEATHSIG), so it never
    // outlives this program, however it ends.
    bool end_with_program = false;
    const char* extra_env = nullptr;  // "NAME=value" added to the inherited environment
};

// The file that runs for `name`: the name itself when it holds a slash, else the first runnable
// file of that name in PATH. False when there is none.
bool FindProgram(const char* name, std::string* path);

// Starts the child and notes its pid among those the program waits for by pid (see
// child_reaper_posix.h) before any other thread can reap it; its owner forgets it once it has
// reaped it. False when the program cannot be found or started.
bool SpawnProcess(const SpawnRequest& request, pid_t* pid);

}  // namespace nuvex
