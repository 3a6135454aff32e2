// Check boxes: the box glyph and the caption beside it.
#include <algorithm>

#include "kit/core/guard.h"
#include "kit/win32/choice_size.h"
#include "kit/win32/control.h"
#include "kit/win32/text.h"

namespace kit {

class Checkbox : public Control {
  public:
    explicit Checkbox(const std::wstring& text) {
        CreateNativeLater(L"BUTTON", NoMnemonic(text), WS_GROUP | WS_TABSTOP | BS_AUTOCHECKBOX);
    }

    Size Natural(const Metrics& m) override { return ChoiceSize(m, Caption()); }

    std::wstring Caption() const { return StripMnemonic(NativeText()); }

    // The user changes the mark in the native window; before it exists, the mark is ours.
    bool checked() const {
        return made() ? SendMessageW(hwnd(), BM_GETCHECK, 0, 0) == BST_CHECKED : checked_;
    }

    void SetChecked(bool checked) {
        checked_ = checked;
        if (made()) Made();
    }

    void Made() override {
        SendMessageW(hwnd(), BM_SETCHECK, checked_ ? BST_CHECKED : BST_UNCHECKED, 0);
    }

  private:
    bool checked_ = false;
};

Size ChoiceSize(const Metrics& m, const std::wstring& caption) {
    // The glyph, a gap of a few dialog units, the caption; 10 dialog units high as Windows
    // lays out check boxes and radio buttons.
    Size text = m.Text(caption);
    int glyph = m.SystemMetric(SM_CXMENUCHECK);
    return Size{glyph + m.DluX(3) + text.w + m.Px(2), std::max({m.DluY(10), text.h, glyph})};
}

}  // namespace kit

using kit::Checkbox;
using kit::From;

extern "C" {

UI_API uiCheckbox* uiNewCheckbox(const char* text) noexcept {
    return kit::Guard<uiCheckbox*>(nullptr, [&]() -> uiCheckbox* {
        return kit::Out<uiCheckbox>(new Checkbox(kit::Widen(text)));
    });
}

UI_API int uiCheckboxChecked(uiCheckbox* c) noexcept {
    return kit::Guard<int>(0, [&]() -> int {
        Checkbox* box = From<Checkbox>(c);
        return box && box->checked() ? 1 : 0;
    });
}

UI_API void uiCheckboxSetChecked(uiCheckbox* c, int checked) noexcept {
    kit::Guard([&] {
        if (Checkbox* box = From<Checkbox>(c)) box->SetChecked(checked != 0);
    });
}

}  // extern "C"
