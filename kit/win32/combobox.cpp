// Non-editable combo boxes: a drop-down list as wide as its longest item.
#include <algorithm>
#include <vector>

#include "kit/core/guard.h"
#include "kit/win32/control.h"
#include "kit/win32/text.h"

namespace kit {

class Combobox : public Control {
  public:
    Combobox() {
        CreateNative(L"COMBOBOX", L"", WS_GROUP | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST);
    }

    Size Natural(const Metrics& m) override {
        int widest = 0;
        for (const std::wstring& item : items_) widest = std::max(widest, m.Text(item).w);
        int w = widest + m.SystemMetric(SM_CXVSCROLL) + m.DluX(8);
        // The closed height follows the font; the control keeps it whatever height it is given.
        return Size{std::max(w, m.DluX(40)), ClosedHeight()};
    }

    void Place(int x, int y, int w, int h) override {
        (void)h;
        // The height a drop-down list is given is the height of its opened list.
        int item = static_cast<int>(SendMessageW(hwnd(), CB_GETITEMHEIGHT, 0, 0));
        int shown = std::clamp(static_cast<int>(items_.size()), 1, 12);
        Control::Place(x, y, w, ClosedHeight() + item * shown + 4);
    }

    void Append(const std::wstring& text) {
        items_.push_back(text);
        SendMessageW(hwnd(), CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
        Relayout(this);
    }

    int selected() const { return static_cast<int>(SendMessageW(hwnd(), CB_GETCURSEL, 0, 0)); }

    void SetSelected(int index) {
        if (index < -1 || index >= static_cast<int>(items_.size())) return;
        SendMessageW(hwnd(), CB_SETCURSEL, static_cast<WPARAM>(index), 0);
    }

  private:
    int ClosedHeight() const {
        RECT r;
        GetWindowRect(hwnd(), &r);
        return r.bottom - r.top;
    }

    std::vector<std::wstring> items_;
};

}  // namespace kit

using kit::Combobox;
using kit::From;

extern "C" {

UI_API uiCombobox* uiNewCombobox(void) noexcept {
    return kit::Guard<uiCombobox*>(
        nullptr, [&]() -> uiCombobox* { return kit::Out<uiCombobox>(new Combobox()); });
}

UI_API void uiComboboxAppend(uiCombobox* c, const char* text) noexcept {
    kit::Guard([&] {
        if (Combobox* box = From<Combobox>(c)) box->Append(kit::Widen(text));
    });
}

UI_API int uiComboboxSelected(uiCombobox* c) noexcept {
    return kit::Guard<int>(-1, [&]() -> int {
        Combobox* box = From<Combobox>(c);
        return box ? box->selected() : -1;
    });
}

UI_API void uiComboboxSetSelected(uiCombobox* c, int index) noexcept {
    kit::Guard([&] {
        if (Combobox* box = From<Combobox>(c)) box->SetSelected(index);
    });
}

}  // extern "C"
