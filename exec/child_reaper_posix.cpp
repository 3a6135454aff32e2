#include "exec/child_reaper_posix.h"

#include <errno.h>
#include <sys/prctl.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <thread>
#include <vector>

namespace nuvex {

namespace {

// A noted child that has ended is left to its owner, who reaps it within a pass of its loop;
// the reaper looks again after this while.
constexpr std::chrono::milliseconds kOwnerGap(20);

struct ChildList {
    std::mutex mutex;
    std::condition_variable started;  // a child was noted: there is something to wait for
    std::vector<pid_t> waited;
    bool reaping = false;
};

// Never destroyed: the reaper thread uses it until the process ends.
ChildList& Children() {
    static ChildList* list = new ChildList;
    return *list;
}

bool Noted(const ChildList& list, pid_t pid) {
    return std::find(list.waited.begin(), list.waited.end(), pid) != list.waited.end();
}

// Waits for any child to end without reaping it (WNOWAIT), then reaps it only if nobody waits
// for it by pid. With no child at all, there is nothing to wait for until the next start.
void ReapOrphans() {
    ChildList& list = Children();
    for (;;) {
        siginfo_t info = {};
        int waited = waitid(P_ALL, 0, &info, WEXITED | WNOWAIT);
        std::unique_lock<std::mutex> lock(list.mutex);
        if (waited != 0) {
            if (errno == ECHILD) list.started.wait_for(lock, std::chrono::seconds(1));
            continue;
        }
        if (Noted(list, info.si_pid)) {
            lock.unlock();
            std::this_thread::sleep_for(kOwnerGap);
            continue;
        }
        waitpid(info.si_pid, nullptr, WNOHANG);
    }
}

}  // namespace

// Before the first start: what that child leaves behind must come to this program already.
ChildListLock::ChildListLock() : lock_(Children().mutex) {
    ChildList& list = Children();
    if (list.reaping) return;
    list.reaping = true;
    prctl(PR_SET_CHILD_SUBREAPER, 1);
    std::thread(ReapOrphans).detach();
}
ChildListLock::~ChildListLock() = default;

void NoteWaitedChild(pid_t pid) {
    ChildList& list = Children();
    list.waited.push_back(pid);
    list.started.notify_all();
}

void ForgetWaitedChild(pid_t pid) {
    ChildList& list = Children();
    std::lock_guard<std::mutex> lock(list.mutex);
    list.waited.erase(std::remove(list.waited.begin(), list.waited.end(), pid), list.waited.end());
}

}  // namespace nuvex
