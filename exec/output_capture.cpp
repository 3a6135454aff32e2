#include "exec/output_capture.h"

#include <chrono>
#include <string>

#include "exec/output_echo.h"

namespace nuvex {

namespace {

// Calls the caller's hook on idle passes, and now and then during a flood of output, so the
// caller is never kept waiting longer than kBusyCallbackMs.
class WaitingHook {
  public:
    explicit WaitingHook(const std::function<void()>& hook) : hook_(hook) {}
    void Pass(bool idle) {
        if (!hook_) return;
        Clock::time_point now = Clock::now();
        if (!idle && now - last_ < std::chrono::milliseconds(kBusyCallbackMs)) return;
        hook_();
        last_ = Clock::now();
    }

  private:
    using Clock = std::chrono::steady_clock;
    const std::function<void()>& hook_;
    Clock::time_point last_ = Clock::now();
};

}  // namespace

ExecuteResult CaptureChildOutput(ChildProcess& child, const std::function<void()>& while_waiting) {
    WaitingHook hook(while_waiting);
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
            hook.Pass(idle);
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
