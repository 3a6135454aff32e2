// What the kit's C functions ask of a backend (kit/gtk/, kit/win32/). The functions in kit/front/
// run every call through kit::Guard, ignore null handles and handles of another kind, apply the
// rules of kit/ui.h (index ranges, clamped sizes, which child a container takes) and only then
// call what is declared here: texts are UTF-8 and never null, sizes are in 1/96 inch.
//
// A handle is a Node: the backend's class for each kind of control derives from Node and from
// the part below that its kind asks for; the parts also keep what is the same on every platform
// (the event handlers, a window's margins and default button, a spinbox's number).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "kit/core/grid_layout.h"
#include "kit/core/menu_model.h"
#include "kit/core/node.h"
#include "kit/core/spin_value.h"
#include "kit/ui.h"

namespace kit {

class ButtonPart;

class WindowPart {
  public:
    WindowPart();
    virtual ~WindowPart();
    // The windows that exist now.
    static const std::vector<WindowPart*>& All();

    virtual void SetTitle(const std::string& title) = 0;
    // The content changed: its child was taken out or a new one put in (the node's
    // children()), or the margins changed.
    virtual void ContentChanged() = 0;
    virtual void ContentSize(int* width, int* height) = 0;
    virtual void SetContentSize(int width, int height) = 0;
    // The frame's top-left corner and the screen's work area, in 1/96 inch.
    virtual void Position(int* x, int* y) = 0;
    virtual void SetPosition(int x, int y) = 0;
    virtual void WorkArea(int* x, int* y, int* width, int* height) = 0;
    // How often the user moved or sized the window: the backend counts with UserPlaced().
    int user_placements() const { return user_placements_; }

    // The room around the content, in 1/96 inch.
    int margin() const { return margined_ ? 10 : 0; }
    void SetMargined(bool margined);
    // The button Enter presses, or null; a button that is destroyed is forgotten.
    ButtonPart* default_button() const { return default_button_; }
    void SetDefaultButton(ButtonPart* button);
    void ForgetButton(const ButtonPart* button);

    void OnClosing(int (*f)(uiWindow*, void*), void* data);
    // The user asks to close the window: the handler may let the kit destroy it, so the caller
    // must not touch the window after this.
    void Closing();

  protected:
    void UserPlaced() { ++user_placements_; }

  private:
    int user_placements_ = 0;
    bool margined_ = false;
    ButtonPart* default_button_ = nullptr;
    int (*on_closing_)(uiWindow*, void*) = nullptr;
    void* on_closing_data_ = nullptr;
};

class BoxPart {
  public:
    virtual ~BoxPart() = default;
    // child was just taken in as the last of the node's children().
    virtual void Appended(Node* child, bool stretchy) = 0;
    virtual void SetSpacing(int spacing) = 0;
};

class GridPart {
  public:
    virtual ~GridPart() = default;
    // As for boxes; the cell starts at column and row 0 or later and spans at least one.
    virtual void Appended(Node* child, const GridCell& cell) = 0;
    virtual void SetSpacing(int horizontal, int vertical) = 0;
};

// The kinds that hold a value the user changes: entries, check boxes, choices and spinboxes.
class ValuePart {
  public:
    virtual ~ValuePart() = default;
    void OnChanged(void (*f)(uiControl*, void*), void* data);
    // The native control's value changed: reported to the handler unless the program is
    // setting it through the kit.
    void Changed();

    // The program's own change of the value: the native control's notices are not reported
    // while one lives.
    class Quiet {
      public:
        explicit Quiet(ValuePart* part) : part_(part) {
            if (part_) ++part_->quiet_;
        }
        ~Quiet() {
            if (part_) --part_->quiet_;
        }
        Quiet(const Quiet&) = delete;
        Quiet& operator=(const Quiet&) = delete;

      private:
        ValuePart* part_;
    };

  private:
    void (*on_changed_)(uiControl*, void*) = nullptr;
    void* on_changed_data_ = nullptr;
    int quiet_ = 0;
};

class LabelPart {
  public:
    virtual ~LabelPart() = default;
    virtual void SetText(const std::string& text) = 0;
    // Each component from 0.0 to 1.0, or NaN.
    virtual void SetTextColor(double r, double g, double b) = 0;
    // For assistive technology: the label is the caption that names control, or it explains
    // control's state; control is another control than the label.
    virtual void Names(Node* control) = 0;
    virtual void Describes(Node* control) = 0;
};

class EntryPart : public ValuePart {
  public:
    virtual ~EntryPart() = default;
    virtual std::string Text() const = 0;
    virtual void SetText(const std::string& text) = 0;
    virtual void SetPlaceholder(const std::string& text) = 0;
    virtual void SetAcceptDrops(bool accept) = 0;

    void OnFilesDropped(void (*f)(uiEntry*, int, const char* const*, void*), void* data);
    // Files the shell dropped on the entry, UTF-8 paths in its order.
    void Dropped(const std::vector<std::string>& paths);

  private:
    void (*on_dropped_)(uiEntry*, int, const char* const*, void*) = nullptr;
    void* on_dropped_data_ = nullptr;
};

class ButtonPart {
  public:
    virtual ~ButtonPart();
    virtual std::string Text() const = 0;
    // Shows the caption at once, even when no event is handled afterwards.
    virtual void SetText(const std::string& text) = 0;
    // Never below 0.
    virtual void SetMinSize(int width, int height) = 0;
    // Drawn as the button Enter presses.
    virtual void SetDefaultLook(bool is_default) = 0;

    void OnClicked(void (*f)(uiButton*, void*), void* data);
    void Click();

  private:
    void (*on_clicked_)(uiButton*, void*) = nullptr;
    void* on_clicked_data_ = nullptr;
};

class CheckboxPart : public ValuePart {
  public:
    virtual ~CheckboxPart() = default;
    virtual bool Checked() const = 0;
    virtual void SetChecked(bool checked) = 0;
};

// Combo boxes and radio-button groups: a list of texts with at most one picked.
class ChoicePart : public ValuePart {
  public:
    virtual ~ChoicePart() = default;
    virtual void Append(const std::string& text) = 0;
    // As many Appends would, for a backend that can take a long list at once.
    virtual void AppendAll(const std::vector<std::string>& texts) {
        for (const std::string& text : texts) Append(text);
    }
    virtual int Count() const = 0;
    // -1 when none is picked.
    virtual int Selected() const = 0;
    // From -1 (none) to Count() - 1.
    virtual void SetSelected(int index) = 0;
};

class SpinboxPart : public ValuePart {
  public:
    SpinboxPart(double min, double max, int precision, double step, bool wrap)
        : value_(min, max, precision, step, wrap) {}
    virtual ~SpinboxPart() = default;

    const SpinValue& number() const { return value_; }
    void SetValue(double value) {
        value_.Set(value);
        ShowValue();
    }
    // The text now in the field.
    virtual std::string Text() const = 0;

  protected:
    // Puts value_ into the field.
    virtual void ShowValue() = 0;
    SpinValue value_;
};

// Read-only views of lines. Lines are numbered from 0; the front passes only ranges inside the
// view.
class TextViewPart {
  public:
    virtual ~TextViewPart() = default;
    // Appends `count` lines, marked or not: text holds them joined by line feeds, so it has one
    // line feed fewer than count. One text rather than one string a line: a flood of output
    // appends thousands of lines at a time.
    virtual void AppendLines(const std::string& text, int count, bool marked) = 0;
    virtual void RemoveLines(int first, int count) = 0;
    // The new text of one line, unmarked; it holds no line feed.
    virtual void ReplaceLine(int line, const std::string& text) = 0;
    virtual int LineCount() const = 0;
    // The lines as shown, joined by line feeds.
    virtual std::string Text() const = 0;
    virtual void ScrollToEnd() = 0;
};

class ProgressBarPart {
  public:
    virtual ~ProgressBarPart() = default;
    int value() const { return value_; }
    // From 0 to 100, or -1 for activity.
    void SetValue(int value) {
        value_ = value;
        ShowValue();
    }

  protected:
    virtual void ShowValue() = 0;
    int value_ = 0;
};

// Scroll views: one child, scrolled up and down.
class ScrollPart {
  public:
    virtual ~ScrollPart() = default;
    // The child was replaced (the node's children(), empty for none).
    virtual void ChildChanged() = 0;
};

struct FileFilter {
    std::string name;
    std::vector<std::string> patterns;
};

struct FileRequest {
    bool folders = false;
    std::string folder;  // empty: the system's choice
    std::string name;    // empty: none
    std::vector<FileFilter> filters;
};

// A menu item was chosen in window (null outside one): its check mark changes, then the item
// acts (the Quit item asks whether to quit, the others call their handler, which may destroy the
// window). A backend that runs the handlers from its loop calls the two halves apart.
void MenuChosen(MenuItem& item, Node* window);
void ToggleMenuCheck(MenuItem& item);
void RunMenuItem(MenuItem& item, Node* window);

// A timer of the backend's ticked: the handler of timer id runs. False when the timer is to end
// (its handler said so, or it was stopped meanwhile); the backend then stops it itself.
bool TimerTick(int id);

namespace backend {

// Starts the platform's toolkit; false with the reason in error.
bool Start(std::string* error);
// Handles one event, waiting for one when wait is set; false once the system ended the loop.
bool Step(bool wait);
// An event waits to be handled.
bool Pending();
// Quitting started: a step waiting for an event returns.
void WakeUp();

// Starts a timer that calls TimerTick(id) from the loop every ms (at least 1) until TimerTick
// says no more or StopTimer stops it. Returns the platform's handle of it, 0 when it failed.
uintptr_t StartTimer(int id, int ms);
// The timer of that handle ticks no more; a handle of a timer that has ended is ignored.
void StopTimer(uintptr_t handle);

Node* NewWindow(const std::string& title, int width, int height, bool menubar);
Node* NewBox(bool vertical);
Node* NewGrid();
Node* NewScrollView();
Node* NewLabel(const std::string& text);
Node* NewEntry();
Node* NewButton(const std::string& text);
Node* NewCheckbox(const std::string& text);
Node* NewCombobox();
Node* NewRadioButtons();
Node* NewSpinbox(double min, double max, int precision, double step, bool wrap);
Node* NewTextView();
Node* NewProgressBar();

// The item's check mark changed: every menu bar shows it.
void ShowMenuCheck(const MenuItem& item);

void ShowMessage(Node* owner, const std::string& title, const std::string& text, bool error);
// True when the user answered Yes.
bool AskQuestion(Node* owner, const std::string& title, const std::string& question);
// The chosen path, or empty when the user cancelled or the dialog could not be shown.
std::string OpenDialog(Node* owner, const FileRequest& request);

}  // namespace backend

}  // namespace kit
