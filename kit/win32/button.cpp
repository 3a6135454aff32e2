/*
 * Implements a push button whose native window is put off until first needed. Until then the
 * caption and the default look are kept in the object, and Made applies the look once the window
 * exists. Captions are stored with each '&' doubled and undoubled when measured or read back.
 */
#include "kit/win32/button.h"

#include <algorithm>

#include "kit/win32/text.h"

namespace kit {

Node* backend::NewButton(const std::string& text) { return new Button(text); }

Button::Button(const std::string& text) {
    CreateNativeLater(L"BUTTON", NoMnemonic(Widen(text.c_str())),
                      WS_GROUP | WS_TABSTOP | BS_PUSHBUTTON);
}

Size Button::Natural(const Metrics& m) {
    Size text = m.Text(Caption());
    // Windows' guidelines: 50 x 14 dialog units at least, room around the caption.
    int w = std::max(m.DluX(50), text.w + m.DluX(10));
    int h = std::max(m.DluY(14), text.h + m.DluY(6));
    return Size{std::max(w, m.Px(min_width_)), std::max(h, m.Px(min_height_))};
}

void Button::OnCommand(HWND, WORD code) {
    if (code == BN_CLICKED) Click();
}

std::wstring Button::Caption() const { return StripMnemonic(NativeText()); }

std::string Button::Text() const { return Narrow(Caption().c_str()); }

void Button::SetText(const std::string& text) {
    std::wstring caption = NoMnemonic(Widen(text.c_str()));
    // While the window is still to be made, only its pending text changes; hwnd() would create it
    // here, before layout has given it a place.
    if (std::wstring* later = TextLater()) {
        *later = caption;
        Relayout(this);
        return;
    }
    SetWindowTextW(hwnd(), caption.c_str());
    Relayout(this);
    // The caller may now run a long task without handling events; show the caption first.
    UpdateWindow(hwnd());
}

void Button::SetMinSize(int width, int height) {
    min_width_ = width;
    min_height_ = height;
    Relayout(this);
}

void Button::SetDefaultLook(bool is_default) {
    is_default_ = is_default;
    // hwnd() would force the window into being, so an unmade button just keeps the flag for Made.
    if (made()) ShowDefaultLook();
}

void Button::Made() {
    if (is_default_) ShowDefaultLook();
}

void Button::ShowDefaultLook() {
    SendMessageW(hwnd(), BM_SETSTYLE, is_default_ ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON, TRUE);
}

}  // namespace kit
