// The base of every control of the Win32 backend and the plumbing they share.
//
// A handle of the C interface is the Node of one of the classes here (see From() in
// kit/core/node.h); the calls reach them through kit/front/.
#pragma once

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "kit/core/node.h"
#include "kit/ui.h"
#include "kit/win32/metrics.h"

namespace kit {

class Window;

// Where a native window made before its first layout starts.
constexpr RECT kUnplaced = {0, 0, 10, 10};

class Control : public Node {
  public:
    ~Control() override;

    // The control's first native window, made now if it was put off (in its window, or on the
    // parking window while it is in none). Boxes and grids have none: they only place their
    // children, whose native windows are children of the top-level window itself.
    HWND hwnd() const;
    // The native windows the control has made, in tab order.
    const std::vector<HWND>& natives() const { return owned_; }
    // The native window its native windows are children of now, or null before they exist.
    HWND host() const { return in_; }
    Control* parent() const { return static_cast<Control*>(Node::parent()); }
    uintptr_t NativeHandle() override { return reinterpret_cast<uintptr_t>(hwnd()); }
    void Redraw() override;
    // Only a control that Tab stops at takes the focus; its first native window gets it.
    void TakeFocus() override;
    // True when the control and every container above it are shown.
    bool Visible() const;
    // Its native windows are enabled only while the control and every container above it are.
    // Where the last layout put the control, in its window's client coordinates.
    const RECT& placed() const { return placed_; }

    // The size the control needs at the given measures, before any stretching.
    virtual Size Natural(const Metrics& m) = 0;
    // Puts the control into the rectangle, in the client coordinates of its window. A control
    // whose native window was put off is made here, where it belongs.
    virtual void Place(int x, int y, int w, int h);
    virtual void ApplyFont(const Metrics& m);

    // Messages that Windows sends to the parent of a native control, routed to its owner.
    virtual void OnCommand(HWND from, WORD code);
    virtual bool OnNotify(NMHDR* header, LRESULT* result);
    virtual bool OnColorStatic(HWND from, HDC dc, LRESULT* result);
    // Finishes a pending edit before the default button acts on the control's value.
    virtual void Commit() {}
    // Messages to a native window given to Intercept, before its class sees them; true when
    // handled, with *result the answer.
    virtual bool Filter(HWND h, UINT msg, WPARAM wp, LPARAM lp, LRESULT* result);

    // A container with a native window of its own for its children's (a scroll view): that
    // window, and where its client area starts in the top-level window's client coordinates.
    virtual HWND ChildHost() const { return nullptr; }
    virtual POINT ChildOrigin() const { return POINT{0, 0}; }
    // A scroll view: scrolls as little as shows `native`, a window of `owner` inside it, whole.
    virtual void Reveal(const Control* owner, HWND native) {
        (void)owner;
        (void)native;
    }

    // Containers: their children in order.
    void Children(std::vector<Control*>& out) const;

    void RefreshTooltip();
    // The description assistive technology reads after the control's name, on every native
    // window of the control once it exists.
    void RefreshAccessibleDescription();

    // Gives the native windows of the control and its children the state that follows from
    // their own flags below ancestors whose combined state is `ancestors_enabled`.
    void ApplyEnabled(bool ancestors_enabled);
    // Shows or hides the native windows of the control and its children as their flags and
    // their ancestors' say.
    void ApplyShown();

  protected:
    explicit Control(bool shown = true) : Node(shown) {}
    void ShownChanged() override;
    void EnabledChanged(bool was_enabled) override;
    void TooltipChanged() override { RefreshTooltip(); }
    void DescriptionChanged() override;
    // In a container: the native windows follow into the container's window at the next layout.
    void Attached() override;
    void Detached(Node* old_parent) override;
    // Creates a native window of the control now, after its others, at `at`: in the control's
    // window, or hidden on the parking window while it is in none.
    HWND CreateNative(const wchar_t* cls, const wchar_t* text, DWORD style, DWORD ex_style = 0,
                      const RECT& at = kUnplaced);
    // As CreateNative, but the window is made only when first needed: at its first layout in a
    // window, so it never has to move there, or never while it stays hidden. Only for classes
    // that keep no state in the native window before it exists.
    void CreateNativeLater(const wchar_t* cls, const std::wstring& text, DWORD style,
                           DWORD ex_style = 0);
    // Called once a window put off has been made, before it shows.
    virtual void Made() {}
    // The text the window is to be made with, while it is not made yet; null once it is.
    std::wstring* TextLater() const { return later_ ? &later_->text : nullptr; }
    // The window text: the one to be made with, or the native window's.
    std::wstring NativeText() const;
    // True once the native window exists.
    bool made() const { return hwnd_ != nullptr; }
    void Adopt(HWND hwnd, HWND parent);
    // Marks a window the control owns as belonging to it (for message routing).
    void Own(HWND hwnd);
    // Has the messages to one of the control's native windows pass Filter first. Not the common
    // controls' subclassing: it looks its data up in a window property for every message, and
    // under Wine each lookup is a round trip to the server.
    void Intercept(HWND hwnd);
    // Stops routing messages to this object and hands the native window to the caller, for
    // classes whose window must go before their own members do.
    HWND Release();
    void SetPlaced(const RECT& r) { placed_ = r; }
    // Puts the native windows at the rectangles (one each, in order), moving them into the
    // control's window first when they are elsewhere. What Place does for every control.
    void PutNatives(const std::vector<RECT>& rects);
    // The native window a new one of this control's goes behind in host, or null when it goes
    // last (where a new child window goes by itself): behind the control's own last one, or
    // behind the last one before the control.
    HWND NewNativeAfter(HWND host) const;

  private:
    struct Later {
        const wchar_t* cls;
        std::wstring text;
        DWORD style;
        DWORD ex_style;
    };
    void MakeLater(const RECT& at);
    // Where a native window that is new in host goes in the z order (the tab order): behind the
    // last native window before this control, or first.
    HWND StackAfter(HWND host) const;

    // Sends the native windows of the control and its children back to the parking window.
    void Park();
    void MoveIfChanged(HWND h, const RECT& want);

    HWND hwnd_ = nullptr;
    HWND in_ = nullptr;
    std::unique_ptr<Later> later_;
    RECT placed_ = {0, 0, 0, 0};
    HWND tooltip_hwnd_ = nullptr;
    std::vector<HWND> owned_;
};

// While one lives, moves of native windows do not redraw: a layout of a shown window draws it
// once when it is done.
class HoldRedraw {
  public:
    HoldRedraw();
    ~HoldRedraw();
    HoldRedraw(const HoldRedraw&) = delete;
    HoldRedraw& operator=(const HoldRedraw&) = delete;
    static bool held();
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
// Native parent of controls not yet in a window; hidden, made when first needed (null when it
// cannot be made).
HWND ParkingWindow();
// Whether hwnd is the parking window, without making it.
bool IsParkingWindow(HWND hwnd);
// The native window that the control's native windows belong in: the nearest scroll view's
// around it, its window's, or the parking window while it is in none.
HWND HostFor(const Control* c);
// Scrolls the scroll views around a native window that has just taken the keyboard focus, so
// that the user sees what they type into.
void ScrollIntoView(HWND focus);
// A rectangle in the top-level window's client coordinates, in host's client coordinates.
RECT InHost(const RECT& r, HWND host);
HINSTANCE Instance();
// A fresh id for a native child window, apart from the menu items' range.
int NextControlId();
// Handles the messages that native controls send to their parent. True when handled.
bool RouteChildMessage(UINT msg, WPARAM wp, LPARAM lp, LRESULT* result);
// The window class of the parking window: it routes what its native windows send.
extern const wchar_t kContainerClass[];
// Escapes '&' so button and check-box captions show it instead of underlining.
std::wstring NoMnemonic(const std::wstring& text);
std::wstring StripMnemonic(const std::wstring& text);

}  // namespace kit
