// Radio-button groups: a column of auto radio buttons, the first one starting a group, so the
// dialog manager treats them as one (arrows move the pick, Tab lands on the picked one). The
// control after them starts a group of its own.
#include <algorithm>
#include <vector>

#include "kit/front/backend.h"
#include "kit/win32/choice_size.h"
#include "kit/win32/control.h"
#include "kit/win32/text.h"

namespace kit {

class RadioButtons : public Control, public ChoicePart {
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
        // The buttons are made at their first layout, in the window and where they belong.
        if (buttons_.size() < texts_.size()) MakeButtons(rects);
        PutNatives(rects);
    }

    void OnCommand(HWND, WORD code) override {
        if (code != BN_CLICKED) return;
        UpdateTabStop();
        Changed();
    }

    void Append(const std::string& text) override {
        texts_.push_back(Widen(text.c_str()));
        if (!buttons_.empty()) MakeButtons({});
        Relayout(this);
    }

    // The user changes the pick in the native buttons; before they exist, the pick is ours.
    int Count() const override { return static_cast<int>(texts_.size()); }

    int Selected() const override {
        if (buttons_.empty()) return picked_;
        for (size_t i = 0; i < buttons_.size(); ++i)
            if (SendMessageW(buttons_[i], BM_GETCHECK, 0, 0) == BST_CHECKED)
                return static_cast<int>(i);
        return -1;
    }

    void SetSelected(int index) override {
        picked_ = index;
        ShowPick();
    }

  private:
    void MakeButtons(const std::vector<RECT>& rects) {
        if (!buttons_.empty()) picked_ = Selected();  // the user's pick, to keep
        for (size_t i = buttons_.size(); i < texts_.size(); ++i) {
            DWORD style = BS_AUTORADIOBUTTON | (i == 0 ? WS_GROUP | WS_TABSTOP : 0);
            HWND b = CreateNative(L"BUTTON", NoMnemonic(texts_[i]).c_str(), style, 0,
                                  i < rects.size() ? rects[i] : kUnplaced);
            if (!b) return;
            buttons_.push_back(b);
        }
        ShowPick();
        RefreshTooltip();
    }

    void ShowPick() {
        if (buttons_.empty()) return;
        // The others are unchecked first. Checking an automatic radio button has it look through
        // every sibling window for others of its group to uncheck, and all the panel's controls
        // are its siblings: it is checked as a plain radio button instead.
        for (size_t i = 0; i < buttons_.size(); ++i)
            if (static_cast<int>(i) != picked_) SetCheck(buttons_[i], BST_UNCHECKED);
        if (picked_ >= 0 && picked_ < static_cast<int>(buttons_.size())) {
            HWND b = buttons_[picked_];
            SendMessageW(b, BM_SETSTYLE, BS_RADIOBUTTON, FALSE);
            SetCheck(b, BST_CHECKED);
            SendMessageW(b, BM_SETSTYLE, BS_AUTORADIOBUTTON, FALSE);
        }
        UpdateTabStop();
    }

    static void SetCheck(HWND b, WPARAM state) {
        if (static_cast<WPARAM>(SendMessageW(b, BM_GETCHECK, 0, 0)) != state)
            SendMessageW(b, BM_SETCHECK, state, 0);
    }

    // Only the picked button (or the first) is a tab stop; the arrows reach the others.
    void UpdateTabStop() {
        int pick = std::max(0, Selected());
        for (size_t i = 0; i < buttons_.size(); ++i) {
            LONG_PTR style = GetWindowLongPtrW(buttons_[i], GWL_STYLE);
            LONG_PTR want =
                static_cast<int>(i) == pick ? (style | WS_TABSTOP) : (style & ~WS_TABSTOP);
            if (want != style) SetWindowLongPtrW(buttons_[i], GWL_STYLE, want);
        }
    }

    std::vector<HWND> buttons_;
    std::vector<std::wstring> texts_;
    int picked_ = -1;
};

Node* backend::NewRadioButtons() { return new RadioButtons(); }

}  // namespace kit
