#pragma once

#include "exec/child_process.h"

namespace nuvex {

// Starts `argv[0]` (searched for in PATH when it holds no slash) with the null-terminated argument
// vector `argv` of UTF-8 strings, and its standard streams on pipes. The program's end of the
// child's input is closed at once, so a child that reads its input sees its end. Returns 0, or
// -1 when a pipe or the process could not be created.
int SpawnChild(const char* const* argv, unsigned options, ChildProcess& child);

}  // namespace nuvex
