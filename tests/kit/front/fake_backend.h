// A backend without a display for the kit's front: every control remembers what it was told,
// and the test steers what the platform would answer (start failing, the loop ending, a control
// that throws, the path a dialog returns).
#pragma once

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "kit/front/backend.h"

namespace kit::fake {

// What the fake platform answers and what it was asked, reset by Reset().
struct Platform {
    bool start_fails = false;
    int starts = 0;
    int steps = 0;
    int wakeups = 0;
    bool pending = false;               // what Pending answers
    bool throw_on_new = false;          // constructors throw, as when memory runs out
    std::vector<int> checks_shown;      // ids of menu items whose check mark was shown again
    std::vector<std::string> messages;  // "info|title|text" or "error|title|text"
    FileRequest last_request;
    std::string dialog_answer;
    bool question_answer = false;
    std::vector<std::pair<int, int>> timers;  // (id, ms) of every timer started, in order
    std::vector<uintptr_t> timers_stopped;    // handles given to StopTimer
    bool timer_fails = false;                 // StartTimer fails
};
// The one record behind the fake backend, returned by reference so that a test can change answers
// in the middle of its run.
Platform& State();
void Reset();

// Base of the fake controls. It counts the notifications the front sends instead of drawing, so a
// test can tell whether a call got through and how often. The counters belong to the object and
// start at zero with each control.
class FakeControl : public Node {
  public:
    explicit FakeControl(bool shown = true) : Node(shown) { ++live; }
    ~FakeControl() override { --live; }
    static int live;  // fake controls that exist now
    // The object's own address, which gives an existing control a nonzero handle without any real
    // platform object.
    uintptr_t NativeHandle() override { return reinterpret_cast<uintptr_t>(this); }
    void Redraw() override { ++redraws; }

    int shown_changes = 0;
    int enabled_changes = 0;
    int tooltip_changes = 0;
    int redraws = 0;
    int description_changes = 0;
    // The index is the child's place at the time it left. Taking out the first of two children and
    // then the other records 0 and 0, since the second has moved up.
    std::vector<size_t> removed;  // indexes of children that left

  protected:
    void ShownChanged() override { ++shown_changes; }
    void EnabledChanged(bool) override { ++enabled_changes; }
    void TooltipChanged() override { ++tooltip_changes; }
    void DescriptionChanged() override { ++description_changes; }
    void Removed(Node*, size_t index) override { removed.push_back(index); }
};

class FakeWindow : public FakeControl, public WindowPart {
  public:
    // Passes false for shown, because a window starts hidden while the other fakes start visible.
    FakeWindow() : FakeControl(false) {}
    bool IsWindow() const override { return true; }
    void SetTitle(const std::string& t) override { title = t; }
    void ContentChanged() override { ++content_changes; }
    void ContentSize(int* w, int* h) override {
        *w = width;
        *h = height;
    }
    void SetContentSize(int w, int h) override {
        width = w;
        height = h;
    }
    void Position(int* px, int* py) override {
        *px = x;
        *py = y;
    }
    void SetPosition(int px, int py) override {
        x = px;
        y = py;
    }
    // A fixed screen of 1280 by 1024 with its corner at 0, 0, so results do not depend on the
    // machine that runs the tests.
    void WorkArea(int* px, int* py, int* w, int* h) override {
        *px = *py = 0;
        *w = 1280;
        *h = 1024;
    }

    std::string title;
    int content_changes = 0;
    int width = 0, height = 0;
    int x = 0, y = 0;
};

class FakeBox : public FakeControl, public BoxPart {
  public:
    void Appended(Node*, bool s) override { stretchy.push_back(s); }
    void SetSpacing(int s) override { spacing = s; }
    // One entry for each append that reached the backend, so an empty list proves that the front
    // refused them.
    std::vector<bool> stretchy;
    // Starts at -1, a value the front does not pass on because it raises negatives to 0; a 0 here
    // therefore shows that a call arrived.
    int spacing = -1;
};

class FakeScroll : public FakeControl, public ScrollPart {
  public:
    void ChildChanged() override { ++child_changes; }
    int child_changes = 0;
};

class FakeGrid : public FakeControl, public GridPart {
  public:
    void Appended(Node*, const GridCell& cell) override { cells.push_back(cell); }
    void SetSpacing(int h, int v) override {
        hgap = h;
        vgap = v;
    }
    std::vector<GridCell> cells;
    int hgap = -1, vgap = -1;
};

class FakeLabel : public FakeControl, public LabelPart {
  public:
    // Text and colour are dropped; for labels only the links to other controls are recorded.
    void SetText(const std::string&) override {}
    void SetTextColor(double, double, double) override {}
    void Names(Node* control) override { names.push_back(control); }
    void Describes(Node* control) override { describes.push_back(control); }
    // Pointers kept for comparison only. The label does not own these controls, and nothing takes
    // them out when one is destroyed.
    std::vector<Node*> names, describes;
};

class FakeButton : public FakeControl, public ButtonPart {
  public:
    std::string Text() const override { return text; }
    void SetText(const std::string& t) override { text = t; }
    void SetMinSize(int w, int h) override {
        min_width = w;
        min_height = h;
    }
    void SetDefaultLook(bool d) override { looks_default = d; }
    std::string text;
    bool looks_default = false;
    int min_width = -1, min_height = -1;
};

class FakeEntry : public FakeControl, public EntryPart {
  public:
    std::string Text() const override { return text; }
    void SetText(const std::string& t) override { text = t; }
    void SetPlaceholder(const std::string& t) override { placeholder = t; }
    void SetAcceptDrops(bool a) override { accepts = a; }
    std::string text, placeholder;
    bool accepts = false;
};

class FakeChoice : public FakeControl, public ChoicePart {
  public:
    void Append(const std::string& t) override { items.push_back(t); }
    void AppendAll(const std::vector<std::string>& texts) override {
        items.insert(items.end(), texts.begin(), texts.end());
        // Counts calls and not items, so a test can tell one bulk append from several single ones,
        // which leave this at 0.
        ++bulk_appends;
    }
    int bulk_appends = 0;
    int Count() const override { return static_cast<int>(items.size()); }
    int Selected() const override { return picked; }
    void SetSelected(int index) override { picked = index; }
    std::vector<std::string> items;
    // -1 stands for no selection. The fake stores whatever index it is given, so range checks have
    // to happen in the front.
    int picked = -1;
};

class FakeSpinbox : public FakeControl, public SpinboxPart {
  public:
    using SpinboxPart::SpinboxPart;
    std::string Text() const override { return field; }
    std::string field;

  protected:
    // The field gets its text from value_, which SpinboxPart holds; the fake does no rounding or
    // clamping of its own.
    void ShowValue() override { field = value_.Text(); }
};

class FakeTextView : public FakeControl, public TextViewPart {
  public:
    // Relies on count being the number of line feeds in text plus one. A larger count would move
    // start past the end and make substr throw. For "err\n" with count 2, the first turn takes
    // "err" and sets start to 4, the text's size; the second takes an empty line there.
    void AppendLines(const std::string& text, int count, bool marked) override {
        size_t start = 0;
        for (int i = 0; i < count; ++i) {
            // The last line has no line feed after it, so find gives npos, which min turns into
            // the text's size.
            const size_t end = std::min(text.find('\n', start), text.size());
            lines.push_back((marked ? "!" : "") + text.substr(start, end - start));
            start = end + 1;
        }
    }
    // Does no range check: first and first + count must lie within the lines held, which the front
    // has to ensure.
    void RemoveLines(int first, int count) override {
        lines.erase(lines.begin() + first, lines.begin() + first + count);
    }
    void ReplaceLine(int line, const std::string& text) override { lines[line] = text; }
    int LineCount() const override { return static_cast<int>(lines.size()); }
    std::string Text() const override {
        std::string text;
        // Line feeds go between lines and not after the last, so a text ending in a line feed
        // means that the last line is empty.
        for (size_t i = 0; i < lines.size(); ++i) text += (i ? "\n" : "") + lines[i];
        return text;
    }
    void ScrollToEnd() override { ++scrolls; }
    std::vector<std::string> lines;  // marked ones start with "!"
    int scrolls = 0;
};

class FakeProgressBar : public FakeControl, public ProgressBarPart {
  public:
    int shown_values = 0;

  protected:
    void ShowValue() override { ++shown_values; }
};

// Turns a handle of the C interface into the fake behind it. The handle must be the address of a
// Node, since it is cast to that type first; dynamic_cast then finds T and gives null when the
// control is of another kind. A null handle gives null too.
template <class T>
T* Fake(void* handle) {
    return dynamic_cast<T*>(static_cast<Node*>(handle));
}

}  // namespace kit::fake
