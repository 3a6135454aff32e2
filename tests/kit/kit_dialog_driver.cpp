// The user's hand for the kit's dialogs: started by kit_test just before it opens a modal dialog,
// this program finds the dialog of that process the way a user sees it (a top-level window of
// class #32770), writes down what it shows, types into its file-name box and presses a button.
//
//   kit_dialog_driver <report file> <process id> <ok|cancel> [text for the file-name box]
//
// The report is UTF-8, one "key: value" line per fact. Exit status 0 when the dialog was found
// and the button pressed, 2 when no dialog appeared within the time-out.
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

#include "tests/support/wide_text.h"

namespace {

struct Search {
    DWORD pid;
    HWND found;
};

std::wstring ClassOf(HWND h) {
    wchar_t cls[128] = L"";
    GetClassNameW(h, cls, 128);
    return cls;
}

std::wstring TextOf(HWND h) {
    wchar_t text[1024] = L"";
    SendMessageW(h, WM_GETTEXT, 1024, reinterpret_cast<LPARAM>(text));
    return text;
}

BOOL CALLBACK FindDialog(HWND h, LPARAM lp) {
    auto* search = reinterpret_cast<Search*>(lp);
    DWORD pid = 0;
    GetWindowThreadProcessId(h, &pid);
    if (pid == search->pid && IsWindowVisible(h) && ClassOf(h) == L"#32770") {
        search->found = h;
        return FALSE;
    }
    return TRUE;
}

HWND WaitForDialog(DWORD pid) {
    for (int i = 0; i < 300; ++i) {  // 30 seconds
        Search search{pid, nullptr};
        EnumWindows(FindDialog, reinterpret_cast<LPARAM>(&search));
        if (search.found) return search.found;
        Sleep(100);
    }
    return nullptr;
}

BOOL CALLBACK Collect(HWND h, LPARAM lp) {
    reinterpret_cast<std::vector<HWND>*>(lp)->push_back(h);
    return TRUE;
}

std::vector<HWND> Descendants(HWND dialog) {
    std::vector<HWND> all;
    EnumChildWindows(dialog, Collect, reinterpret_cast<LPARAM>(&all));
    return all;
}

void Report(FILE* out, HWND dialog) {
    std::fprintf(out, "title: %s\n", nuvex::Narrow(TextOf(dialog)).c_str());
    std::fprintf(
        out, "owner: %llu\n",
        static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(GetWindow(dialog, GW_OWNER))));
    for (HWND h : Descendants(dialog)) {
        std::wstring cls = ClassOf(h);
        if (!IsWindowVisible(h)) continue;
        if (cls == L"Static" && !TextOf(h).empty())
            std::fprintf(out, "static: %s\n", nuvex::Narrow(TextOf(h)).c_str());
        if (cls == L"Static" && SendMessageW(h, STM_GETICON, 0, 0))
            std::fprintf(out, "icon: yes\n");
        if (cls == L"Button") std::fprintf(out, "button: %s\n", nuvex::Narrow(TextOf(h)).c_str());
        if (cls == L"ComboBox") {
            LRESULT n = SendMessageW(h, CB_GETCOUNT, 0, 0);
            for (LRESULT i = 0; i < n; ++i) {
                wchar_t item[512] = L"";
                if (SendMessageW(h, CB_GETLBTEXTLEN, i, 0) < 511)
                    SendMessageW(h, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(item));
                std::fprintf(out, "combo %d: %s\n", GetDlgCtrlID(h), nuvex::Narrow(item).c_str());
            }
            if (n > 0) std::fprintf(out, "picked: %s\n", nuvex::Narrow(TextOf(h)).c_str());
        }
    }
}

// The file-name box: the first visible edit field (on its own or inside a combo box).
HWND FileNameBox(HWND dialog) {
    for (HWND h : Descendants(dialog))
        if (IsWindowVisible(h) && ClassOf(h) == L"Edit") return h;
    return nullptr;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc < 4) return 1;
    FILE* out = _wfopen(argv[1], L"wb");
    if (!out) return 1;
    HWND dialog = WaitForDialog(static_cast<DWORD>(_wtoi(argv[2])));
    if (!dialog) {
        std::fprintf(out, "error: no dialog\n");
        std::fclose(out);
        return 2;
    }
    Sleep(300);  // let the dialog fill its lists before they are read
    Report(out, dialog);
    if (argc > 4) {
        HWND box = FileNameBox(dialog);
        std::fprintf(out, "typed: %s\n", box ? "yes" : "no");
        if (box) SendMessageW(box, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(argv[4]));
    }
    std::fclose(out);
    int button = std::wstring(argv[3]) == L"ok" ? IDOK : IDCANCEL;
    PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(dialog, button)));
    return 0;
}
