#include "kit/win32/control.h"

#include <algorithm>
#include <iterator>
#include <unordered_map>

#include "kit/win32/window.h"

namespace kit {

namespace {

// Which control owns each native window. Kept here rather than in a window property: under Wine
// every property read is a round trip to the server, and messages ask for the owner all the time.
std::unordered_map<HWND, Control*>& Owners() {
    static std::unordered_map<HWND, Control*> owners;
    return owners;
}

int g_hold_redraw = 0;

// The window procedures that intercepted windows had, until they are gone.
std::unordered_map<HWND, WNDPROC>& OriginalProcs() {
    static std::unordered_map<HWND, WNDPROC> procs;
    return procs;
}

LRESULT CALLBACK InterceptProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    auto found = OriginalProcs().find(hwnd);
    if (found == OriginalProcs().end()) return DefWindowProcW(hwnd, msg, wp, lp);
    WNDPROC original = found->second;
    LRESULT result = 0;
    Control* owner = ControlOf(hwnd);
    if (owner && owner->Filter(hwnd, msg, wp, lp, &result)) return result;
    result = CallWindowProcW(original, hwnd, msg, wp, lp);
    if (msg == WM_NCDESTROY) OriginalProcs().erase(hwnd);
    return result;
}

// The last native window in c's subtree that is a child of host, or null.
HWND LastIn(const Control* c, HWND host) {
    std::vector<Control*> children;
    c->Children(children);
    for (auto it = children.rbegin(); it != children.rend(); ++it)
        if (HWND h = LastIn(*it, host)) return h;
    return c->host() == host && !c->natives().empty() ? c->natives().back() : nullptr;
}

bool AnyIn(const Control* c, HWND host) {
    std::vector<Control*> children;
    c->Children(children);
    for (Control* child : children)
        if (AnyIn(child, host)) return true;
    return c->host() == host && !c->natives().empty();
}

// Walks the controls before (or after) c in tab order within its window, nearest first, until
// `look` answers true.
template <class Look>
void ForEachNeighbour(const Control* c, bool before, Look look) {
    for (const Control* node = c; node->parent() && !node->parent()->IsWindow();
         node = node->parent()) {
        std::vector<Control*> siblings;
        node->parent()->Children(siblings);
        auto at = std::find(siblings.begin(), siblings.end(), node);
        if (at == siblings.end()) return;
        if (before) {
            for (auto it = std::make_reverse_iterator(at); it != siblings.rend(); ++it)
                if (look(*it)) return;
        } else {
            for (auto it = at + 1; it != siblings.end(); ++it)
                if (look(*it)) return;
        }
    }
}

// True when no native window in host comes after c in tab order: a window made now, which
// goes last, is then already where it belongs.
bool LastInTabOrder(const Control* c, HWND host) {
    bool found = false;
    ForEachNeighbour(c, false, [&](const Control* next) { return found = AnyIn(next, host); });
    return !found;
}

const UINT kMoveFlags = SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOOWNERZORDER;

}  // namespace

HoldRedraw::HoldRedraw() { ++g_hold_redraw; }
HoldRedraw::~HoldRedraw() { --g_hold_redraw; }
bool HoldRedraw::held() { return g_hold_redraw > 0; }

Control::~Control() {
    // The derived parts are gone: nothing may route a message here any more.
    for (HWND h : owned_) Owners().erase(h);
    if (tooltip_hwnd_) DestroyWindow(tooltip_hwnd_);
    for (auto it = owned_.rbegin(); it != owned_.rend(); ++it) DestroyWindow(*it);
}

HWND Control::Release() {
    for (HWND h : owned_) Owners().erase(h);
    owned_.clear();
    HWND h = hwnd_;
    hwnd_ = nullptr;
    return h;
}

bool Control::Visible() const {
    for (const Control* c = this; c && !c->IsWindow(); c = c->parent())
        if (!c->shown()) return false;
    return true;
}

HWND Control::StackAfter(HWND host) const {
    HWND after = nullptr;
    ForEachNeighbour(this, true,
                     [&](const Control* previous) { return (after = LastIn(previous, host)); });
    return after ? after : HWND_TOP;
}

HWND Control::NewNativeAfter(HWND host) const {
    if (LastInTabOrder(this, host)) return nullptr;
    return in_ == host && !owned_.empty() ? owned_.back() : StackAfter(host);
}

void Control::Place(int x, int y, int w, int h) { PutNatives({RECT{x, y, x + w, y + h}}); }

void Control::PutNatives(const std::vector<RECT>& rects) {
    if (rects.empty()) return;
    placed_ = rects.front();
    for (const RECT& r : rects) UnionRect(&placed_, &placed_, &r);
    HWND host = HostFor(this);
    if (later_) {
        MakeLater(rects.front());
        return;
    }
    if (in_ == host) {
        for (size_t i = 0; i < owned_.size() && i < rects.size(); ++i)
            MoveIfChanged(owned_[i], InHost(rects[i], host));
        return;
    }
    // Into the window from the parking window: SetParent puts a window on top, so one move
    // gives each its place, its stacking and its visibility.
    HWND after = NewNativeAfter(host);
    if (!after) after = HWND_BOTTOM;
    UINT flags = SWP_NOACTIVATE | SWP_NOOWNERZORDER | (Visible() ? SWP_SHOWWINDOW : 0);
    for (size_t i = 0; i < owned_.size() && i < rects.size(); ++i) {
        const RECT r = InHost(rects[i], host);
        SetParent(owned_[i], host);
        SetWindowPos(owned_[i], after, r.left, r.top, r.right - r.left, r.bottom - r.top, flags);
        after = owned_[i];
    }
    in_ = host;
    ApplyEnabled(ChainEnabled(parent()));
    // Made while in no window, in the system's font size.
    const Metrics& m = MetricsOf(this);
    if (m.dpi() != SystemDpi()) ApplyFont(m);
}

void Control::MoveIfChanged(HWND h, const RECT& want) {
    // Every layout places the whole tree, and under Wine each move costs a round trip and a new
    // look at what the siblings cover even when nothing changes: a window already there stays.
    // The rectangle is read back rather than remembered: some controls size themselves (a combo
    // box on a new font), and the system keeps a window's rectangle on the caller's side.
    RECT now;
    if (GetWindowRect(h, &now)) {
        MapWindowPoints(nullptr, GetParent(h), reinterpret_cast<POINT*>(&now), 2);
        if (EqualRect(&want, &now)) return;
    }
    SetWindowPos(h, nullptr, want.left, want.top, want.right - want.left, want.bottom - want.top,
                 kMoveFlags | (HoldRedraw::held() ? SWP_NOREDRAW : 0));
}

void Control::ApplyFont(const Metrics& m) {
    for (HWND h : owned_) SendMessageW(h, WM_SETFONT, reinterpret_cast<WPARAM>(m.font()), TRUE);
}

void Control::OnCommand(HWND, WORD) {}

bool Control::Filter(HWND, UINT, WPARAM, LPARAM, LRESULT*) { return false; }

void Control::Intercept(HWND hwnd) {
    if (OriginalProcs().count(hwnd)) return;
    OriginalProcs()[hwnd] = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&InterceptProc)));
}

bool Control::OnNotify(NMHDR*, LRESULT*) { return false; }

bool Control::OnColorStatic(HWND, HDC, LRESULT*) { return false; }

void Control::Children(std::vector<Control*>& out) const {
    for (Node* child : children()) out.push_back(static_cast<Control*>(child));
}

void Control::ShownChanged() {
    // A window not made yet is made at the layout that follows, when it is shown.
    ApplyShown();
    Relayout(this);
}

void Control::ApplyShown() {
    if (in_ && !IsParkingWindow(in_)) {
        bool visible = Visible();
        for (HWND h : owned_)
            if ((IsWindowVisible(h) != FALSE) != visible)
                ShowWindow(h, visible ? SW_SHOWNA : SW_HIDE);
    }
    std::vector<Control*> children;
    Children(children);
    for (Control* child : children) child->ApplyShown();
}

void Control::EnabledChanged(bool) { ApplyEnabled(ChainEnabled(parent())); }

void Control::ApplyEnabled(bool ancestors_enabled) {
    bool on = ancestors_enabled && enabled();
    for (HWND h : owned_)
        if ((IsWindowEnabled(h) != FALSE) != on) EnableWindow(h, on ? TRUE : FALSE);
    std::vector<Control*> children;
    Children(children);
    for (Control* child : children) child->ApplyEnabled(on);
}

void Control::Attached() { ApplyEnabled(ChainEnabled(parent())); }

void Control::Park() {
    std::vector<Control*> children;
    Children(children);
    for (Control* child : children) child->Park();
    if (!in_ || IsParkingWindow(in_)) return;
    HWND parking = ParkingWindow();
    if (!parking) return;  // they stay where they are rather than become top-level windows
    for (HWND h : owned_) SetParent(h, parking);
    in_ = parking;
}

void Control::Detached(Node* old_parent) {
    Park();
    ApplyEnabled(true);
    Relayout(static_cast<Control*>(old_parent));
}

HWND Control::CreateNative(const wchar_t* cls, const wchar_t* text, DWORD style, DWORD ex_style,
                           const RECT& place) {
    HWND parent = in_ ? in_ : HostFor(this);
    bool in_window = !IsParkingWindow(parent);
    // A new window goes last in the z order (the tab order); one that belongs before windows
    // that already exist moves behind the one before it.
    HWND after = in_window ? NewNativeAfter(parent) : nullptr;
    const RECT at = InHost(place, parent);
    HWND h = CreateWindowExW(
        ex_style, cls, text,
        WS_CHILD | WS_CLIPSIBLINGS | (in_window && Visible() ? WS_VISIBLE : 0) | style, at.left,
        at.top, at.right - at.left, at.bottom - at.top, parent,
        reinterpret_cast<HMENU>(static_cast<INT_PTR>(NextControlId())), Instance(), nullptr);
    if (!h) return nullptr;
    if (after)
        SetWindowPos(h, after, 0, 0, 0, 0,
                     SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_NOOWNERZORDER);
    Adopt(h, parent);
    if (!ChainEnabled(this)) EnableWindow(h, FALSE);
    if (!description().empty()) RefreshAccessibleDescription();
    return h;
}

void Control::CreateNativeLater(const wchar_t* cls, const std::wstring& text, DWORD style,
                                DWORD ex_style) {
    later_.reset(new Later{cls, text, style, ex_style});
}

void Control::MakeLater(const RECT& at) {
    std::unique_ptr<Later> later = std::move(later_);
    if (!CreateNative(later->cls, later->text.c_str(), later->style, later->ex_style, at)) return;
    Made();
    if (!tooltip().empty()) RefreshTooltip();
}

HWND Control::hwnd() const {
    if (later_) const_cast<Control*>(this)->MakeLater(kUnplaced);
    return hwnd_;
}

std::wstring Control::NativeText() const {
    if (later_) return later_->text;
    std::wstring text(GetWindowTextLengthW(hwnd_) + 1, L'\0');
    text.resize(GetWindowTextW(hwnd_, text.data(), static_cast<int>(text.size())));
    return text;
}

void Control::Adopt(HWND hwnd, HWND parent) {
    if (!hwnd_) hwnd_ = hwnd;
    in_ = parent;
    Own(hwnd);
    SendMessageW(hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(MetricsOf(this).font()), FALSE);
}

void Control::Own(HWND hwnd) {
    Owners()[hwnd] = this;
    owned_.push_back(hwnd);
}

HWND HostFor(const Control* c) {
    for (Control* up = c->parent(); up; up = up->parent()) {
        if (up->IsWindow()) return static_cast<Window*>(up)->hwnd();
        if (HWND host = up->ChildHost()) return host;
    }
    return ParkingWindow();
}

RECT InHost(const RECT& r, HWND host) {
    const Control* owner = ControlOf(host);
    POINT origin = owner ? owner->ChildOrigin() : POINT{0, 0};
    return RECT{r.left - origin.x, r.top - origin.y, r.right - origin.x, r.bottom - origin.y};
}

Control* ControlOf(HWND hwnd) {
    auto found = Owners().find(hwnd);
    return found == Owners().end() ? nullptr : found->second;
}

Window* WindowOf(Control* c) {
    while (c && !c->IsWindow()) c = c->parent();
    return static_cast<Window*>(c);
}

const Metrics& MetricsOf(Control* c) {
    Window* w = WindowOf(c);
    return MetricsFor(w ? w->dpi() : SystemDpi());
}

void ApplyFontTree(Control* c, const Metrics& m) {
    c->ApplyFont(m);
    std::vector<Control*> children;
    c->Children(children);
    for (Control* child : children) ApplyFontTree(child, m);
}

void Control::TakeFocus() {
    Window* window = WindowOf(this);
    if (!window || !Visible() || !ChainEnabled(this)) return;
    HWND native = hwnd();
    if (!native || !(GetWindowLongW(native, GWL_STYLE) & WS_TABSTOP)) return;
    window->FocusOn(native);
}

void Control::Redraw() {
    if (!hwnd()) return;
    RedrawWindow(hwnd(), nullptr, nullptr,
                 RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_FRAME | RDW_UPDATENOW);
}

bool ChainEnabled(Control* c) {
    for (; c; c = c->parent())
        if (!c->enabled()) return false;
    return true;
}

void Relayout(Control* c) {
    if (Window* w = WindowOf(c)) w->Layout();
}

int NextControlId() {
    // Menu items use ids below 10000; native children take the rest of the 16-bit range.
    static int next = 10000;
    int id = next;
    next = next >= 0xFFF0 ? 10000 : next + 1;
    return id;
}

bool RouteChildMessage(UINT msg, WPARAM wp, LPARAM lp, LRESULT* result) {
    switch (msg) {
        case WM_COMMAND:
            if (Control* c = ControlOf(reinterpret_cast<HWND>(lp))) {
                c->OnCommand(reinterpret_cast<HWND>(lp), HIWORD(wp));
                *result = 0;
                return true;
            }
            return false;
        case WM_NOTIFY: {
            NMHDR* header = reinterpret_cast<NMHDR*>(lp);
            Control* c = ControlOf(header->hwndFrom);
            return c && c->OnNotify(header, result);
        }
        case WM_CTLCOLORSTATIC:
        case WM_CTLCOLORBTN: {
            Control* c = ControlOf(reinterpret_cast<HWND>(lp));
            return c &&
                   c->OnColorStatic(reinterpret_cast<HWND>(lp), reinterpret_cast<HDC>(wp), result);
        }
        default:
            return false;
    }
}

std::wstring NoMnemonic(const std::wstring& text) {
    std::wstring out;
    for (wchar_t ch : text) {
        if (ch == L'&') out += L'&';
        out += ch;
    }
    return out;
}

std::wstring StripMnemonic(const std::wstring& text) {
    std::wstring out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == L'&' && i + 1 < text.size()) ++i;
        out += text[i];
    }
    return out;
}

}  // namespace kit
