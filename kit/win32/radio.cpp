// Radio-button groups: a column of auto radio buttons, the first one starting a group, so the
// dialog manager treats them as one (arrows move the pick, Tab lands on the picked one). The
// control after them starts a group of its own.
#include <algorithm>
#include <vector>

#include "kit/core/guard.h"
#include "kit/win32/choice_size.h"
#include "kit/win32/control.h"
#include "kit/win32/text.h"

namespace kit {

class RadioButtons : public Control {
  public:
    RadioButtons() = default;

    Size Natural(const Metrics& m) override {
        Size total;
        for (const std::wstring& text : texts_) {
            Size s = ChoiceSize(m, text);
            total.w = std::max(total.w, s.w);
            total.h += s.h;
        }
        return total;
    }

    void Place(int x, int y, int w, int h) override {
        (void)h;
        const Metrics& m = MetricsOf(this);
        std::vector<RECT> rects;
        int at = y;
        for (const std::wstring& text : texts_) {
            int bh = ChoiceSize(m, text).h;
            rects.push_back(RECT{x, at, x + w, at + bh});
            at += bh;
        }
        PutNatives(rects);
    }

    void OnCommand(HWND, WORD code) override {
        if (code == BN_CLICKED) UpdateTabStop();
    }

    void Append(const std::wstring& text) {
        HWND b = CreateNative(L"BUTTON", NoMnemonic(text).c_str(),
                              BS_AUTORADIOBUTTON | (buttons_.empty() ? WS_GROUP : 0));
        if (!b) return;
        buttons_.push_back(b);
        texts_.push_back(text);
        UpdateTabStop();
        RefreshTooltip();
        Relayout(this);
    }

    int selected() const {
        for (size_t i = 0; i < buttons_.size(); ++i)
            if (SendMessageW(buttons_[i], BM_GETCHECK, 0, 0) == BST_CHECKED)
                return static_cast<int>(i);
        return -1;
    }

    void SetSelected(int index) {
        if (index < -1 || index >= static_cast<int>(buttons_.size())) return;
        for (size_t i = 0; i < buttons_.size(); ++i)
            SendMessageW(buttons_[i], BM_SETCHECK,
                         static_cast<int>(i) == index ? BST_CHECKED : BST_UNCHECKED, 0);
        UpdateTabStop();
    }

  private:
    // Only the picked button (or the first) is a tab stop; the arrows reach the others.
    void UpdateTabStop() {
        int pick = std::max(0, selected());
        for (size_t i = 0; i < buttons_.size(); ++i) {
            LONG_PTR style = GetWindowLongPtrW(buttons_[i], GWL_STYLE);
            style = static_cast<int>(i) == pick ? (style | WS_TABSTOP) : (style & ~WS_TABSTOP);
            SetWindowLongPtrW(buttons_[i], GWL_STYLE, style);
        }
    }

    std::vector<HWND> buttons_;
    std::vector<std::wstring> texts_;
};

}  // namespace kit

using kit::From;
using kit::RadioButtons;

extern "C" {

UI_API uiRadioButtons* uiNewRadioButtons(void) noexcept {
    return kit::Guard<uiRadioButtons*>(
        nullptr, [&]() -> uiRadioButtons* { return kit::Out<uiRadioButtons>(new RadioButtons()); });
}

UI_API void uiRadioButtonsAppend(uiRadioButtons* r, const char* text) noexcept {
    kit::Guard([&] {
        if (RadioButtons* group = From<RadioButtons>(r)) group->Append(kit::Widen(text));
    });
}

UI_API int uiRadioButtonsSelected(uiRadioButtons* r) noexcept {
    return kit::Guard<int>(-1, [&]() -> int {
        RadioButtons* group = From<RadioButtons>(r);
        return group ? group->selected() : -1;
    });
}

UI_API void uiRadioButtonsSetSelected(uiRadioButtons* r, int index) noexcept {
    kit::Guard([&] {
        if (RadioButtons* group = From<RadioButtons>(r)) group->SetSelected(index);
    });
}

}  // extern "C"
