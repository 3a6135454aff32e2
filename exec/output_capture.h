#pragma once

#include "exec/child_process.h"
#include "exec/execute_options.h"
#include "exec/execute_result.h"

namespace nuvex {

// The tails kept of a command's output (the last line is taken from the first).
constexpr size_t kStdoutTailLimit = 1024;
constexpr size_t kStderrTailLimit = 2048;

// How long a pass that read nothing waits for the child before the next pass.
constexpr int kIdleWaitMs = 10;

// The longest a child that writes without pause keeps the caller's `while_waiting` from running.
constexpr int kBusyCallbackMs = 50;

// Runs the capture loop over a started child until it has ended and its output is drained: each
// pass reads whichever of standard output and standard error has something (output that ends a
// wait is read before the hook runs), echoes what came on standard output and hands both to
// `on_output`. Then joins it and returns its exit code, the tail of its standard error
// and its last output line. `while_waiting`, when given, runs before every wait of a pass that
// read nothing, and after at most kBusyCallbackMs of passes that did read, until the output is
// drained. A set `stop` flag ends the child's tree (see ExecuteOptions); the loop then goes on
// until the tree has let go of the pipes or the grace has passed.
ExecuteResult CaptureChildOutput(ChildProcess& child, const ExecuteOptions& options = {});

}  // namespace nuvex
