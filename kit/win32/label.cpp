// Labels: static text sized by its measured extent, with an optional colour.
#include "kit/front/backend.h"
#include "kit/win32/control.h"
#include "kit/win32/text.h"

namespace kit {

namespace {

BYTE Channel(double v) {
    if (!(v > 0.0)) return 0;  // NaN too
    if (v >= 1.0) return 255;
    return static_cast<BYTE>(v * 255.0 + 0.5);
}

}  // namespace

class Label : public Control, public LabelPart {
  public:
    explicit Label(const std::string& text) {
        CreateNativeLater(L"STATIC", Widen(text.c_str()), WS_GROUP | SS_LEFT | SS_NOPREFIX);
    }

    Size Natural(const Metrics& m) override { return m.Text(NativeText()); }

    void SetText(const std::string& utf8) override {
        const Metrics& m = MetricsOf(this);
        const Size before = Natural(m);
        std::wstring text = Widen(utf8.c_str());
        if (std::wstring* later = TextLater()) {
            *later = text;
        } else {
            SetWindowTextW(hwnd(), text.c_str());
            InvalidateRect(hwnd(), nullptr, TRUE);
        }
        // A text that takes the room of the old one moves nothing: laying the window out again
        // would only draw all of it again, every second for a run's clock.
        const Size after = Natural(m);
        if (after.w != before.w || after.h != before.h) Relayout(this);
    }

    void SetTextColor(double r, double g, double b) override {
        color_ = RGB(Channel(r), Channel(g), Channel(b));
        has_color_ = true;
        // A window yet to be made paints in the colour from the start.
        if (made()) InvalidateRect(hwnd(), nullptr, TRUE);
    }

    // Windows reads captions and explaining labels by their place in tab order (see
    // accessible.cpp): nothing to add for either.
    void Names(Node*) override {}
    void Describes(Node*) override {}

    // A static control asks its parent for its colours just before it paints.
    bool OnColorStatic(HWND, HDC dc, LRESULT* result) override {
        if (!has_color_) return false;
        ::SetTextColor(dc, color_);
        SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
        *result = reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
        return true;
    }

  private:
    COLORREF color_ = 0;
    bool has_color_ = false;
};

Node* backend::NewLabel(const std::string& text) { return new Label(text); }

}  // namespace kit
