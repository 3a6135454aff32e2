#pragma once

#include <sys/types.h>

#include <mutex>

namespace nuvex {

// This program is the child subreaper (PR_SET_CHILD_SUBREAPER) of all it starts: what a command
// starts and leaves behind, even in a session of its own, becomes this program's child rather
// than init's, so a stop and the program's end still reach it. Those orphans, and those of the
// help opener (the browser xdg-open starts), must be reaped by someone: a thread does it. It
// never takes the end of a child that an owner waits for by pid (a command's child, the opener):
// those are noted here from their start until their owner has reaped them.

// Held across a start until the child is noted, so the reaper cannot take a child that has
// ended before its owner could note it. The first one makes this program the subreaper and
// starts the reaper.
class ChildListLock {
  public:
    ChildListLock();
    ~ChildListLock();
    ChildListLock(const ChildListLock&) = delete;
    ChildListLock& operator=(const ChildListLock&) = delete;

  private:
    std::unique_lock<std::mutex> lock_;
};

// Under a ChildListLock.
void NoteWaitedChild(pid_t pid);

// The owner has reaped the child, or gives it up to the reaper.
void ForgetWaitedChild(pid_t pid);

}  // namespace nuvex
