#include <chrono>

#include "base/json_member.h"
#include "base/log_sink.h"
#include "exec/execute.h"
#include "libs/env/ruvo_env.h"
#include "libs/env/ruvo_text.h"
#include "window/command_assembly.h"
#include "window/main_window.h"
#include "window/run_outcome.h"

namespace nuvex {

namespace {

constexpr char kSafeModeCommandText[] =
    "The command was not executed because the safe mode is enabled.\n"
    "You can disable it from the menu bar (Debug > Safe Mode.)\n\nCommand: ";

// How many pending events one wait of the command's poll loop handles at most: enough for the
// paints and the ignored input that arrive meanwhile, few enough to get back to the child soon.
constexpr int kEventsPerWait = 32;
// And how long it spends on them at most: an output view lays out its new lines in the
// toolkit's idle time, which a flood would otherwise fill with lines that the next refresh
// replaces; the paints and the input come first and still get through.
constexpr std::chrono::milliseconds kEventsTimePerWait{4};

// After a Stop, how long the run button takes no press once the stopped run has ended. A user
// who double-clicks Stop to be sure gives the second click within the system's double-click time,
// 500 ms by default on Windows (400 ms in GTK): it lands on a button that rests instead of one
// that starts the command again. A user who means to run again waits longer than that anyway.
constexpr int kRestAfterStopMs = 500;

constexpr char kStopCaption[] = "Stop";
constexpr char kStoppingCaption[] = "Stopping...";
constexpr char kCloseTitle[] = "Close";
constexpr char kCloseQuestion[] = "The command is still running.\nStop it and close the window?";

}  // namespace

void MainWindow::OnRunButtonClicked(uiButton*, void* data) {
    static_cast<MainWindow*>(data)->OnRunClicked();
}

void MainWindow::OnRunClicked() {
    if (running_) {
        // While a run with an output view goes on, the button stops it; otherwise a press that
        // reaches the button is dropped, not kept for later.
        if (output_ && !stop_) {
            stop_ = true;
            uiButtonSetText(run_button_, kStoppingCaption);
            uiControlDisable(uiControl(run_button_));
        }
        return;
    }
    // The button rests after a Stop, greyed; a press that still reaches it is dropped too.
    if (rest_.id != 0) return;
    if (!ValidateComponents()) return;
    SaveConfig();
    RunCommand();
}

bool MainWindow::ValidateComponents() {
    bool layout_changed = false;
    bool all_ok = true;
    std::string first_error;
    for (const std::unique_ptr<Component>& component : components_) {
        if (component->RunValidation(layout_changed)) continue;
        const std::string error = component->error_text();
        if (all_ok) first_error = error;
        all_ok = false;
        WriteLog("[RunCommand] Error: " + error + "\n");
    }
    if (layout_changed) {
        ResizeWindow(true);
        // Shown or hidden error labels appear at once, not at the next paint.
        uiControlRedraw(uiControl(window_));
    }
    if (!all_ok) ShowError("Error", first_error);
    return all_ok;
}

std::string MainWindow::BuildCommand() const {
    std::vector<std::string> texts;
    texts.reserve(components_.size());
    for (const std::unique_ptr<Component>& component : components_) {
        // An off component's placeholder disappears, quotes and all.
        texts.push_back(component->off()
                            ? std::string()
                            : QuotedArgument(component->ArgumentText(), component->add_quotes()));
    }
    return AssembleCommand(CommandPartsOf(ShownEntry()), texts, TakeRuvo(ruvoGetCwd()).value_or(""),
                           TakeRuvo(ruvoGetHome()).value_or(""));
}

void MainWindow::RunCommand() {
    const std::string command = BuildCommand();
    WriteLog("[RunCommand] Command: " + command + "\n");
    if (uiMenuItemChecked(safe_mode_item_)) {
        ShowMessage("Safe Mode", kSafeModeCommandText + command);
        return;
    }
    const ExecuteResult result = ExecuteWhileDisabled(command);
    const RunOutcome outcome = JudgeRun(result, ShownEntry());
    if (!outcome.log.empty()) WriteLog(outcome.log);
    if (close_after_run_) {
        CloseAfterRun();
        return;
    }
    if (outcome.box == RunOutcome::Box::Error) ShowError(outcome.title, outcome.text);
    if (outcome.box == RunOutcome::Box::Message) ShowMessage(outcome.title, outcome.text);
}

void MainWindow::HandlePendingEvents() {
    const auto until = std::chrono::steady_clock::now() + kEventsTimePerWait;
    for (int i = 0; i < kEventsPerWait && uiMainPending() && uiMainStep(0); ++i) {
        if (std::chrono::steady_clock::now() >= until) break;
    }
}

// The opener is waited for a moment at most; the window paints meanwhile and takes no input.
ExecuteResult MainWindow::OpenWhileDisabled(const std::string& target) {
    running_ = true;
    uiControlDisable(uiControl(window_));
    ExecuteResult result = OpenWithDefaultApp(target, HandlePendingEvents);
    uiControlEnable(uiControl(window_));
    running_ = false;
    return result;
}

ExecuteResult MainWindow::ExecuteWhileDisabled(const std::string& command) {
    char* text = uiButtonText(run_button_);
    const std::string button_text = text ? text : "";
    uiFreeText(text);

    // The window stays painted while the command runs; the loop steps below handle its paints.
    // Without an output view the whole window is greyed, and it and running_ drop every input
    // meanwhile. With one, only the fields are: the view can be scrolled and copied from, and
    // the button stops the command (Enter does not: it would stop it by accident). A key meant
    // for the button that started the run must not stop it either: the focus goes to the view,
    // and Stop takes only a press of its own, a click or a key once the user has moved there.
    running_ = true;
    stop_ = false;
    ExecuteOptions options;
    options.stop = &stop_;
    if (output_) {
        uiControlDisable(uiControl(components_box_));
        uiWindowSetDefaultButton(window_, nullptr);
        uiButtonSetText(run_button_, kStopCaption);
        // Standard error that is not judged is output like any other, in the order it came.
        options.combine_output = !GetBoolOr(ShownEntry(), "check_stderr", true);
        uiControlFocus(output_->view());
        output_->Start();
        OutputPanel* output = output_.get();
        options.on_output = [output](ChildStream stream, const char* bytes, size_t count) {
            output->Feed(stream, bytes, count);
        };
        options.while_waiting = [output] {
            HandlePendingEvents();
            output->Refresh();
        };
    } else {
        uiControlDisable(uiControl(window_));
        uiButtonSetText(run_button_, "Processing...");
        options.while_waiting = HandlePendingEvents;
    }
    uiControlRedraw(uiControl(window_));
    ExecuteResult result = ExecuteCommand(command, options);
    uiButtonSetText(run_button_, button_text.c_str());
    if (output_) {
        output_->Finish(result);
        if (stop_ && !close_after_run_)
            RestAfterStop();
        else
            GiveBackRunButton();
    } else {
        uiControlEnable(uiControl(window_));
    }
    running_ = false;
    return result;
}

void MainWindow::GiveBackRunButton() {
    uiControlEnable(uiControl(components_box_));
    uiControlEnable(uiControl(run_button_));
    uiWindowSetDefaultButton(window_, run_button_);
    uiControlFocus(uiControl(run_button_));
}

// The button shows the run's caption at once, greyed until the rest is over; Enter has no
// default button to press meanwhile. The fields rest with it: nothing but the view can have the
// focus then, so the button takes it back from where the run put it, never from a field the
// user has just gone to.
void MainWindow::RestAfterStop() {
    rest_.id = uiTimer(kRestAfterStopMs, OnRestEnded, this);
    if (rest_.id == 0) GiveBackRunButton();
}

int MainWindow::OnRestEnded(void* data) {
    auto* window = static_cast<MainWindow*>(data);
    window->rest_.id = 0;
    window->GiveBackRunButton();
    return 0;
}

void MainWindow::AskToStopAndClose() {
    if (close_after_run_) return;
    const bool stop = uiMsgBoxQuestion(window_, kCloseTitle, kCloseQuestion) != 0;
    // The command may have ended while the question was open.
    if (!stop || !running_) return;
    close_after_run_ = true;
    stop_ = true;
}

void MainWindow::CloseAfterRun() {
    KeepWindowPlace();
    uiQuit();
    if (window_) uiControlDestroy(uiControl(window_));
    window_ = nullptr;
}

}  // namespace nuvex
