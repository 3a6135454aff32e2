#pragma once

// Platform parts of the child_writer helper program.

// Standard output and standard error take the bytes as given (no "\n" to "\r\n" on Windows).
void UseBinaryStdio();
