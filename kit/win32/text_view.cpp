// Text views: a read-only multi-line edit control in a fixed-pitch font. It keeps its text in
// the window (lines end in "\r\n" there); before the window exists, in the text it is to be made
// with.
#include <windows.h>

#include <algorithm>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "kit/front/backend.h"
#include "kit/win32/control.h"
#include "kit/win32/text.h"

namespace kit {

namespace {

constexpr wchar_t kMark[] = L"! ";
constexpr int kFontPoints = 9;

// One fixed-pitch font per DPI, for the life of the process.
HFONT FixedFont(UINT dpi) {
    static std::map<UINT, HFONT> fonts;
    HFONT& font = fonts[dpi];
    if (!font) {
        font =
            CreateFontW(-MulDiv(kFontPoints, static_cast<int>(dpi), 72), 0, 0, 0, FW_NORMAL, FALSE,
                        FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                        DEFAULT_QUALITY, FIXED_PITCH | FF_MODERN, L"Courier New");
    }
    return font;
}

SCROLLINFO BarOf(HWND h, int bar) {
    SCROLLINFO info = {};
    info.cbSize = sizeof info;
    info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    GetScrollInfo(h, bar, &info);
    return info;
}

// What a scroll bar looks like: its place, its thumb's and the state of its parts.
SCROLLBARINFO LookOf(HWND h, int bar) {
    SCROLLBARINFO look = {};
    look.cbSize = sizeof look;
    GetScrollBarInfo(h, bar == SB_VERT ? OBJID_VSCROLL : OBJID_HSCROLL, &look);
    return look;
}

bool LooksSame(const SCROLLBARINFO& a, const SCROLLBARINFO& b) {
    return EqualRect(&a.rcScrollBar, &b.rcScrollBar) && a.xyThumbTop == b.xyThumbTop &&
           a.xyThumbBottom == b.xyThumbBottom &&
           std::equal(std::begin(a.rgstate), std::end(a.rgstate), std::begin(b.rgstate));
}

// Holds an edit control's drawing while its text changes, then draws it once. WM_SETREDRAW is not
// enough: under Wine the control redraws both its scroll bars (themed, at the cost of dozens of
// device contexts each) at every step of a change even then. Hidden, it draws nothing; a bar is
// drawn again only when it looks different, which for a long text is once in many lines.
class HiddenChange {
  public:
    explicit HiddenChange(HWND h) : h_(h), style_(GetWindowLongPtrW(h, GWL_STYLE)) {
        for (int bar : {SB_HORZ, SB_VERT}) {
            before_[bar] = BarOf(h, bar);
            look_[bar] = LookOf(h, bar);
        }
        SetWindowLongPtrW(h, GWL_STYLE, style_ & ~static_cast<LONG_PTR>(WS_VISIBLE));
    }
    HiddenChange(const HiddenChange&) = delete;
    HiddenChange& operator=(const HiddenChange&) = delete;

    ~HiddenChange() {
        SCROLLINFO now[2];
        bool redrawn[2];
        for (int bar : {SB_HORZ, SB_VERT}) {
            now[bar] = BarOf(h_, bar);
            redrawn[bar] = !LooksSame(LookOf(h_, bar), look_[bar]);
            // Set back unseen, so that setting the new state again draws the bar.
            if (redrawn[bar]) SetBar(bar, before_[bar], FALSE);
        }
        SetWindowLongPtrW(h_, GWL_STYLE, style_);
        // Shown again, the whole control would be painted, frame and both bars included.
        RedrawWindow(h_, nullptr, nullptr, RDW_VALIDATE | RDW_NOFRAME);
        for (int bar : {SB_HORZ, SB_VERT}) {
            if (redrawn[bar]) SetBar(bar, now[bar], TRUE);
        }
        InvalidateRect(h_, nullptr, TRUE);
    }

  private:
    void SetBar(int bar, SCROLLINFO info, BOOL redraw) {
        // As the control sets them: a bar with nothing to scroll stays, disabled.
        info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS | SIF_DISABLENOSCROLL;
        SetScrollInfo(h_, bar, &info, redraw);
    }

    HWND h_;
    LONG_PTR style_;
    SCROLLINFO before_[2];
    SCROLLBARINFO look_[2];
};

}  // namespace

class TextView : public Control, public TextViewPart {
  public:
    TextView() {
        CreateNativeLater(L"EDIT", L"",
                          WS_GROUP | WS_TABSTOP | WS_VSCROLL | WS_HSCROLL | ES_MULTILINE |
                              ES_READONLY | ES_AUTOVSCROLL | ES_AUTOHSCROLL | ES_NOHIDESEL,
                          WS_EX_CLIENTEDGE);
    }

    void Made() override {
        Intercept(hwnd());
        // The default limit of an edit control is 32,767 characters.
        SendMessageW(hwnd(), EM_SETLIMITTEXT, 0, 0);
        ApplyFont(MetricsOf(this));
        SendMessageW(hwnd(), WM_VSCROLL, SB_BOTTOM, 0);
    }

    // A multi-line edit control asks the dialog manager for every key, Tab included, for the
    // user to type it into the text; nothing is typed into a view, so Tab and Shift+Tab move on
    // from it as from any other control.
    bool Filter(HWND, UINT msg, WPARAM, LPARAM lp, LRESULT* result) override {
        const MSG* key = reinterpret_cast<const MSG*>(lp);
        if (msg != WM_GETDLGCODE || !key || key->message != WM_KEYDOWN || key->wParam != VK_TAB)
            return false;
        *result = DLGC_WANTARROWS | DLGC_WANTCHARS;
        return true;
    }

    Size Natural(const Metrics& m) override { return Size{m.Px(480), m.Px(200)}; }

    void ApplyFont(const Metrics& m) override {
        for (HWND h : natives())
            SendMessageW(h, WM_SETFONT, reinterpret_cast<WPARAM>(FixedFont(m.dpi())), TRUE);
    }

    void AppendLines(const std::string& lines, int count, bool marked) override {
        const std::wstring wide = Widen(lines.c_str());
        std::wstring text;
        text.reserve(wide.size() + static_cast<size_t>(count) * (marked ? 4 : 2));
        if (count_ > 0) text += L"\r\n";
        if (marked) text += kMark;
        for (wchar_t c : wide) {
            if (c != L'\n') {
                text += c;
                continue;
            }
            text += L"\r\n";
            if (marked) text += kMark;
        }
        const int end = Length();
        Replace(end, end, text);
        count_ += count;
    }

    void RemoveLines(int first, int count) override {
        int from = Offset(first);
        int to = 0;
        if (first + count >= count_) {
            // Up to the end: the line break before the first line removed goes too.
            if (first > 0) from -= 2;
            to = Length();
        } else {
            to = Offset(first + count);
        }
        Replace(from, to, L"");
        count_ -= count;
    }

    void ReplaceLine(int line, const std::string& text) override {
        const int from = Offset(line);
        const int to = line + 1 < count_ ? Offset(line + 1) - 2 : Length();
        Replace(from, to, Widen(text.c_str()));
    }

    int LineCount() const override { return count_; }

    std::string Text() const override {
        std::wstring text = NativeText();
        std::wstring plain;
        plain.reserve(text.size());
        for (size_t i = 0; i < text.size(); ++i) {
            if (text[i] == L'\r' && i + 1 < text.size() && text[i + 1] == L'\n') continue;
            plain += text[i];
        }
        return Narrow(plain.c_str(), static_cast<int>(plain.size()));
    }

    void ScrollToEnd() override {
        if (made()) SendMessageW(hwnd(), WM_VSCROLL, SB_BOTTOM, 0);
    }

  private:
    int Length() const {
        if (std::wstring* later = TextLater()) return static_cast<int>(later->size());
        return GetWindowTextLengthW(hwnd());
    }

    // Where the line starts, in characters.
    int Offset(int line) const {
        if (std::wstring* later = TextLater()) {
            size_t at = 0;
            for (int i = 0; i < line && at != std::wstring::npos; ++i) {
                at = later->find(L"\r\n", at);
                if (at != std::wstring::npos) at += 2;
            }
            return at == std::wstring::npos ? static_cast<int>(later->size())
                                            : static_cast<int>(at);
        }
        return static_cast<int>(SendMessageW(hwnd(), EM_LINEINDEX, line, 0));
    }

    bool AtEnd() const {
        HWND h = hwnd();
        SCROLLINFO info = {};
        info.cbSize = sizeof info;
        info.fMask = SIF_ALL;
        if (!GetScrollInfo(h, SB_VERT, &info)) return true;
        return info.nPage == 0 || info.nPos + static_cast<int>(info.nPage) > info.nMax;
    }

    // Replaces characters from `from` to `to` with text, keeping the user's selection and,
    // unless the view was at its end (which it then follows), the first line shown.
    void Replace(int from, int to, const std::wstring& text) {
        if (std::wstring* later = TextLater()) {
            later->replace(static_cast<size_t>(from), static_cast<size_t>(to - from), text);
            return;
        }
        HWND h = hwnd();
        const bool follow = AtEnd();
        DWORD start = 0, stop = 0;
        SendMessageW(h, EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                     reinterpret_cast<LPARAM>(&stop));
        const int first_shown = static_cast<int>(SendMessageW(h, EM_GETFIRSTVISIBLELINE, 0, 0));
        const int lines_before = static_cast<int>(SendMessageW(h, EM_GETLINECOUNT, 0, 0));
        HiddenChange hidden(h);
        SendMessageW(h, EM_SETSEL, from, to);
        SendMessageW(h, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(text.c_str()));
        // A change before the selection moves it by what the change added.
        const int moved = static_cast<int>(text.size()) - (to - from);
        if (static_cast<int>(start) >= to) {
            start += moved;
            stop += moved;
        }
        SendMessageW(h, EM_SETSEL, start, stop);
        if (follow) {
            SendMessageW(h, WM_VSCROLL, SB_BOTTOM, 0);
        } else {
            const int removed_above =
                from == 0 && text.empty()
                    ? lines_before - static_cast<int>(SendMessageW(h, EM_GETLINECOUNT, 0, 0))
                    : 0;
            const int now = static_cast<int>(SendMessageW(h, EM_GETFIRSTVISIBLELINE, 0, 0));
            SendMessageW(h, EM_LINESCROLL, 0, first_shown - removed_above - now);
        }
    }

    int count_ = 0;
};

Node* backend::NewTextView() { return new TextView(); }

}  // namespace kit
