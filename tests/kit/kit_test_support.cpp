/*
 * Finds, reads and measures the native windows behind kit controls, and runs a dialog while a
 * second process operates it. DriveDialog starts the driver first, since the dialog holds the
 * calling thread, and a watchdog thread bounds the wait. The driver's findings come back as lines
 * of a report file named after this process's id.
 */
#include "tests/kit/kit_test_support.h"

#include <cstdio>
#include <fstream>
#include <sstream>

#include "kit/win32/control.h"
#include "tests/support/beside_program_win.h"

namespace kittest {

std::wstring ClassOf(HWND h) {
    wchar_t cls[128] = L"";
    GetClassNameW(h, cls, 128);
    return cls;
}

std::wstring TextOf(HWND h) {
    // The extra character holds the terminating null; for "abc" the buffer is 4 long, the call
    // returns 3 and the resize drops the null.
    std::wstring text(GetWindowTextLengthW(h) + 1, L'\0');
    text.resize(GetWindowTextW(h, text.data(), static_cast<int>(text.size())));
    return text;
}

namespace {

struct FindState {
    std::wstring cls;
    std::vector<HWND> found;
};

BOOL CALLBACK Collect(HWND h, LPARAM lp) {
    auto* state = reinterpret_cast<FindState*>(lp);
    if (ClassOf(h) == state->cls) state->found.push_back(h);
    // Returning FALSE would end the enumeration at the first match.
    return TRUE;
}

}  // namespace

std::vector<HWND> PartsOf(uiControl* control, const wchar_t* cls) {
    std::vector<HWND> parts;
    for (HWND h : kit::From<kit::Control>(control)->natives())
        if (lstrcmpiW(ClassOf(h).c_str(), cls) == 0) parts.push_back(h);
    return parts;
}

std::vector<HWND> Find(HWND root, const wchar_t* cls) {
    FindState state{cls, {}};
    EnumChildWindows(root, Collect, reinterpret_cast<LPARAM>(&state));
    return state.found;
}

RECT RectIn(HWND h, HWND in) {
    RECT r;
    GetWindowRect(h, &r);
    // A RECT is laid out as two POINTs, hence the count of 2.
    MapWindowPoints(HWND_DESKTOP, in, reinterpret_cast<POINT*>(&r), 2);
    return r;
}

int Px(HWND window, int dip) { return MulDiv(dip, static_cast<int>(GetDpiForWindow(window)), 96); }

SIZE TextExtent(HWND control, const std::wstring& text) {
    HDC dc = GetDC(control);
    HGDIOBJ old =
        SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0)));
    SIZE s = {};
    GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &s);
    // The old font goes back before the DC is released.
    SelectObject(dc, old);
    ReleaseDC(control, dc);
    return s;
}

namespace {

std::wstring DriverPath() { return nuvex::BesideThisProgram(L"kit_dialog_driver.exe"); }

std::wstring ReportPath() {
    wchar_t dir[MAX_PATH];
    GetTempPathW(MAX_PATH, dir);
    return std::wstring(dir) + L"kit_dialog_report_" + std::to_wstring(GetCurrentProcessId()) +
           L".txt";
}

// If the driver gives up, nobody presses a button: close what is still open so the test ends.
DWORD WINAPI Watchdog(void* done) {
    // DriveDialog sets the event once the dialog has returned, so only a wait of a full 60 seconds
    // goes on to cancel dialogs.
    if (WaitForSingleObject(done, 60000) != WAIT_TIMEOUT) return 0;
    for (HWND h = FindWindowExW(nullptr, nullptr, L"#32770", nullptr); h;
         h = FindWindowExW(nullptr, h, L"#32770", nullptr)) {
        DWORD pid = 0;
        GetWindowThreadProcessId(h, &pid);
        // Other programs have windows of the same dialog class, so only those of this process are
        // cancelled.
        if (pid == GetCurrentProcessId()) PostMessageW(h, WM_COMMAND, IDCANCEL, 0);
    }
    return 0;
}

std::vector<std::string> ReadLines(const std::wstring& path) {
    std::vector<std::string> lines;
    FILE* f = _wfopen(path.c_str(), L"rb");
    if (!f) return lines;
    std::string all;
    char buf[4096];
    for (size_t n; (n = fread(buf, 1, sizeof buf, f)) > 0;) all.append(buf, n);
    fclose(f);
    std::istringstream in(all);
    // A last line without a newline still counts; a final newline adds no empty line.
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

}  // namespace

std::vector<std::string> DriveDialog(const std::wstring& button, const std::wstring& typed,
                                     void (*open)(void* data), void* data) {
    std::wstring report = ReportPath();
    // A report left under the same process id would otherwise be read as this run's.
    DeleteFileW(report.c_str());
    std::wstring cmd = L"\"" + DriverPath() + L"\" \"" + report + L"\" " +
                       std::to_wstring(GetCurrentProcessId()) + L" " + button;
    if (!typed.empty()) cmd += L" \"" + typed + L"\"";
    STARTUPINFOW si = {};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi = {};
    // CreateProcessW may write to the command line, so it gets the string's own buffer.
    if (!CreateProcessW(nullptr, cmd.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si,
                        &pi)) {
        ADD_FAILURE() << "cannot start the dialog driver";
        return {};
    }
    HANDLE done = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    HANDLE watchdog = CreateThread(nullptr, 0, Watchdog, done, 0, nullptr);
    open(data);
    SetEvent(done);
    // The watchdog waits on the event, so it must end before the handle is closed.
    WaitForSingleObject(watchdog, INFINITE);
    WaitForSingleObject(pi.hProcess, 60000);
    // Starting from 1 makes the check fail if the exit code can't be read; a driver still running
    // reports 259, which fails too.
    DWORD status = 1;
    GetExitCodeProcess(pi.hProcess, &status);
    EXPECT_EQ(status, 0u) << "the driver found no dialog";
    CloseHandle(watchdog);
    CloseHandle(done);
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
    return ReadLines(report);
}

}  // namespace kittest
