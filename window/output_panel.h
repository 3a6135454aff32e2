#pragma once

#include <chrono>
#include <string>

#include "exec/child_process.h"
#include "exec/execute_result.h"
#include "kit/ui.h"
#include "output/child_text.h"
#include "output/output_text.h"

namespace nuvex {

// The output view of an entry with "show_output": the command's output as its text model
// (OutputText) keeps it, an optional progress bar read by the entry's "progress_regex", and one
// status line. Once the text model has dropped lines, the view's first line says how many are
// not shown. It is fed from the capture's callback and shown from the run's waiting hook, at
// most every kRefreshMs, so a flood of output costs the window a bounded share of its time.
class OutputPanel {
  public:
    // An empty pattern: no progress bar.
    explicit OutputPanel(const std::string& progress_regex);
    OutputPanel(const OutputPanel&) = delete;
    OutputPanel& operator=(const OutputPanel&) = delete;

    // The box to put in the window; the window's panel owns it.
    uiControl* control() const { return uiControl(box_); }
    // The view of the output, where the keyboard focus waits during a run.
    uiControl* view() const { return uiControl(view_); }

    // A run starts: the view is cleared and the bar shows activity until a line gives a value.
    void Start();
    void Feed(ChildStream stream, const char* bytes, size_t count);
    // Shows what came since the last refresh, unless it was shown less than kRefreshMs ago.
    void Refresh();
    // The run has ended: the bar comes to rest at the last value read, or at 0.
    void Finish(const ExecuteResult& result);

    static constexpr int kRefreshMs = 50;

  private:
    using Clock = std::chrono::steady_clock;
    void ShowChange();
    size_t ShowNotice(const OutputText::Change& change);
    void ShowProgress(size_t first_changed);
    double Seconds() const;

    std::string progress_regex_;
    uiBox* box_ = nullptr;
    uiTextView* view_ = nullptr;
    uiProgressBar* bar_ = nullptr;
    uiLabel* status_ = nullptr;
    OutputText text_;
    ChildTextDecoder out_decoder_;
    ChildTextDecoder err_decoder_;
    std::string decoded_;
    Clock::time_point started_;
    Clock::time_point shown_;
    long long status_seconds_ = -1;
    bool progress_read_ = false;
    size_t notice_ = 0;  // the count the view's first line shows; 0: the view has no notice
};

}  // namespace nuvex
