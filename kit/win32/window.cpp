#include "kit/win32/window.h"

#include <algorithm>
#include <limits>
#include <optional>

#include "kit/win32/button.h"
#include "kit/win32/menu.h"
#include "kit/win32/text.h"

namespace kit {

namespace {

const DWORD kStyle = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;
const DWORD kExStyle = WS_EX_CONTROLPARENT;

}  // namespace

const wchar_t Window::kClass[] = L"NuvexWindow";

Window* WindowFromHwnd(HWND hwnd) {
    for (WindowPart* part : WindowPart::All())
        if (auto* w = static_cast<Window*>(part); w->hwnd() == hwnd) return w;
    return nullptr;
}

Node* backend::NewWindow(const std::string& title, int width, int height, bool menubar) {
    return new Window(title, width, height, menubar);
}

Window::Window(const std::string& title, int width, int height, bool menubar) : Control(false) {
    HMENU menu = menubar ? BuildMenuBar() : nullptr;
    has_menu_ = menu != nullptr;
    HWND h = CreateWindowExW(kExStyle, kClass, Widen(title.c_str()).c_str(), kStyle, CW_USEDEFAULT,
                             CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, nullptr, menu, Instance(),
                             this);
    dpi_ = DpiOf(h);
    Adopt(h, nullptr);
    SetContentSize(width, height);
}

Window::~Window() {
    HWND h = Release();
    SetWindowLongPtrW(h, GWLP_USERDATA, 0);
    DestroyChildren();
    DestroyWindow(h);
}

Control* Window::child() const {
    return children().empty() ? nullptr : static_cast<Control*>(children().front());
}

void Window::SetTitle(const std::string& title) {
    SetWindowTextW(hwnd(), Widen(title.c_str()).c_str());
}

void Window::ShownChanged() {
    if (shown()) {
        Layout();
        ShowWindow(hwnd(), SW_SHOW);
        UpdateWindow(hwnd());
    } else {
        ShowWindow(hwnd(), SW_HIDE);
    }
}

void Window::EnabledChanged(bool was_enabled) {
    // Disabling takes the focus from the control that had it; enabling gives it back, as a
    // dialog does after a modal box closes.
    HWND focus = GetFocus();
    if (!enabled() && focus && IsChild(hwnd(), focus)) last_focus_ = focus;
    Control::EnabledChanged(was_enabled);
    if (enabled() && GetActiveWindow() == hwnd()) OnActivate(true);
}

// Never taller than the work area of the screen the window is on (less its frame and menu bar):
// content that needs more gets that much, and its scroll views take the difference.
Size Window::Natural(const Metrics& m) {
    Size s;
    if (child() && child()->shown()) s = child()->Natural(m);
    int margin = Margin(m);
    return Size{s.w + 2 * margin, std::min(s.h + 2 * margin, MaxClientHeight())};
}

int Window::MaxClientHeight() const {
    MONITORINFO info = {};
    info.cbSize = sizeof info;
    if (!GetMonitorInfoW(MonitorFromWindow(hwnd(), MONITOR_DEFAULTTOPRIMARY), &info))
        return std::numeric_limits<int>::max();
    return std::max<int>(1, info.rcWork.bottom - info.rcWork.top - FrameExtra().h);
}

void Window::Layout() {
    // A minimised window has no client area to fit; it is laid out when it is restored.
    if (laying_out_) return;
    if (IsIconic(hwnd())) {
        placed_in_.reset();
        return;
    }
    laying_out_ = true;
    const Metrics& m = MetricsOf(this);
    Size need = Natural(m);
    RECT rc;
    GetClientRect(hwnd(), &rc);
    if (rc.right < need.w || rc.bottom < need.h) {
        SetClientSize(std::max<int>(rc.right, need.w), std::max<int>(rc.bottom, need.h));
        GetClientRect(hwnd(), &rc);
    }
    // A hidden window's content is placed when it shows: each native window is then made once,
    // where it belongs, and never moved there.
    placed_in_.reset();
    Control* content = child();
    if (content && content->shown() && shown()) {
        placed_in_ = Size{rc.right, rc.bottom};
        int margin = Margin(m);
        bool visible = IsWindowVisible(hwnd()) != FALSE;
        {
            // Each move of a child in a shown window has the system work out what it uncovers
            // among its siblings; with drawing held, the window is drawn once at the end.
            std::optional<HoldRedraw> hold;
            if (visible) hold.emplace();
            content->Place(margin, margin, std::max<int>(0, rc.right - 2 * margin),
                           std::max<int>(0, rc.bottom - 2 * margin));
        }
        if (visible)
            RedrawWindow(hwnd(), nullptr, nullptr,
                         RDW_ERASE | RDW_FRAME | RDW_INVALIDATE | RDW_ALLCHILDREN);
    }
    laying_out_ = false;
}

bool Window::PlacedIn(int width, int height) const {
    return placed_in_ && placed_in_->w == width && placed_in_->h == height;
}

Size Window::FrameExtra() const {
    RECT r = {0, 0, 0, 0};
    AdjustWindowRectExForDpi(&r, kStyle, has_menu_, kExStyle, dpi_);
    return Size{r.right - r.left, r.bottom - r.top};
}

void Window::SetClientSize(int width, int height) {
    Size extra = FrameExtra();
    UINT flags = SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOOWNERZORDER;
    OwnPlacement(flags, 0, 0, width + extra.w, height + extra.h);
    // A narrow window wraps its menu bar onto more lines, which the frame estimate misses.
    RECT rc, wr;
    GetClientRect(hwnd(), &rc);
    if (rc.bottom < height) {
        GetWindowRect(hwnd(), &wr);
        OwnPlacement(flags, 0, 0, wr.right - wr.left, wr.bottom - wr.top + height - rc.bottom);
    }
}

void Window::OwnPlacement(UINT flags, int x, int y, int width, int height) {
    ++own_placements_;
    SetWindowPos(hwnd(), nullptr, x, y, width, height, flags);
    --own_placements_;
}

// A minimised window is not placed; its restoring puts it back where it was.
void Window::NotePlacement() {
    RECT now;
    GetWindowRect(hwnd(), &now);
    bool changed = !EqualRect(&now, &known_rect_);
    known_rect_ = now;
    if (changed && own_placements_ == 0) UserPlaced();
}

void Window::ContentSize(int* width, int* height) {
    RECT rc;
    GetClientRect(hwnd(), &rc);
    int dpi = static_cast<int>(dpi_);
    if (width) *width = MulDiv(rc.right, 96, dpi);
    if (height) *height = MulDiv(rc.bottom, 96, dpi);
}

void Window::SetContentSize(int width, int height) {
    const Metrics& m = MetricsOf(this);
    Size need = Natural(m);
    laying_out_ = true;
    SetClientSize(std::max(m.Px(width), need.w), std::max(m.Px(height), need.h));
    laying_out_ = false;
    Layout();
}

void Window::Position(int* x, int* y) {
    RECT r;
    GetWindowRect(hwnd(), &r);
    int dpi = static_cast<int>(dpi_);
    *x = MulDiv(r.left, 96, dpi);
    *y = MulDiv(r.top, 96, dpi);
}

void Window::SetPosition(int x, int y) {
    int dpi = static_cast<int>(dpi_);
    OwnPlacement(SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOOWNERZORDER, MulDiv(x, dpi, 96),
                 MulDiv(y, dpi, 96), 0, 0);
}

void Window::WorkArea(int* x, int* y, int* width, int* height) {
    MONITORINFO info = {};
    info.cbSize = sizeof info;
    if (!GetMonitorInfoW(MonitorFromWindow(hwnd(), MONITOR_DEFAULTTONEAREST), &info)) {
        *x = *y = *width = *height = 0;
        return;
    }
    const RECT& work = info.rcWork;
    int dpi = static_cast<int>(dpi_);
    *x = MulDiv(work.left, 96, dpi);
    *y = MulDiv(work.top, 96, dpi);
    *width = MulDiv(work.right - work.left, 96, dpi);
    *height = MulDiv(work.bottom - work.top, 96, dpi);
}

Button* Window::DefaultButton() const { return static_cast<Button*>(default_button()); }

void Window::PressDefault() {
    // A disabled window is busy: Enter reaches it only through the dialog manager, never a user.
    if (!IsWindowEnabled(hwnd())) return;
    // Enter does not move the focus, so a spinbox being typed in has not taken its text yet.
    if (Control* focus = ControlOf(GetFocus())) focus->Commit();
    // A button whose panel was taken out of the window is no longer this window's to press.
    // A disabled button takes no press, by Enter neither.
    Button* button = DefaultButton();
    if (button && WindowOf(button) == this && ChainEnabled(button)) button->Click();
}

void Window::OnActivate(bool active) {
    // As dialogs do: the focus leaves with the user and comes back to the same control, or to the
    // first one Tab reaches, so the keyboard works at once.
    if (!active) {
        HWND focus = GetFocus();
        if (focus && IsChild(hwnd(), focus)) last_focus_ = focus;
        return;
    }
    HWND target = last_focus_ && IsChild(hwnd(), last_focus_)
                      ? last_focus_
                      : GetNextDlgTabItem(hwnd(), nullptr, FALSE);
    SetFocus(target ? target : hwnd());  // with no control, the window keeps the keys (menus)
}

void Window::FocusOn(HWND native) {
    if (!IsChild(hwnd(), native)) return;
    last_focus_ = native;
    if (GetActiveWindow() != hwnd()) return;
    SetFocus(native);
    ScrollIntoView(native);
}

void Window::OnDpiChanged(UINT dpi, const RECT* r) {
    dpi_ = dpi ? dpi : dpi_;
    if (Control* content = child()) ApplyFontTree(content, MetricsFor(dpi_));
    laying_out_ = true;
    OwnPlacement(SWP_NOZORDER | SWP_NOACTIVATE, r->left, r->top, r->right - r->left,
                 r->bottom - r->top);
    laying_out_ = false;
    Layout();
}

bool Window::HandleCommand(WPARAM wp, LPARAM lp) {
    WORD id = LOWORD(wp);
    HWND from = reinterpret_cast<HWND>(lp);
    if (!from && HIWORD(wp) == 0 && IsMenuId(id)) {
        if (IsWindowEnabled(hwnd())) MenuCommand(id, this);  // may destroy this window
        return true;
    }
    // The dialog manager sends Enter to the top-level window as a click of the default id, or
    // as IDOK when there is none.
    Button* button = DefaultButton();
    bool enter = button ? from == button->hwnd() || (!from && id == GetDlgCtrlID(button->hwnd()))
                        : id == IDOK && !ControlOf(from);
    if (enter) PressDefault();
    return enter;
}

LRESULT Window::Handle(UINT msg, WPARAM wp, LPARAM lp) {
    LRESULT result = 0;
    switch (msg) {
        case WM_COMMAND:
            if (HandleCommand(wp, lp)) return 0;
            break;
        case DM_GETDEFID:
            if (Button* button = DefaultButton())
                return MAKELRESULT(GetDlgCtrlID(button->hwnd()), DC_HASDEFID);
            return 0;
        case WM_CLOSE:
            Closing();  // may destroy this window
            return 0;
        case WM_ACTIVATE:
            if (HIWORD(wp)) break;  // minimised
            OnActivate(LOWORD(wp) != WA_INACTIVE);
            return 0;
        case WM_SIZE:
            if (wp != SIZE_MINIMIZED && !PlacedIn(LOWORD(lp), HIWORD(lp))) Layout();
            return 0;
        case WM_GETMINMAXINFO: {
            Size need = Natural(MetricsOf(this)), extra = FrameExtra();
            auto* info = reinterpret_cast<MINMAXINFO*>(lp);
            info->ptMinTrackSize.x = need.w + extra.w;
            info->ptMinTrackSize.y = need.h + extra.h;
            return 0;
        }
        case WM_WINDOWPOSCHANGING: {
            // Programs resize too, not only the user's frame drag: hold every size to the minimum.
            auto* pos = reinterpret_cast<WINDOWPOS*>(lp);
            if (!(pos->flags & SWP_NOSIZE) && pos->x > -32000) {  // not being minimised
                Size need = Natural(MetricsOf(this)), extra = FrameExtra();
                pos->cx = std::max(pos->cx, need.w + extra.w);
                pos->cy = std::max(pos->cy, need.h + extra.h);
            }
            break;
        }
        case WM_WINDOWPOSCHANGED: {
            // The system's default handling sends WM_SIZE and WM_MOVE from it, so it goes on.
            if (!IsIconic(hwnd())) NotePlacement();
            break;
        }
        case WM_DPICHANGED:
            OnDpiChanged(HIWORD(wp), reinterpret_cast<RECT*>(lp));
            return 0;
        default:
            break;
    }
    if (RouteChildMessage(msg, wp, lp, &result)) return result;
    return DefWindowProcW(hwnd(), msg, wp, lp);
}

LRESULT CALLBACK Window::Proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_NCCREATE) {
        auto* create = reinterpret_cast<CREATESTRUCTW*>(lp);
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    }
    auto* self = reinterpret_cast<Window*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    if (!self || !self->hwnd()) return DefWindowProcW(hwnd, msg, wp, lp);
    return self->Handle(msg, wp, lp);
}

}  // namespace kit
