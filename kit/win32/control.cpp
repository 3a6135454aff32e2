#include "kit/win32/control.h"

#include "kit/core/guard.h"
#include "kit/win32/text.h"
#include "kit/win32/window.h"

namespace kit {

namespace {

const wchar_t kOwnerProp[] = L"Nuvex.Control";

}  // namespace

Control::~Control() {
    // The derived parts are gone: nothing may route a message here any more.
    for (HWND h : owned_) RemovePropW(h, kOwnerProp);
    if (tooltip_hwnd_) DestroyWindow(tooltip_hwnd_);
    if (hwnd_) DestroyWindow(hwnd_);
}

HWND Control::Release() {
    for (HWND h : owned_) RemovePropW(h, kOwnerProp);
    owned_.clear();
    HWND h = hwnd_;
    hwnd_ = nullptr;
    return h;
}

void Control::Place(int x, int y, int w, int h) {
    // Every layout places the whole tree, and under Wine each move costs a round trip and a new
    // look at what the siblings cover even when nothing changes: a window already there stays.
    // The rectangle is read back rather than remembered: some controls size themselves (a combo
    // box on a new font), and the system keeps a window's rectangle on the caller's side.
    RECT want = {x, y, x + w, y + h}, now;
    if (hwnd_ && GetWindowRect(hwnd_, &now)) {
        MapWindowPoints(nullptr, GetParent(hwnd_), reinterpret_cast<POINT*>(&now), 2);
        if (EqualRect(&want, &now)) return;
    }
    SetWindowPos(hwnd_, nullptr, x, y, w, h, SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOOWNERZORDER);
}

void Control::ApplyFont(const Metrics& m) {
    SendMessageW(hwnd_, WM_SETFONT, reinterpret_cast<WPARAM>(m.font()), TRUE);
}

void Control::OnCommand(HWND, WORD) {}

bool Control::OnNotify(NMHDR*, LRESULT*) { return false; }

bool Control::OnColorStatic(HWND, HDC, LRESULT*) { return false; }

void Control::SetShown(bool shown) {
    if (shown_ == shown) return;
    shown_ = shown;
    // A window not made yet is made in the state the flag says.
    if (hwnd_) ShowWindow(hwnd_, shown ? SW_SHOWNA : SW_HIDE);
    Relayout(this);
}

void Control::SetEnabled(bool enabled) {
    enabled_ = enabled;
    ApplyEnabled(ChainEnabled(parent_));
}

void Control::ApplyEnabled(bool ancestors_enabled) {
    bool on = ancestors_enabled && enabled_;
    for (HWND h : owned_) EnableWindow(h, on ? TRUE : FALSE);
    std::vector<Control*> children;
    Children(children);
    for (Control* child : children) child->ApplyEnabled(on);
}

void Control::AttachTo(Control* parent, HWND container, HWND after) {
    if (later_) {
        // Made in place, in the window's font: a new child window goes last in the z order,
        // where `after` is last.
        parent_ = parent;
        // Into a shown window, drawing is held while the children are made (each would have the
        // system work out what it covers among its siblings), then all is drawn once.
        bool hold = shown_ && IsWindowVisible(container);
        MakeLater(container, shown_);
        if (hold) SendMessageW(hwnd_, WM_SETREDRAW, FALSE, 0);
        ApplyEnabled(ChainEnabled(parent));
        Made();
        if (hold) {
            SendMessageW(hwnd_, WM_SETREDRAW, TRUE, 0);
            RedrawWindow(hwnd_, nullptr, nullptr,
                         RDW_ERASE | RDW_FRAME | RDW_INVALIDATE | RDW_ALLCHILDREN);
        }
        return;
    }
    parent_ = parent;
    SetParent(hwnd_, container);
    // One move both stacks the window and shows it (SetParent put it on top).
    UINT flags = SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_NOOWNERZORDER;
    if (!after) flags |= SWP_NOZORDER;
    if (shown_) flags |= SWP_SHOWWINDOW;
    SetWindowPos(hwnd_, after, 0, 0, 0, 0, flags);
    ApplyEnabled(ChainEnabled(parent));
    if (Window* w = WindowOf(this)) {
        ApplyFontTree(this, MetricsOf(w));
    }
}

void Control::DetachFromParent() {
    if (!parent_) return;
    Control* old = parent_;
    old->Detach(this);
    parent_ = nullptr;
    if (hwnd_) SetParent(hwnd_, ParkingWindow());
    ApplyEnabled(true);
    Relayout(old);
}

HWND Control::CreateNative(const wchar_t* cls, const wchar_t* text, DWORD style, DWORD ex_style) {
    HWND h = CreateWindowExW(
        ex_style, cls, text, WS_CHILD | WS_CLIPSIBLINGS | style, 0, 0, 10, 10, ParkingWindow(),
        reinterpret_cast<HMENU>(static_cast<INT_PTR>(NextControlId())), Instance(), nullptr);
    Adopt(h);
    return h;
}

void Control::CreateNativeLater(const wchar_t* cls, const std::wstring& text, DWORD style,
                                DWORD ex_style) {
    later_.reset(new Later{cls, text, style, ex_style});
}

void Control::MakeLater(HWND parent, bool visible) {
    std::unique_ptr<Later> later = std::move(later_);
    HWND h = CreateWindowExW(later->ex_style, later->cls, later->text.c_str(),
                             WS_CHILD | WS_CLIPSIBLINGS | (visible ? WS_VISIBLE : 0) | later->style,
                             0, 0, 10, 10, parent,
                             reinterpret_cast<HMENU>(static_cast<INT_PTR>(NextControlId())),
                             Instance(), nullptr);
    Adopt(h);
}

HWND Control::hwnd() const {
    if (later_) {
        Control* self = const_cast<Control*>(this);
        self->MakeLater(ParkingWindow(), false);
        self->Made();
    }
    return hwnd_;
}

void Control::Adopt(HWND hwnd) {
    hwnd_ = hwnd;
    Own(hwnd);
    SendMessageW(hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(MetricsOf(this).font()), FALSE);
}

void Control::Own(HWND hwnd) {
    SetPropW(hwnd, kOwnerProp, reinterpret_cast<HANDLE>(this));
    owned_.push_back(hwnd);
}

Control* ControlOf(HWND hwnd) {
    return hwnd ? reinterpret_cast<Control*>(GetPropW(hwnd, kOwnerProp)) : nullptr;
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

using kit::Control;
using kit::From;

extern "C" {

UI_API void uiControlDestroy(uiControl* c) noexcept {
    kit::Guard([&] {
        Control* control = From<Control>(c);
        if (!control) return;
        control->DetachFromParent();
        delete control;
    });
}

UI_API uintptr_t uiControlHandle(uiControl* c) noexcept {
    return kit::Guard<uintptr_t>(0, [&]() -> uintptr_t {
        Control* control = From<Control>(c);
        return control ? reinterpret_cast<uintptr_t>(control->hwnd()) : 0;
    });
}

UI_API uiControl* uiControlParent(uiControl* c) noexcept {
    return kit::Guard<uiControl*>(nullptr, [&]() -> uiControl* {
        Control* control = From<Control>(c);
        return control ? kit::Out<uiControl>(control->parent()) : nullptr;
    });
}

UI_API int uiControlToplevel(uiControl* c) noexcept {
    return kit::Guard<int>(0, [&]() -> int {
        Control* control = From<Control>(c);
        return control && control->IsWindow() ? 1 : 0;
    });
}

UI_API int uiControlVisible(uiControl* c) noexcept {
    return kit::Guard<int>(0, [&]() -> int {
        Control* control = From<Control>(c);
        return control && control->shown() ? 1 : 0;
    });
}

UI_API void uiControlShow(uiControl* c) noexcept {
    kit::Guard([&] {
        if (Control* control = From<Control>(c)) control->SetShown(true);
    });
}

UI_API void uiControlHide(uiControl* c) noexcept {
    kit::Guard([&] {
        if (Control* control = From<Control>(c)) control->SetShown(false);
    });
}

UI_API void uiControlSetTooltip(uiControl* c, const char* tooltip) noexcept {
    kit::Guard([&] {
        if (Control* control = From<Control>(c)) control->SetTooltip(kit::Widen(tooltip));
    });
}

UI_API void uiControlEnable(uiControl* c) noexcept {
    kit::Guard([&] {
        if (Control* control = From<Control>(c)) control->SetEnabled(true);
    });
}

UI_API void uiControlDisable(uiControl* c) noexcept {
    kit::Guard([&] {
        if (Control* control = From<Control>(c)) control->SetEnabled(false);
    });
}

UI_API int uiControlEnabled(uiControl* c) noexcept {
    return kit::Guard<int>(0, [&]() -> int {
        Control* control = From<Control>(c);
        return control && control->enabled() ? 1 : 0;
    });
}

UI_API void uiControlRedraw(uiControl* c) noexcept {
    kit::Guard([&] {
        Control* control = From<Control>(c);
        if (!control || !control->hwnd()) return;
        RedrawWindow(control->hwnd(), nullptr, nullptr,
                     RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_FRAME | RDW_UPDATENOW);
    });
}

}  // extern "C"
