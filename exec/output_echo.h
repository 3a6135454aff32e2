#pragma once

#include <cstddef>

namespace nuvex {

// Writes a command's output to the program's standard output as the bytes it is, at once: the
// console is the log, and it must show what a command prints while it runs even when standard
// output is a pipe or a file. Whatever the C streams hold is flushed first to keep the order.
void EchoChildOutput(const char* bytes, size_t count);

}  // namespace nuvex
