#include "exec/output_capture.h"

#include <string>

#include "exec/output_echo.h"

namespace nuvex {

ExecuteResult CaptureChildOutput(ChildProcess& child) {
    std::string out, err;
    char out_chunk[kChildChunkSize + 1];
    char err_chunk[kChildChunkSize + 1];
    for (;;) {
        // Stopping on an empty pass is safe only when the child had already ended before the
        // reads began; whatever it wrote just before its end would otherwise be lost.
        bool ended_before = !child.alive;
        size_t out_count = ReadChildOutput(child, kChildStdout, out_chunk, out, kStdoutTailLimit);
        size_t err_count = ReadChildOutput(child, kChildStderr, err_chunk, err, kStderrTailLimit);
        if (out_count > 0) EchoChildOutput(out_chunk, out_count);
        bool idle = out_count == 0 && err_count == 0;
        if (child.alive) {
            // A quiet child is waited for, not polled: a long command costs almost no CPU.
            if (!WaitForChildEnd(child, idle ? kIdleWaitMs : 0)) continue;
            child.alive = false;
        }
        if (idle && ended_before) break;
    }
    ReadChildOutput(child, kChildStderr, err_chunk, err, kStderrTailLimit);

    ExecuteResult result;
    std::string join_message;
    JoinChild(child, &result.exit_code, &join_message);
    result.err_msg = join_message.empty() ? err : join_message;
    result.last_line = LastLine(out);
    return result;
}

}  // namespace nuvex
