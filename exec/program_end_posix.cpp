#include <pthread.h>
#include <signal.h>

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
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);
    std::thread(WaitForEndingSignals, signals).detach();
    std::atexit(EndOnExit);
}

}  // namespace nuvex
