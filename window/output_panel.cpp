#include "window/output_panel.h"

#include <climits>

#include "output/progress_reading.h"
#include "window/run_status.h"

namespace nuvex {

namespace {

// "1,234": a count the user reads at a glance.
std::string Grouped(size_t count) {
    std::string digits = std::to_string(count);
    for (size_t at = digits.size(); at > 3; at -= 3) digits.insert(at - 3, ",");
    return digits;
}

// The first line of a view whose earlier lines are gone, so none is thought missing unseen.
std::string EarlierLinesNotice(size_t count) {
    return "(" + Grouped(count) + (count == 1 ? " earlier line" : " earlier lines") + " not shown)";
}

}  // namespace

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
    text_.TakeChange();
    out_decoder_ = ChildTextDecoder();
    err_decoder_ = ChildTextDecoder();
    uiTextViewClear(view_);
    uiTextViewScrollToEnd(view_);
    notice_ = 0;
    if (bar_) uiProgressBarSetValue(bar_, -1);
    progress_read_ = false;
    started_ = Clock::now();
    shown_ = started_;
    status_seconds_ = 0;
    uiLabelSetText(status_, RunningStatus(0.0).c_str());
}

void OutputPanel::Feed(ChildStream stream, const char* bytes, size_t count) {
    const bool from_stderr = stream == kChildStderr;
    ChildTextDecoder& decoder = from_stderr ? err_decoder_ : out_decoder_;
    if (!decoder.translating()) {
        text_.Append(from_stderr, bytes, count);
        return;
    }
    decoded_.clear();
    decoder.Feed(bytes, count, decoded_);
    text_.Append(from_stderr, decoded_.data(), decoded_.size());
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
    for (ChildTextDecoder* decoder : {&out_decoder_, &err_decoder_}) {
        decoded_.clear();
        decoder->Finish(decoded_);
        text_.Append(decoder == &err_decoder_, decoded_.data(), decoded_.size());
    }
    text_.Finish();
    ShowChange();
    // Activity would tell the user the run goes on. The last value read stays, as the place
    // where the command got to; with none read the bar empties, as nothing was measured, and
    // the status line says how the run ended.
    if (bar_ && !progress_read_) uiProgressBarSetValue(bar_, 0);
    uiLabelSetText(status_, EndedStatus(result, Seconds()).c_str());
}

void OutputPanel::ShowChange() {
    if (text_.Unchanged()) return;
    const OutputText::Change change = text_.TakeChange();
    const size_t first = ShowNotice(change);
    // One call for each run of lines from the same stream.
    const OutputLines& lines = text_.lines();
    std::string run;
    for (size_t i = first; i < lines.size(); ++i) {
        run += lines[i].text;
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

// Removes what the change removes, the notice of the lines not shown kept first in the view and
// current; gives the first line of the text to append after that. The view has no insertion,
// so the notice's first coming refills the view, once a run.
size_t OutputPanel::ShowNotice(const OutputText::Change& change) {
    const size_t dropped = text_.lines_dropped();
    if (dropped > 0 && notice_ == 0) {
        uiTextViewClear(view_);
        uiTextViewAppendLines(view_, EarlierLinesNotice(dropped).c_str(), 0);
        notice_ = dropped;
        return 0;
    }
    const int offset = notice_ > 0 ? 1 : 0;
    if (change.dropped > 0) uiTextViewRemoveLines(view_, offset, static_cast<int>(change.dropped));
    uiTextViewRemoveLines(view_, offset + static_cast<int>(change.first_changed), INT_MAX);
    if (dropped != notice_) {
        uiTextViewReplaceLine(view_, 0, EarlierLinesNotice(dropped).c_str());
        notice_ = dropped;
    }
    return change.first_changed;
}

void OutputPanel::ShowProgress(size_t first_changed) {
    if (!bar_) return;
    const std::optional<double> progress =
        LatestProgress(progress_regex_, text_.lines(), first_changed);
    if (!progress) return;
    uiProgressBarSetValue(bar_, static_cast<int>(*progress));
    progress_read_ = true;
}

double OutputPanel::Seconds() const {
    return std::chrono::duration<double>(Clock::now() - started_).count();
}

}  // namespace nuvex
