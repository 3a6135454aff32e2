#pragma once

namespace nuvex {

// Makes the commands under way end with this program, however it ends. On Windows the job of
// each run does it alone (JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE, child_process_win.cpp): when the
// program ends, however, its handle of the job closes and the job's processes end with it; there
// is nothing to install. On POSIX:
//   - SIGTERM and SIGHUP end every run's tree (process_tree_posix.h), then the program by the
//     signal's default action, as before;
//   - SIGINT (a terminal's Ctrl+C) is passed on to the runs under way, which have process groups
//     of their own and so are not in the terminal's foreground group; with no run under way it
//     ends the program as before;
//   - exit() ends the trees too;
//   - the child of each run dies with the program (PR_SET_PDEATHSIG), even when it is killed;
//   - a guard process, forked here, waits for the program's end, however it comes, and then
//     ends what carries the mark of a run that was under way: it covers an end that leaves the
//     program no time to act, SIGKILL, or _exit(), which GTK calls when the connection to the
//     display is lost.
// A run that has ended is left alone: what it started to go on by itself outlives the program,
// as it always did.
// The three signals are blocked and a thread of its own waits for them, so what it does on them
// need not be safe in a signal handler. Call it first in main, before any other thread starts,
// so every thread inherits the blocked set (children get an empty mask, process_spawn_posix.h).
// A signal the program was started with ignored stays ignored.
void EndCommandsWithProgram();

}  // namespace nuvex
