// Non-editable combo boxes: a drop-down list as wide as its longest item, the closed box no
// wider than a long path needs. As wide as its longest item, an item of 1,000 characters made
// the window 6,049 pixels wide; the closed box now cuts what does not fit, and the opened list
// is as wide as its longest item up to the screen's work area, scrolling sideways past that.
#include <algorithm>
#include <map>
#include <vector>

#include "kit/front/backend.h"
#include "kit/win32/control.h"
#include "kit/win32/text.h"

namespace kit {

namespace {

// What a drop-down list's native window makes of a font: its closed height and the height of an
// item. Measured once per DPI, so that a combo box can be laid out before it is made.
struct ComboMeasures {
    int closed = 0;
    int item = 0;
};

const ComboMeasures& MeasuresAt(const Metrics& m) {
    static std::map<UINT, ComboMeasures> cache;
    auto found = cache.find(m.dpi());
    if (found != cache.end()) return found->second;
    ComboMeasures measures;
    // A message-only window: it is never shown, and costs no window on the display.
    HWND probe = CreateWindowExW(0, L"COMBOBOX", L"", WS_CHILD | WS_VSCROLL | CBS_DROPDOWNLIST, 0,
                                 0, 100, 100, HWND_MESSAGE, nullptr, Instance(), nullptr);
    if (probe) {
        SendMessageW(probe, WM_SETFONT, reinterpret_cast<WPARAM>(m.font()), FALSE);
        RECT r;
        GetWindowRect(probe, &r);
        measures.closed = r.bottom - r.top;
        measures.item = static_cast<int>(SendMessageW(probe, CB_GETITEMHEIGHT, 0, 0));
        DestroyWindow(probe);
    }
    return cache[m.dpi()] = measures;
}

// The widest the closed box's text gets, in 1/96 inch.
constexpr int kWidestText = 560;

// The width of the work area of the screen a window is on.
int WorkAreaWidth(HWND h) {
    MONITORINFO info = {};
    info.cbSize = sizeof info;
    if (!GetMonitorInfoW(MonitorFromWindow(h, MONITOR_DEFAULTTOPRIMARY), &info)) return 0;
    return info.rcWork.right - info.rcWork.left;
}

}  // namespace

class Combobox : public Control, public ChoicePart {
  public:
    Size Natural(const Metrics& m) override {
        int w = std::min(Widest(m), m.Px(kWidestText)) + m.SystemMetric(SM_CXVSCROLL) + m.DluX(8);
        // The closed height follows the font; the control keeps it whatever height it is given.
        return Size{std::max(w, m.DluX(40)), MeasuresAt(m).closed};
    }

    void Place(int x, int y, int w, int h) override {
        (void)h;
        // The height a drop-down list is given is the height of its opened list.
        const ComboMeasures& measures = MeasuresAt(MetricsOf(this));
        int shown = std::clamp(static_cast<int>(items_.size()), 1, 12);
        RECT at = {x, y, x + w, y + measures.closed + measures.item * shown + 4};
        // Made at the first layout, in the window and where it belongs.
        if (!made()) Make(at);
        PutNatives({at});
        FitList();
    }

    void Append(const std::string& text) override {
        items_.push_back(Widen(text.c_str()));
        if (made())
            SendMessageW(hwnd(), CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(items_.back().c_str()));
        Relayout(this);
    }

    int Count() const override { return static_cast<int>(items_.size()); }

    void AppendAll(const std::vector<std::string>& texts) override {
        const size_t first = items_.size();
        for (const std::string& text : texts) items_.push_back(Widen(text.c_str()));
        if (made()) {
            // The list is drawn once, after the last item.
            SendMessageW(hwnd(), WM_SETREDRAW, FALSE, 0);
            for (size_t i = first; i < items_.size(); ++i)
                SendMessageW(hwnd(), CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(items_[i].c_str()));
            SendMessageW(hwnd(), WM_SETREDRAW, TRUE, 0);
        }
        Relayout(this);
    }

    // The user changes the pick in the native list; before it exists, the pick is ours.
    int Selected() const override {
        return made() ? static_cast<int>(SendMessageW(hwnd(), CB_GETCURSEL, 0, 0)) : picked_;
    }

    void SetSelected(int index) override {
        picked_ = index;
        if (made()) SendMessageW(hwnd(), CB_SETCURSEL, static_cast<WPARAM>(index), 0);
    }

    void OnCommand(HWND, WORD code) override {
        if (code == CBN_SELCHANGE) Changed();
    }

  private:
    // Measured once for every new item, not at every layout.
    int Widest(const Metrics& m) {
        if (measured_dpi_ != m.dpi()) {
            measured_dpi_ = m.dpi();
            measured_ = 0;
            widest_ = 0;
        }
        if (measured_ == items_.size()) return widest_;
        // An item is one line, measured whole: DrawText, which Metrics::Text measures with,
        // breaks a line of more than 1,024 characters under Wine.
        HDC dc = CreateCompatibleDC(nullptr);
        HGDIOBJ old = SelectObject(dc, m.font());
        for (; measured_ < items_.size(); ++measured_) {
            const std::wstring& item = items_[measured_];
            SIZE size = {0, 0};
            GetTextExtentPoint32W(dc, item.c_str(), static_cast<int>(item.size()), &size);
            widest_ = std::max(widest_, static_cast<int>(size.cx));
        }
        SelectObject(dc, old);
        DeleteDC(dc);
        return widest_;
    }

    // The opened list as wide as its widest item, up to the work area, scrolled sideways past.
    void FitList() {
        if (!made()) return;
        const Metrics& m = MetricsOf(this);
        const int whole = Widest(m) + m.SystemMetric(SM_CXVSCROLL) + m.DluX(8);
        const int area = WorkAreaWidth(hwnd());
        const int dropped = area > 0 ? std::min(whole, area) : whole;
        if (dropped == dropped_) return;
        dropped_ = dropped;
        SendMessageW(hwnd(), CB_SETDROPPEDWIDTH, static_cast<WPARAM>(dropped), 0);
        SendMessageW(hwnd(), CB_SETHORIZONTALEXTENT,
                     static_cast<WPARAM>(whole > dropped ? Widest(m) + m.DluX(8) : 0), 0);
    }

    void Make(const RECT& at) {
        if (!CreateNative(L"COMBOBOX", L"",
                          WS_GROUP | WS_TABSTOP | WS_VSCROLL | WS_HSCROLL | CBS_DROPDOWNLIST, 0,
                          at))
            return;
        for (const std::wstring& item : items_)
            SendMessageW(hwnd(), CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item.c_str()));
        if (picked_ >= 0) SendMessageW(hwnd(), CB_SETCURSEL, static_cast<WPARAM>(picked_), 0);
        RefreshTooltip();
    }

    std::vector<std::wstring> items_;
    int picked_ = -1;
    UINT measured_dpi_ = 0;
    size_t measured_ = 0;
    int widest_ = 0;
    int dropped_ = -1;
};

Node* backend::NewCombobox() { return new Combobox(); }

}  // namespace kit
