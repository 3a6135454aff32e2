#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace nuvex {

// The processes of a command's run, found by what marks them rather than by the process group
// alone, which a process leaves with setsid() or setpgid():
//   - the process group the command's child leads (when it leads one);
//   - every process below the child, while the child has not been reaped (its pid is ours
//     until then);
//   - every process below this program that carries the run's mark in its environment: what
//     the command starts inherits it, and since this program is the subreaper of all it starts
//     (child_reaper_posix.h), an orphan of the run stays below this program.
// What can still escape: a process that both leaves the group and empties or replaces its
// environment (env -i) once its parent has ended, or in any way once this program has ended
// without the chance to act (SIGKILL, or _exit() as GTK calls it on a lost display): then only
// the guard (program_end.h) acts, and it knows a run's processes by the mark alone; one whose
// environment cannot be read (a setuid program); and everything, once the guard too is killed.
struct CommandTree {
    pid_t leader = -1;       // the command's child
    bool own_group = false;  // the child leads a group whose id is its pid
    std::string mark;        // "NAME=value", as in the environment
};

// A mark no other run of this program has: the program's pid and a count.
std::string NewTreeMark();

// Sends `signal` (0: none, only the count) to every process of the tree and returns how many of
// them still run (zombies do not count). `leader_alive`: the child has not been reaped yet.
int SignalTree(const CommandTree& tree, bool leader_alive, int signal);

// The trees of the runs under way, for the program's end. A run that has ended is forgotten:
// what it left running on purpose (a program it started to go on alone) is left alone.
void AddLiveTree(const CommandTree& tree);
void NoteLeaderReaped(pid_t leader);
void RemoveLiveTree(pid_t leader);

// A terminal's Ctrl+C: `signal` to the group of every run under way that has a group of its own
// (the others share the terminal's group and have had it already). False when no run is under
// way.
bool ForwardToLiveTrees(int signal);

// Ends every run under way: SIGTERM to its tree, then, after kEndGraceMs at most, SIGKILL to
// what is left.
constexpr int kEndGraceMs = 1000;
void EndLiveTrees();

// The guard that outlives the program (program_end.h) learns of the runs through `fd`: a line
// "+MARK" as one starts and "-MARK" as it ends. Once the program has gone, it ends what carries
// the marks of the runs that were under way (ReadLiveMarks, then EndMarked), wherever the
// orphans are by then.
void TellGuardThrough(int fd);
// Reads such lines until the end of `fd`; the marks started and not ended.
std::vector<std::string> ReadLiveMarks(int fd);
void EndMarked(const std::vector<std::string>& marks);

}  // namespace nuvex
