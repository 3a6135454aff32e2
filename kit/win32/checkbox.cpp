// Check boxes: the box glyph and the caption beside it.
#include <algorithm>

#include "kit/front/backend.h"
#include "kit/win32/choice_size.h"
#include "kit/win32/control.h"
#include "kit/win32/text.h"

namespace kit {

class Checkbox : public Control, public CheckboxPart {
  public:
    explicit Checkbox(const std::string& text) {
        CreateNativeLater(L"BUTTON", NoMnemonic(Widen(text.c_str())),
                          WS_GROUP | WS_TABSTOP | BS_AUTOCHECKBOX);
    }

    Size Natural(const Metrics& m) override { return ChoiceSize(m, Caption()); }

    std::wstring Caption() const { return StripMnemonic(NativeText()); }

    // The user changes the mark in the native window; before it exists, the mark is ours.
    bool Checked() const override {
        return made() ? SendMessageW(hwnd(), BM_GETCHECK, 0, 0) == BST_CHECKED : checked_;
    }

    void SetChecked(bool checked) override {
        checked_ = checked;
        if (made()) Made();
    }

    void Made() override {
        SendMessageW(hwnd(), BM_SETCHECK, checked_ ? BST_CHECKED : BST_UNCHECKED, 0);
    }

    // An automatic check box changes its mark before it reports the click.
    void OnCommand(HWND, WORD code) override {
        if (code == BN_CLICKED) Changed();
    }

  private:
    bool checked_ = false;
};

Node* backend::NewCheckbox(const std::string& text) { return new Checkbox(text); }

Size ChoiceSize(const Metrics& m, const std::wstring& caption) {
    // The glyph, a gap of a few dialog units, the caption; 10 dialog units high as Windows
    // lays out check boxes and radio buttons.
    Size text = m.Text(caption);
    int glyph = m.SystemMetric(SM_CXMENUCHECK);
    return Size{glyph + m.DluX(3) + text.w + m.Px(2), std::max({m.DluY(10), text.h, glyph})};
}

}  // namespace kit
