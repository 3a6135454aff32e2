// The base of every control of the Win32 backend and the plumbing they share.
//
// The C interface's handle types are never defined: a uiControl* (or uiBox*, ...) is a pointer to
// one of the classes here, converted with From<T>() and Out().
#pragma once

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "kit/ui.h"
#include "kit/win32/metrics.h"

namespace kit {

class Window;

class Control {
  public:
    virtual ~Control();

    // The native window, made now on the parking window if it was put off.
    HWND hwnd() const;
    Control* parent() const { return parent_; }
    bool shown() const { return shown_; }
    // The control's own enabled state; its native windows are enabled only while it and every
    // container above it are.
    bool enabled() const { return enabled_; }

    // The size the control needs at the given measures, before any stretching.
    virtual Size Natural(const Metrics& m) = 0;
    // Puts the control into the rectangle, in the coordinates of its parent's window.
    virtual void Place(int x, int y, int w, int h);
    virtual void ApplyFont(const Metrics& m);
    virtual bool IsWindow() const { return false; }

    // Messages that Windows sends to the parent of a native control, routed to its owner.
    virtual void OnCommand(HWND from, WORD code);
    virtual bool OnNotify(NMHDR* header, LRESULT* result);
    virtual bool OnColorStatic(HWND from, HDC dc, LRESULT* result);
    // Finishes a pending edit before the default button acts on the control's value.
    virtual void Commit() {}

    // Containers: their children in order, and taking one out without destroying it.
    virtual void Children(std::vector<Control*>& out) const { (void)out; }
    virtual void Detach(Control* child) { (void)child; }

    // The native windows that show the tooltip; a radio group has one per button.
    virtual std::vector<HWND> TooltipTargets() const { return {hwnd()}; }
    void SetTooltip(const std::wstring& text);
    void RefreshTooltip();

    virtual void SetShown(bool shown);
    virtual void SetEnabled(bool enabled);
    // Gives the native windows of the control and its children the state that follows from
    // their own flags below ancestors whose combined state is `ancestors_enabled`.
    void ApplyEnabled(bool ancestors_enabled);
    // Called by a container when it takes the control in or lets it go. The native window goes
    // behind `after` in the z order (the tab order), or on top when that is null.
    void AttachTo(Control* parent, HWND container, HWND after = nullptr);
    // For a container whose window is not made yet: the child is its, the native part follows
    // when the container's window is made.
    void AttachLater(Control* parent) { parent_ = parent; }
    void DetachFromParent();

  protected:
    Control() = default;
    // Creates the native control on the parking window; the class's own state comes first. It
    // stays hidden until a container takes it in: moving a visible window to another parent
    // hides and shows it again, which costs as much as making it.
    HWND CreateNative(const wchar_t* cls, const wchar_t* text, DWORD style, DWORD ex_style = 0);
    // As CreateNative, but the window is made only when first needed: in the container that takes
    // the control in, when nothing asked for it before, so it never has to move there. Only for
    // classes that keep no state in the native window before it exists.
    void CreateNativeLater(const wchar_t* cls, const std::wstring& text, DWORD style,
                           DWORD ex_style = 0);
    // Called once a window put off has been made, before it shows.
    virtual void Made() {}
    // The text the window is to be made with, while it is not made yet; null once it is.
    std::wstring* TextLater() const { return later_ ? &later_->text : nullptr; }
    // True once the native window exists.
    bool made() const { return hwnd_ != nullptr; }
    void Adopt(HWND hwnd);
    // Marks a window the control owns as belonging to it (for message routing).
    void Own(HWND hwnd);
    // Stops routing messages to this object and hands the native window to the caller, for
    // classes whose window must go before their own members do.
    HWND Release();
    void SetShownFlag(bool shown) { shown_ = shown; }

  private:
    struct Later {
        const wchar_t* cls;
        std::wstring text;
        DWORD style;
        DWORD ex_style;
    };
    void MakeLater(HWND parent, bool visible);

    HWND hwnd_ = nullptr;
    std::unique_ptr<Later> later_;
    Control* parent_ = nullptr;
    bool shown_ = true;
    bool enabled_ = true;
    std::wstring tooltip_;
    HWND tooltip_hwnd_ = nullptr;
    std::vector<HWND> owned_;
};

// The control that owns a native window, or null.
Control* ControlOf(HWND hwnd);
// The window that shows the control, or null when it is not in one.
Window* WindowOf(Control* c);
// Measures to use for a control: its window's, or the system's while it is in none.
const Metrics& MetricsOf(Control* c);
// Gives the control and everything in it the window's font.
void ApplyFontTree(Control* c, const Metrics& m);
// True when the control and every container above it are enabled (true for null).
bool ChainEnabled(Control* c);
// Lays out the window that shows the control again, after its needs changed.
void Relayout(Control* c);
// Native parent of controls not yet in a window; hidden, created by uiInit.
HWND ParkingWindow();
HINSTANCE Instance();
// A fresh id for a native child window, apart from the menu items' range.
int NextControlId();
// Handles the messages that native controls send to their parent. True when handled.
bool RouteChildMessage(UINT msg, WPARAM wp, LPARAM lp, LRESULT* result);
// The window class of boxes, grids, radio groups and spinboxes: it routes, paints the dialog
// background and lets Tab walk into it.
extern const wchar_t kContainerClass[];
HWND CreateContainer();
// Escapes '&' so button and check-box captions show it instead of underlining.
std::wstring NoMnemonic(const std::wstring& text);
std::wstring StripMnemonic(const std::wstring& text);

template <class T>
T* From(void* handle) {
    return static_cast<T*>(reinterpret_cast<Control*>(handle));
}
template <class H>
H* Out(Control* c) {
    return reinterpret_cast<H*>(c);
}

}  // namespace kit
