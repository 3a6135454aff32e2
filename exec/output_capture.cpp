#include "exec/output_capture.h"

#include <chrono>
#include <memory>
#include <string>

#include "exec/output_echo.h"

namespace nuvex {

namespace {

using Clock = std::chrono::steady_clock;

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
    const std::function<void()>& hook_;
    Clock::time_point last_ = Clock::now();
};

// Ends the child's tree once the caller asks: first politely, then for good after the grace or
// as soon as the child has ended and nothing holds its output any more (whatever is left of the
// tree then is killed at once).
class Stopper {
  public:
    explicit Stopper(const std::atomic<bool>* flag) : flag_(flag) {}

    bool stopped() const { return stopped_; }

    // True while a stopped tree is still being waited for.
    bool Waiting(const ChildProcess& child) {
        if (!stopped_) return false;
        bool quiet = !child.alive && ChildOutputEnded(child);
        if (killed_) return !quiet && Clock::now() < deadline_;
        return true;
    }

    void Pass(ChildProcess& child) {
        if (!stopped_) {
            if (!flag_ || !flag_->load() || !child.alive) return;
            stopped_ = true;
            killed_ = StopChildTree(child, false);
            deadline_ = Clock::now() + std::chrono::milliseconds(kStopGraceMs);
            return;
        }
        bool quiet = !child.alive && ChildOutputEnded(child);
        if (!killed_ && (quiet || Clock::now() >= deadline_)) {
            killed_ = StopChildTree(child, true);
            deadline_ = Clock::now() + std::chrono::milliseconds(kStopGraceMs);
        }
    }

  private:
    const std::atomic<bool>* flag_;
    bool stopped_ = false;
    bool killed_ = false;
    Clock::time_point deadline_;
};

// Reads one stream and hands what came to the caller; standard output is also echoed.
size_t ReadStream(ChildProcess& child, ChildStream stream, char* chunk, std::string& text,
                  const ExecuteOptions& options) {
    size_t limit = stream == kChildStdout ? kStdoutTailLimit : kStderrTailLimit;
    size_t count = ReadChildOutput(child, stream, chunk, text, limit);
    if (count == 0) return 0;
    if (stream == kChildStdout) EchoChildOutput(chunk, count);
    if (options.on_output) options.on_output(stream, chunk, count);
    return count;
}

}  // namespace

ExecuteResult CaptureChildOutput(ChildProcess& child, const ExecuteOptions& options) {
    WaitingHook hook(options.while_waiting);
    Stopper stopper(options.stop);
    std::string out, err;
    std::unique_ptr<char[]> chunk(new char[kChildChunkSize + 1]);
    bool hook_owed = false;  // the hook of an idle pass, put off until its output is read
    for (;;) {
        // Stopping on an empty pass is safe only when the child had already ended before the
        // reads began; whatever it wrote just before its end would otherwise be lost.
        bool ended_before = !child.alive;
        // Only what is there is read: a stream that has something while the other has not yet
        // is handed over before the other's next bytes, so output written with a pause between
        // keeps its order. (Bytes that reach both pipes between two passes cannot be ordered.)
        unsigned ready = ended_before ? ~0u : ChildOutputReady(child);
        size_t out_count = 0, err_count = 0;
        if (ready & (1u << kChildStdout)) {
            out_count = ReadStream(child, kChildStdout, chunk.get(), out, options);
        }
        if (ready & (1u << kChildStderr)) {
            err_count = ReadStream(child, kChildStderr, chunk.get(), err, options);
        }
        bool idle = out_count == 0 && err_count == 0;
        if (hook_owed) hook.Pass(true);
        hook_owed = false;
        if (child.alive) {
            stopper.Pass(child);
            // A quiet child is waited for, not polled: a long command costs almost no CPU. The
            // wait comes before the hook, so a command that ends within it is done before the
            // caller handles anything: a window does not paint the state of a run already over.
            // Output that ends the wait is read before the hook too: the caller may take a while,
            // and what the child writes meanwhile on the other stream must not come first.
            if (!WaitForChildEnd(child, idle ? kIdleWaitMs : 0)) {
                hook_owed = idle && ChildOutputReady(child) != 0;
                if (!hook_owed) hook.Pass(idle);
                continue;
            }
            child.alive = false;
        } else if (stopper.Waiting(child)) {
            // What the stopped child started may still hold the pipes for a while.
            hook.Pass(idle);
            stopper.Pass(child);
            if (idle) WaitForChildOutput(child, kIdleWaitMs);
            continue;
        }
        if (idle && ended_before) break;
        // The child has ended, but a flood it wrote may still take a while to drain.
        if (!idle) hook.Pass(idle);
    }
    ReadStream(child, kChildStderr, chunk.get(), err, options);

    ExecuteResult result;
    std::string join_message;
    JoinChild(child, &result.exit_code, &join_message);
    result.err_msg = join_message.empty() ? err : join_message;
    result.last_line = LastLine(out);
    if (!join_message.empty()) result.end = CommandEnd::JoinFailed;
    if (stopper.stopped()) result.end = CommandEnd::Stopped;
    return result;
}

}  // namespace nuvex
