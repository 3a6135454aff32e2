/*
 * Implements the backend functions over one shared Platform record: calls are counted or logged
 * there, and the answers are read back from it. Controls are built through Make, so a single flag
 * makes every constructor fail. The record outlives a test, so Reset has to come first, and
 * answers have to be set before the call that reads them.
 */
#include "tests/kit/front/fake_backend.h"

#include <new>

namespace kit {

namespace fake {

// Not part of Platform, so Reset leaves it alone. Tests compare it with a count taken at their
// start.
int FakeControl::live = 0;

// Built at the first call, so it does not depend on the order in which files are initialised.
Platform& State() {
    static Platform platform;
    return platform;
}

// Assigns over the same object, so references taken from State() stay valid and see the fresh
// values.
void Reset() { State() = Platform(); }

namespace {

// Defined here and not in the header, so tests reach it only through the kit's own functions.
class FakeCheckbox : public FakeControl, public CheckboxPart {
  public:
    bool Checked() const override { return checked; }
    void SetChecked(bool c) override { checked = c; }
    bool checked = false;
};

template <class T, class... Args>
Node* Make(Args... args) {
    // Throws before anything is built, so a failed constructor leaves the live count unchanged.
    if (State().throw_on_new) throw std::bad_alloc();
    return new T(args...);
}

}  // namespace

}  // namespace fake

using namespace fake;

bool backend::Start(std::string* error) {
    ++State().starts;
    // The attempt is counted above even when it fails; the error text is written on failure only.
    if (State().start_fails) *error = "no display here";
    return !State().start_fails;
}

bool backend::Step(bool) {
    ++State().steps;
    return true;
}

bool backend::Pending() { return State().pending; }

void backend::WakeUp() { ++State().wakeups; }

// A timer's handle is its position in the list of timers started, plus one.
uintptr_t backend::StartTimer(int id, int ms) {
    // Zero means failure, which is why handles begin at 1: the second timer started gets handle 2.
    if (State().timer_fails) return 0;
    State().timers.emplace_back(id, ms);
    return State().timers.size();
}

void backend::StopTimer(uintptr_t handle) { State().timers_stopped.push_back(handle); }

Node* backend::NewWindow(const std::string& title, int width, int height, bool) {
    Node* node = Make<FakeWindow>();
    auto* window = static_cast<FakeWindow*>(node);
    window->title = title;
    window->SetContentSize(width, height);
    return node;
}

Node* backend::NewBox(bool) { return Make<FakeBox>(); }
Node* backend::NewGrid() { return Make<FakeGrid>(); }
Node* backend::NewScrollView() { return Make<FakeScroll>(); }
Node* backend::NewLabel(const std::string&) { return Make<FakeLabel>(); }
Node* backend::NewEntry() { return Make<FakeEntry>(); }

Node* backend::NewButton(const std::string& text) {
    Node* node = Make<FakeButton>();
    static_cast<FakeButton*>(node)->text = text;
    return node;
}

Node* backend::NewCheckbox(const std::string&) { return Make<FakeCheckbox>(); }
Node* backend::NewCombobox() { return Make<FakeChoice>(); }
Node* backend::NewRadioButtons() { return Make<FakeChoice>(); }

Node* backend::NewSpinbox(double min, double max, int precision, double step, bool wrap) {
    return Make<FakeSpinbox>(min, max, precision, step, wrap);
}

Node* backend::NewTextView() { return Make<FakeTextView>(); }
Node* backend::NewProgressBar() { return Make<FakeProgressBar>(); }

void backend::ShowMenuCheck(const MenuItem& item) { State().checks_shown.push_back(item.id); }

void backend::ShowMessage(Node*, const std::string& title, const std::string& text, bool error) {
    State().messages.push_back(std::string(error ? "error|" : "info|") + title + "|" + text);
}

bool backend::AskQuestion(Node*, const std::string& title, const std::string& question) {
    State().messages.push_back("question|" + title + "|" + question);
    return State().question_answer;
}

std::string backend::OpenDialog(Node*, const FileRequest& request) {
    State().last_request = request;
    return State().dialog_answer;
}

}  // namespace kit
