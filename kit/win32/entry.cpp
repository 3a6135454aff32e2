// Single-line entries: text, a grey placeholder, and files dropped from the shell.
#include <windows.h>
// The Windows headers below need the types that windows.h declares.
#include <commctrl.h>
#include <shellapi.h>

#include <string>
#include <vector>

#include "kit/core/guard.h"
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

class Entry : public Control {
  public:
    Entry() {
        CreateNativeLater(L"EDIT", L"", WS_GROUP | WS_TABSTOP | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE);
    }

    // What was set before the window existed, given to it now.
    void Made() override {
        if (has_placeholder_) SendPlaceholder();
        if (accept_drops_) AcceptDrops();
    }

    bool Filter(HWND, UINT msg, WPARAM wp, LPARAM, LRESULT* result) override {
        if (msg != WM_DROPFILES) return false;
        Dropped(reinterpret_cast<HDROP>(wp));
        *result = 0;
        return true;
    }

    std::string Text() const {
        if (const std::wstring* later = TextLater()) return Narrow(later->c_str());
        char* text = WindowTextOut(hwnd());
        std::string copy = text ? text : "";
        uiFreeText(text);
        return copy;
    }

    void SetText(const std::wstring& text) {
        if (std::wstring* later = TextLater())
            *later = text;
        else
            SetWindowTextW(hwnd(), text.c_str());
    }

    Size Natural(const Metrics& m) override { return Size{m.DluX(80), m.DluY(14)}; }

    void SetPlaceholder(const std::wstring& text) {
        placeholder_ = text;
        has_placeholder_ = true;
        if (made()) SendPlaceholder();
    }

    void SetAcceptDrops(bool accept) {
        accept_drops_ = accept;
        if (!made()) return;
        if (accept)
            AcceptDrops();
        else
            DragAcceptFiles(hwnd(), FALSE);
    }

    void OnFilesDropped(void (*f)(uiEntry*, int, const char* const*, void*), void* data) {
        on_dropped_ = f;
        data_ = data;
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
        if (!accept_drops_ || !on_dropped_) return;
        std::vector<const char*> names;
        for (const std::string& p : paths) names.push_back(p.c_str());
        names.push_back(nullptr);
        on_dropped_(Out<uiEntry>(this), static_cast<int>(paths.size()), names.data(), data_);
    }

    std::wstring placeholder_;
    bool has_placeholder_ = false;
    bool accept_drops_ = false;
    void (*on_dropped_)(uiEntry*, int, const char* const*, void*) = nullptr;
    void* data_ = nullptr;
};

}  // namespace kit

using kit::Entry;
using kit::From;

extern "C" {

UI_API uiEntry* uiNewEntry(void) noexcept {
    return kit::Guard<uiEntry*>(nullptr,
                                [&]() -> uiEntry* { return kit::Out<uiEntry>(new Entry()); });
}

UI_API char* uiEntryText(uiEntry* e) noexcept {
    return kit::Guard<char*>(nullptr, [&]() -> char* {
        Entry* entry = From<Entry>(e);
        return entry ? kit::CopyOut(entry->Text()) : kit::WindowTextOut(nullptr);
    });
}

UI_API void uiEntrySetText(uiEntry* e, const char* text) noexcept {
    kit::Guard([&] {
        if (Entry* entry = From<Entry>(e)) entry->SetText(kit::Widen(text));
    });
}

UI_API void uiEntrySetPlaceholder(uiEntry* e, const char* text) noexcept {
    kit::Guard([&] {
        if (Entry* entry = From<Entry>(e)) entry->SetPlaceholder(kit::Widen(text));
    });
}

UI_API void uiEntrySetAcceptDrops(uiEntry* e, int accept) noexcept {
    kit::Guard([&] {
        if (Entry* entry = From<Entry>(e)) entry->SetAcceptDrops(accept != 0);
    });
}

UI_API void uiEntryOnFilesDropped(uiEntry* e, void (*f)(uiEntry*, int, const char* const*, void*),
                                  void* data) noexcept {
    kit::Guard([&] {
        if (Entry* entry = From<Entry>(e)) entry->OnFilesDropped(f, data);
    });
}

}  // extern "C"
