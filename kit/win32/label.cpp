// Labels: static text sized by its measured extent, with an optional colour.
#include "kit/core/guard.h"
#include "kit/win32/control.h"
#include "kit/win32/text.h"

namespace kit {

class Label : public Control {
  public:
    explicit Label(const std::wstring& text) {
        CreateNativeLater(L"STATIC", text, WS_GROUP | SS_LEFT | SS_NOPREFIX);
    }

    Size Natural(const Metrics& m) override { return m.Text(Text()); }

    std::wstring Text() const { return NativeText(); }

    void SetText(const std::wstring& text) {
        if (std::wstring* later = TextLater()) {
            *later = text;
        } else {
            SetWindowTextW(hwnd(), text.c_str());
            InvalidateRect(hwnd(), nullptr, TRUE);
        }
        Relayout(this);
    }

    void SetColor(COLORREF color) {
        color_ = color;
        has_color_ = true;
        // A window yet to be made paints in the colour from the start.
        if (made()) InvalidateRect(hwnd(), nullptr, TRUE);
    }

    // A static control asks its parent for its colours just before it paints.
    bool OnColorStatic(HWND, HDC dc, LRESULT* result) override {
        if (!has_color_) return false;
        SetTextColor(dc, color_);
        SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
        *result = reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
        return true;
    }

  private:
    COLORREF color_ = 0;
    bool has_color_ = false;
};

namespace {

BYTE Channel(double v) {
    if (!(v > 0.0)) return 0;  // NaN too
    if (v >= 1.0) return 255;
    return static_cast<BYTE>(v * 255.0 + 0.5);
}

}  // namespace

}  // namespace kit

using kit::From;
using kit::Label;

extern "C" {

UI_API uiLabel* uiNewLabel(const char* text) noexcept {
    return kit::Guard<uiLabel*>(
        nullptr, [&]() -> uiLabel* { return kit::Out<uiLabel>(new Label(kit::Widen(text))); });
}

UI_API void uiLabelSetText(uiLabel* l, const char* text) noexcept {
    kit::Guard([&] {
        if (Label* label = From<Label>(l)) label->SetText(kit::Widen(text));
    });
}

UI_API void uiLabelSetTextColor(uiLabel* l, double r, double g, double b) noexcept {
    kit::Guard([&] {
        if (Label* label = From<Label>(l))
            label->SetColor(RGB(kit::Channel(r), kit::Channel(g), kit::Channel(b)));
    });
}

}  // extern "C"
