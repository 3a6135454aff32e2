// Spinboxes over doubles: an edit field and an up-down control beside it. The up-down control
// only reports clicks; the value, its bounds and its text are ours.
#include <windows.h>
// The Windows headers below need the types that windows.h declares.
#include <commctrl.h>

#include <algorithm>
#include <climits>
#include <cmath>

#include "kit/core/spin_value.h"
#include "kit/front/backend.h"
#include "kit/win32/control.h"
#include "kit/win32/text.h"

namespace kit {

class Spinbox : public Control, public SpinboxPart {
  public:
    Spinbox(double min, double max, int precision, double step, bool wrap)
        : SpinboxPart(min, max, precision, step, wrap), low_(value_), high_(value_) {
        low_.Set(-HUGE_VAL);
        high_.Set(HUGE_VAL);
    }

    Size Natural(const Metrics& m) override {
        int text = std::max({m.Text(Widen(low_.Text().c_str())).w,
                             m.Text(Widen(high_.Text().c_str())).w, m.DluX(20)});
        return Size{text + m.DluX(6) + ArrowWidth(m), m.DluY(14)};
    }

    void Place(int x, int y, int w, int h) override {
        int aw = std::min(w, ArrowWidth(MetricsOf(this)));
        std::vector<RECT> rects = {RECT{x, y, x + w - aw, y + h},
                                   RECT{x + w - aw, y, x + w, y + h}};
        // Made at the first layout, in the window and where they belong.
        if (!edit_) Make(rects);
        PutNatives(rects);
    }

    void OnCommand(HWND from, WORD code) override {
        if (from != edit_) return;
        if (code == EN_KILLFOCUS) Commit();
        // Typing and steps alike end in a new text, which is the value the program reads.
        if (code == EN_CHANGE) Changed();
    }

    bool OnNotify(NMHDR* header, LRESULT* result) override {
        if (header->hwndFrom != arrows_ || header->code != UDN_DELTAPOS) return false;
        Step(reinterpret_cast<NMUPDOWN*>(header)->iDelta);
        *result = 1;  // keep the up-down control's own position where it is
        return true;
    }

    // The arrow keys in the field step the value, as the arrows beside it do.
    bool Filter(HWND h, UINT msg, WPARAM wp, LPARAM, LRESULT* result) override {
        if (h != edit_ || msg != WM_KEYDOWN || (wp != VK_UP && wp != VK_DOWN)) return false;
        Step(wp == VK_UP ? 1 : -1);
        *result = 0;
        return true;
    }

    void Commit() override {
        value_.Parse(Narrow(EditText().c_str()));
        ShowValue();
    }

    std::string Text() const override { return Narrow(EditText().c_str()); }

    // The field's text: what the user typed, or the value's before the field exists.
    std::wstring EditText() const {
        if (!edit_) return Widen(value_.Text().c_str());
        std::wstring text(GetWindowTextLengthW(edit_) + 1, L'\0');
        text.resize(GetWindowTextW(edit_, text.data(), static_cast<int>(text.size())));
        return text;
    }

  private:
    void Make(const std::vector<RECT>& rects) {
        edit_ = CreateNative(WC_EDITW, Widen(value_.Text().c_str()).c_str(),
                             WS_GROUP | WS_TABSTOP | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE, rects[0]);
        arrows_ = CreateNative(UPDOWN_CLASSW, L"", WS_GROUP | UDS_HOTTRACK, 0, rects[1]);
        if (!edit_ || !arrows_) return;
        // A range in which both arrows always move, so the control always reports a click.
        SendMessageW(arrows_, UDM_SETRANGE32, 0, 100);
        SendMessageW(arrows_, UDM_SETPOS32, 0, 50);
        Intercept(edit_);
        RefreshTooltip();
    }

    int ArrowWidth(const Metrics& m) const { return m.SystemMetric(SM_CXVSCROLL); }

    void Step(int delta) {
        // Typed text counts as the value the arrow starts from.
        value_.Parse(Narrow(EditText().c_str()));
        value_.Step(delta);
        ShowValue();
    }

  protected:
    void ShowValue() override {
        if (!edit_) return;
        std::wstring text = Widen(value_.Text().c_str());
        if (text != EditText()) SetWindowTextW(edit_, text.c_str());
    }

  private:
    SpinValue low_, high_;  // the widest texts the field must show
    HWND edit_ = nullptr;
    HWND arrows_ = nullptr;
};

Node* backend::NewSpinbox(double min, double max, int precision, double step, bool wrap) {
    return new Spinbox(min, max, precision, step, wrap);
}

}  // namespace kit
