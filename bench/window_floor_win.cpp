// The floor of the window start benchmark: the native controls of the benchmark's definition of
// 50 components made directly with CreateWindowEx, with no kit, no definition and no JSON, in
// the window class the window driver looks for, so the same driver times this program and
// nuvex.exe in the same run. What Nuvex takes beyond this program is its own cost; what this
// program takes is what the controls cost on the system (under Wine, most of the start).
//
// The kinds cycle as in bench/window_start_bench.py: text, int, float, check, combo, radio,
// check_array, file, folder, static_text, each with its caption, three items for the lists, and
// a default "Run" button last, placed where the kit places them at 96 DPI. The menu bar holds
// the same two menus as Nuvex's window. Usage: window_floor.exe [components] (default 50).
#include <windows.h>
// The Windows headers below need the types that windows.h declares.
#include <commctrl.h>

#include <cwchar>
#include <string>

namespace {

const wchar_t kWindowClass[] = L"NuvexWindow";
const int kMargin = 10;
const int kWidth = 380;
const int kGap = 6;
const int kCaptionHeight = 13;
const int kFieldHeight = 23;
const int kCheckHeight = 16;
const int kComboHeight = 21;
const int kSpinWidth = 46;
const int kArrowsWidth = 17;
const int kBrowseWidth = 88;
const int kRadioWidth = 60;
const int kComboWidth = 71;
const int kRunWidth = 90;
const int kRunHeight = 24;
const wchar_t* const kItems[] = {L"first", L"second", L"third"};
const DWORD kChild = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS;

enum class Kind { Text, Int, Float, Check, Combo, Radio, CheckArray, File, Folder, StaticText };
const Kind kKinds[] = {Kind::Text,  Kind::Int,        Kind::Float, Kind::Check,  Kind::Combo,
                       Kind::Radio, Kind::CheckArray, Kind::File,  Kind::Folder, Kind::StaticText};
const wchar_t* const kKindNames[] = {L"text",  L"int",         L"float", L"check",  L"combo",
                                     L"radio", L"check_array", L"file",  L"folder", L"static_text"};

class Form {
  public:
    Form(HWND parent, HFONT font) : parent_(parent), font_(font) {}

    void Add(int n) {
        const Kind kind = kKinds[n % 10];
        const std::wstring label = std::wstring(kKindNames[n % 10]) + L" " + std::to_wstring(n);
        if (kind == Kind::Check) {
            Make(WC_BUTTONW, label, WS_GROUP | WS_TABSTOP | BS_AUTOCHECKBOX, kMargin, kWidth,
                 kCheckHeight);
            y_ += kCheckHeight + kGap;
            return;
        }
        Make(WC_STATICW, label, WS_GROUP | SS_NOPREFIX, kMargin, kWidth, kCaptionHeight);
        y_ += kCaptionHeight + 1;
        switch (kind) {
            case Kind::Text:
                Field(L"", kWidth);
                break;
            case Kind::Int:
            case Kind::Float:
                Field(kind == Kind::Int ? L"0" : L"0.0", kSpinWidth);
                Make(UPDOWN_CLASSW, L"", WS_GROUP | UDS_HOTTRACK, kMargin + kSpinWidth,
                     kArrowsWidth, kFieldHeight);
                break;
            case Kind::Combo: {
                HWND combo =
                    Make(WC_COMBOBOXW, L"", WS_GROUP | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST,
                         kMargin, kComboWidth, kComboHeight);
                for (const wchar_t* item : kItems)
                    SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
                SendMessageW(combo, CB_SETCURSEL, 0, 0);
                y_ += kComboHeight;
                break;
            }
            case Kind::Radio:
            case Kind::CheckArray:
                for (int i = 0; i < 3; ++i) {
                    const bool radio = kind == Kind::Radio;
                    const DWORD style =
                        radio ? BS_AUTORADIOBUTTON | (i == 0 ? WS_GROUP | WS_TABSTOP : 0)
                              : WS_GROUP | WS_TABSTOP | BS_AUTOCHECKBOX;
                    HWND button = Make(WC_BUTTONW, kItems[i], style, kMargin,
                                       radio ? kRadioWidth : kWidth, kCheckHeight);
                    if (radio && i == 0) SendMessageW(button, BM_SETCHECK, BST_CHECKED, 0);
                    y_ += kCheckHeight;
                }
                break;
            case Kind::File:
            case Kind::Folder:
                Make(WC_EDITW, L"", WS_GROUP | WS_TABSTOP | ES_AUTOHSCROLL, kMargin,
                     kWidth - kBrowseWidth - 2, kFieldHeight, WS_EX_CLIENTEDGE);
                Make(WC_BUTTONW, L"Browse", WS_GROUP | WS_TABSTOP | BS_PUSHBUTTON,
                     kMargin + kWidth - kBrowseWidth, kBrowseWidth, kFieldHeight);
                y_ += kFieldHeight;
                break;
            case Kind::Check:
            case Kind::StaticText:
                y_ -= 1;
                break;
        }
        y_ += kGap;
    }

    void AddRunButton() {
        y_ += 1;
        Make(WC_BUTTONW, L"Run", WS_GROUP | WS_TABSTOP | BS_DEFPUSHBUTTON,
             kMargin + (kWidth - kRunWidth) / 2, kRunWidth, kRunHeight);
        y_ += kRunHeight + kMargin;
    }

    int height() const { return y_; }

  private:
    void Field(const wchar_t* text, int width) {
        Make(WC_EDITW, text, WS_GROUP | WS_TABSTOP | ES_AUTOHSCROLL, kMargin, width, kFieldHeight,
             WS_EX_CLIENTEDGE);
        y_ += kFieldHeight;
    }

    HWND Make(const wchar_t* cls, const std::wstring& text, DWORD style, int x, int width,
              int height, DWORD ex_style = 0) {
        HWND h = CreateWindowExW(ex_style, cls, text.c_str(), kChild | style, x, y_, width, height,
                                 parent_, reinterpret_cast<HMENU>(static_cast<INT_PTR>(next_id_++)),
                                 GetModuleHandleW(nullptr), nullptr);
        SendMessageW(h, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
        return h;
    }

    HWND parent_;
    HFONT font_;
    int y_ = kMargin;
    int next_id_ = 10000;
};

// The frame that holds every control. The system would hold a window to the screen's size; Nuvex's
// window keeps the size its content needs, and so does this one, so that both paint as much.
SIZE g_frame = {0, 0};

LRESULT CALLBACK WindowProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
        case WM_GETMINMAXINFO:
            reinterpret_cast<MINMAXINFO*>(lp)->ptMinTrackSize = {g_frame.cx, g_frame.cy};
            return 0;
        case WM_ACTIVATE:
            // Keys work at once, as in a dialog: the first control takes the focus.
            if (LOWORD(wp) != WA_INACTIVE) SetFocus(GetNextDlgTabItem(hwnd, nullptr, FALSE));
            return 0;
        case WM_CLOSE:
            DestroyWindow(hwnd);
            return 0;
        case WM_DESTROY:
            PostQuitMessage(0);
            return 0;
        case WM_COMMAND:
            if (LOWORD(wp) == 100) DestroyWindow(hwnd);  // Menu > Quit
            return 0;
        default:
            return DefWindowProcW(hwnd, msg, wp, lp);
    }
}

HMENU MenuBar() {
    HMENU bar = CreateMenu();
    HMENU menu = CreatePopupMenu();
    AppendMenuW(menu, MF_STRING, 100, L"Quit");
    AppendMenuW(bar, MF_POPUP | MF_STRING, reinterpret_cast<UINT_PTR>(menu), L"Menu");
    HMENU debug = CreatePopupMenu();
    AppendMenuW(debug, MF_STRING | MF_UNCHECKED, 101, L"Safe Mode");
    AppendMenuW(bar, MF_POPUP | MF_STRING, reinterpret_cast<UINT_PTR>(debug), L"Debug");
    return bar;
}

HFONT MessageFont(UINT dpi) {
    NONCLIENTMETRICSW ncm = {};
    ncm.cbSize = sizeof ncm;
    SystemParametersInfoForDpi(SPI_GETNONCLIENTMETRICS, sizeof ncm, &ncm, 0, dpi);
    return CreateFontIndirectW(&ncm.lfMessageFont);
}

int ComponentCount(const wchar_t* argument) {
    if (!argument) return 50;
    const int count = static_cast<int>(std::wcstol(argument, nullptr, 10));
    return count > 0 ? count : 50;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    SetProcessDpiAwarenessContext(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2);
    INITCOMMONCONTROLSEX icc = {
        sizeof icc, ICC_STANDARD_CLASSES | ICC_WIN95_CLASSES | ICC_UPDOWN_CLASS | ICC_BAR_CLASSES};
    InitCommonControlsEx(&icc);

    WNDCLASSEXW wc = {};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = WindowProc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.hIcon = LoadIconW(nullptr, IDI_APPLICATION);
    wc.lpszClassName = kWindowClass;
    if (!RegisterClassExW(&wc)) return 1;

    HWND window = CreateWindowExW(WS_EX_CONTROLPARENT, kWindowClass, L"Nuvex",
                                  WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, CW_USEDEFAULT,
                                  CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, nullptr, MenuBar(),
                                  GetModuleHandleW(nullptr), nullptr);
    if (!window) return 1;
    const UINT dpi = GetDpiForWindow(window);
    Form form(window, MessageFont(dpi));
    const int count = ComponentCount(argc > 1 ? argv[1] : nullptr);
    for (int n = 0; n < count; ++n) form.Add(n);
    form.AddRunButton();

    RECT frame = {0, 0, kWidth + 2 * kMargin, form.height()};
    AdjustWindowRectExForDpi(&frame, WS_OVERLAPPEDWINDOW, TRUE, WS_EX_CONTROLPARENT, dpi);
    g_frame = {frame.right - frame.left, frame.bottom - frame.top};
    SetWindowPos(window, nullptr, 0, 0, g_frame.cx, g_frame.cy,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    ShowWindow(window, SW_SHOW);
    UpdateWindow(window);
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        if (IsDialogMessageW(window, &msg)) continue;
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    return 0;
}
