/*
 * Shows a command's output as it arrives, with a status line and, when a pattern is given, a
 * progress bar. Start resets the panel for a run, Feed only stores bytes in text_, and Refresh
 * moves the gathered change to the controls at intervals. Finish shows what is left. The view
 * mirrors text_ line by line, so a change that has been taken must be applied in full.
 */
#include "window/output_panel.h"

#include <climits>

#include "output/progress_reading.h"
#include "window/run_status.h"

namespace nuvex {

OutputPanel::OutputPanel(const std::string& progress_regex) : progress_regex_(progress_regex) {
    box_ = uiNewVerticalBox();
    uiBoxSetSpacing(box_, 4);
    view_ = uiNewTextView();
    uiBoxAppend(box_, uiControl(view_), 1);
    if (!progress_regex_.empty()) {
        bar_ = uiNewProgressBar();
        uiBoxAppend(box_, uiControl(bar_), 0);
    }
    status_ = uiNewLabel("");
    uiBoxAppend(box_, uiControl(status_), 0);
}

void OutputPanel::Start() {
    text_.Clear();
    // The change left by clearing is taken and dropped, since the view is emptied directly.
    text_.TakeChange();
    uiTextViewClear(view_);
    uiTextViewScrollToEnd(view_);
    // -1 makes the bar indeterminate until a first value is read.
    if (bar_) uiProgressBarSetValue(bar_, -1);
    started_ = Clock::now();
    shown_ = started_;
    status_seconds_ = 0;
    uiLabelSetText(status_, RunningStatus(0.0).c_str());
}

void OutputPanel::Feed(ChildStream stream, const char* bytes, size_t count) {
    text_.Append(stream == kChildStderr, bytes, count);
}

void OutputPanel::Refresh() {
    const Clock::time_point now = Clock::now();
    // Output that arrives within the interval stays in text_ for a later Refresh or for Finish.
    if (now - shown_ < std::chrono::milliseconds(kRefreshMs)) return;
    shown_ = now;
    ShowChange();
    const long long seconds = static_cast<long long>(Seconds());
    if (seconds != status_seconds_) {
        status_seconds_ = seconds;
        uiLabelSetText(status_, RunningStatus(static_cast<double>(seconds)).c_str());
    }
}

void OutputPanel::Finish(const ExecuteResult& result) {
    text_.Finish();
    ShowChange();
    uiLabelSetText(status_, EndedStatus(result, Seconds()).c_str());
}

void OutputPanel::ShowChange() {
    if (text_.Unchanged()) return;
    const OutputText::Change change = text_.TakeChange();
    // Dropped lines go first, because first_changed is an index into the lines that remain.
    if (change.dropped > 0) uiTextViewRemoveLines(view_, 0, static_cast<int>(change.dropped));
    uiTextViewRemoveLines(view_, static_cast<int>(change.first_changed), INT_MAX);
    // One call for each run of lines from the same stream.
    const OutputLines& lines = text_.lines();
    std::string run;
    for (size_t i = change.first_changed; i < lines.size(); ++i) {
        run += lines[i].text;
        // Two stdout lines followed by one stderr line make two calls: the first two joined by a
        // newline, then the third.
        const bool last = i + 1 == lines.size() || lines[i + 1].from_stderr != lines[i].from_stderr;
        if (!last) {
            run += '\n';
            continue;
        }
        uiTextViewAppendLines(view_, run.c_str(), lines[i].from_stderr ? 1 : 0);
        run.clear();
    }
    ShowProgress(change.first_changed);
}

void OutputPanel::ShowProgress(size_t first_changed) {
    if (!bar_) return;
    const std::optional<double> progress =
        LatestProgress(progress_regex_, text_.lines(), first_changed);
    // The fraction is cut off, so 42.9 shows as 42; with no reading the bar keeps its value.
    if (progress) uiProgressBarSetValue(bar_, static_cast<int>(*progress));
}

double OutputPanel::Seconds() const {
    return std::chrono::duration<double>(Clock::now() - started_).count();
}

}  // namespace nuvex
