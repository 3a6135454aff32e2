#include "kit/win32/button.h"

#include <algorithm>

#include "kit/core/guard.h"
#include "kit/win32/text.h"
#include "kit/win32/window.h"

namespace kit {

Button::Button(const std::wstring& text) {
    CreateNativeLater(L"BUTTON", NoMnemonic(text), WS_GROUP | WS_TABSTOP | BS_PUSHBUTTON);
}

Button::~Button() {
    // A panel is often taken out of its window before it is destroyed, so ask every window.
    for (Window* w : AllWindows()) w->ForgetButton(this);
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

void Button::Click() {
    if (on_clicked_) on_clicked_(Out<uiButton>(this), data_);
}

std::wstring Button::Caption() const { return StripMnemonic(NativeText()); }

void Button::SetText(const std::wstring& text) {
    if (std::wstring* later = TextLater()) {
        *later = NoMnemonic(text);
        Relayout(this);
        return;
    }
    SetWindowTextW(hwnd(), NoMnemonic(text).c_str());
    Relayout(this);
    // The caller may now run a long task without handling events; show the caption first.
    UpdateWindow(hwnd());
}

void Button::OnClicked(void (*f)(uiButton*, void*), void* data) {
    on_clicked_ = f;
    data_ = data;
}

void Button::SetMinSize(int width, int height) {
    min_width_ = std::max(0, width);
    min_height_ = std::max(0, height);
    Relayout(this);
}

void Button::SetDefaultLook(bool is_default) {
    is_default_ = is_default;
    if (made()) ShowDefaultLook();
}

void Button::Made() {
    if (is_default_) ShowDefaultLook();
}

void Button::ShowDefaultLook() {
    SendMessageW(hwnd(), BM_SETSTYLE, is_default_ ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON, TRUE);
}

}  // namespace kit

using kit::Button;
using kit::From;

extern "C" {

UI_API uiButton* uiNewButton(const char* text) noexcept {
    return kit::Guard<uiButton*>(
        nullptr, [&]() -> uiButton* { return kit::Out<uiButton>(new Button(kit::Widen(text))); });
}

UI_API char* uiButtonText(uiButton* b) noexcept {
    return kit::Guard<char*>(nullptr, [&]() -> char* {
        Button* button = From<Button>(b);
        return kit::CopyOut(button ? kit::Narrow(button->Caption().c_str()) : "");
    });
}

UI_API void uiButtonSetText(uiButton* b, const char* text) noexcept {
    kit::Guard([&] {
        if (Button* button = From<Button>(b)) button->SetText(kit::Widen(text));
    });
}

UI_API void uiButtonOnClicked(uiButton* b, void (*f)(uiButton*, void*), void* data) noexcept {
    kit::Guard([&] {
        if (Button* button = From<Button>(b)) button->OnClicked(f, data);
    });
}

UI_API void uiButtonSetMinSize(uiButton* b, int width, int height) noexcept {
    kit::Guard([&] {
        if (Button* button = From<Button>(b)) button->SetMinSize(width, height);
    });
}

}  // extern "C"
