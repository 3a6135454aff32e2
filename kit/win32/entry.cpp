// Single-line entries: text, a grey placeholder, and files dropped from the shell.
#include <windows.h>
// The Windows headers below need the types that windows.h declares.
#include <commctrl.h>
#include <shellapi.h>

#include <string>
#include <vector>

#include "kit/front/backend.h"
#include "kit/win32/control.h"
#include "kit/win32/text.h"

namespace kit {

namespace {

std::vector<std::string> DroppedPaths(HDROP drop) {
    std::vector<std::string> paths;
    UINT count = DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0);
    for (UINT i = 0; i < count; ++i) {
        UINT length = DragQueryFileW(drop, i, nullptr, 0);
        std::wstring path(length + 1, L'\0');
        length = DragQueryFileW(drop, i, path.data(), length + 1);
        paths.push_back(Narrow(path.c_str(), static_cast<int>(length)));
    }
    return paths;
}

}  // namespace

class Entry : public Control, public EntryPart {
  public:
    Entry() {
        CreateNativeLater(L"EDIT", L"", WS_GROUP | WS_TABSTOP | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE);
    }

    // What was set before the window existed, given to it now.
    void Made() override {
        if (has_placeholder_) SendPlaceholder();
        if (accept_drops_) AcceptDrops();
    }

    void OnCommand(HWND, WORD code) override {
        if (code == EN_CHANGE) Changed();
    }

    bool Filter(HWND, UINT msg, WPARAM wp, LPARAM, LRESULT* result) override {
        if (msg != WM_DROPFILES) return false;
        Dropped(reinterpret_cast<HDROP>(wp));
        *result = 0;
        return true;
    }

    std::string Text() const override { return Narrow(NativeText().c_str()); }

    void SetText(const std::string& utf8) override {
        std::wstring text = Widen(utf8.c_str());
        if (std::wstring* later = TextLater())
            *later = text;
        else
            SetWindowTextW(hwnd(), text.c_str());
    }

    Size Natural(const Metrics& m) override { return Size{m.DluX(80), m.DluY(14)}; }

    void SetPlaceholder(const std::string& text) override {
        placeholder_ = Widen(text.c_str());
        has_placeholder_ = true;
        if (made()) SendPlaceholder();
    }

    void SetAcceptDrops(bool accept) override {
        accept_drops_ = accept;
        if (!made()) return;
        if (accept)
            AcceptDrops();
        else
            DragAcceptFiles(hwnd(), FALSE);
    }

  private:
    void SendPlaceholder() {
        // Kept while the entry has the focus: the window gives the first entry the focus at once.
        SendMessageW(hwnd(), EM_SETCUEBANNER, TRUE, reinterpret_cast<LPARAM>(placeholder_.c_str()));
    }

    void AcceptDrops() {
        // The shell posts WM_DROPFILES to the edit itself, not to its parent.
        Intercept(hwnd());
        DragAcceptFiles(hwnd(), TRUE);
    }

    void Dropped(HDROP drop) {
        std::vector<std::string> paths = DroppedPaths(drop);
        DragFinish(drop);
        if (accept_drops_) EntryPart::Dropped(paths);
    }

    std::wstring placeholder_;
    bool has_placeholder_ = false;
    bool accept_drops_ = false;
};

Node* backend::NewEntry() { return new Entry(); }

}  // namespace kit
