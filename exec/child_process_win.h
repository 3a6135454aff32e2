#pragma once

#include "exec/child_process.h"

namespace nuvex {

// Starts `argv[0]` (found by the system's search rules) with the arguments of `argv`, a
// null-terminated vector of UTF-16 strings joined by JoinCommandLine, and its standard streams on
// pipes. The program's end of the child's input is closed at once, so a child that reads its
// input sees its end. Returns 0, or -1 when a pipe or the process could not be created.
int SpawnChild(const wchar_t* const* argv, unsigned options, ChildProcess& child);

// The same start with the command line given whole, for a program that parses its command line
// by rules of its own (cmd.exe), which no argument vector could be joined for.
int SpawnChildLine(const wchar_t* command_line, unsigned options, ChildProcess& child);

}  // namespace nuvex
