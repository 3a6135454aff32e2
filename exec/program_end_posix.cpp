#include <errno.h>
#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <thread>

#include "exec/process_tree_posix.h"
#include "exec/program_end.h"

namespace nuvex {

namespace {

void EndOnExit() { EndLiveTrees(); }

// Lets the signal take its default action on the process, now that the trees are gone.
[[noreturn]] void EndBy(int signal) {
    struct sigaction action = {};
    action.sa_handler = SIG_DFL;
    sigaction(signal, &action, nullptr);
    sigset_t one;
    sigemptyset(&one);
    sigaddset(&one, signal);
    pthread_sigmask(SIG_UNBLOCK, &one, nullptr);
    raise(signal);
    std::_Exit(128 + signal);  // not reached: the default action of these signals ends the process
}

void WaitForEndingSignals(sigset_t signals) {
    for (;;) {
        int signal = 0;
        if (sigwait(&signals, &signal) != 0) continue;
        if (signal == SIGINT && ForwardToLiveTrees(SIGINT)) continue;
        EndLiveTrees();
        EndBy(signal);
    }
}

// The guard: a process forked while the program has one thread (so it may do anything a process
// does), that reads the runs' starts and ends from a pipe whose writing end only the program
// holds, and so learns of the program's end however it comes, SIGKILL and _exit() included; then
// it ends the runs that were under way. It is in a session of its own and ignores the ending
// signals, so a terminal or a kill of the program's group does not take it first.
void StartGuard() {
    int fds[2];
    if (pipe(fds) != 0) return;
    pid_t guard = fork();
    if (guard != 0) {
        close(fds[0]);
        // Only the program holds the writing end: what it starts does not inherit it.
        if (guard < 0 || fcntl(fds[1], F_SETFD, FD_CLOEXEC) != 0) {
            close(fds[1]);
            return;
        }
        TellGuardThrough(fds[1]);
        return;
    }
    setsid();
    for (int signal : {SIGTERM, SIGHUP, SIGINT, SIGPIPE}) std::signal(signal, SIG_IGN);
    // The guard holds none of the program's files, so it keeps no pipe of its caller open.
    for (int fd = 0; fd < fds[0]; ++fd) close(fd);
    closefrom(fds[0] + 1);
    EndMarked(ReadLiveMarks(fds[0]));
    _exit(0);
}

bool Ignored(int signal) {
    struct sigaction action = {};
    return sigaction(signal, nullptr, &action) == 0 && action.sa_handler == SIG_IGN;
}

}  // namespace

void EndCommandsWithProgram() {
    sigset_t signals;
    sigemptyset(&signals);
    for (int signal : {SIGTERM, SIGHUP, SIGINT}) {
        // A blocked signal is kept even while ignored, and sigwait would then take it.
        if (!Ignored(signal)) sigaddset(&signals, signal);
    }
    StartGuard();
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);
    std::thread(WaitForEndingSignals, signals).detach();
    std::atexit(EndOnExit);
}

}  // namespace nuvex
