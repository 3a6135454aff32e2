#pragma once

#include <string>
#include <vector>

// Platform parts of the child_writer helper program.

// Standard output and standard error take the bytes as given (no "\n" to "\r\n" on Windows).
void UseBinaryStdio();

// This process's id.
unsigned long CurrentProcessId();

// Starts this program again with `args`, on this process's standard streams, without waiting.
bool StartAgain(const std::vector<std::string>& args);

// SIGTERM is ignored from now on (POSIX only).
void IgnoreTerminationSignal();

// Leaves the process group and session it was started in for a session of its own, as a daemon
// does (POSIX only).
void LeaveSession();
