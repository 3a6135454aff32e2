// A user's hands and eyes on a program's windows, for the end-to-end tests: started once per
// scenario, it reads one command per line on standard input, each a JSON array such as
// ["tree", 65620], and answers each with one JSON object on one line of standard output.
//
//   ["find", exe, class, ms]      a visible top-level window of class owned by the program at exe
//   ["box", exe, ms]              the visible message box (#32770) of that program; "ago_ms"
//                                 says when it was first seen
//   ["text", hwnd]                the window's text (a top-level window's title)
//   ["fulltext", hwnd]            the whole text of a window, however long (an output view)
//   ["tree", hwnd]                every window inside hwnd, depth first in tab (z) order
//   ["settext", hwnd, text]       a click into the field, then WM_SETTEXT, as typing would leave it
//   ["click", hwnd]               BM_CLICK, posted so a box that the click opens cannot block us
//   ["mouseclick", hwnd, n, ms]   n real left clicks (1 when not given) at the middle of hwnd, ms
//                                 apart (input to the display)
//   ["key", vk, [vk, ...]]        a key pressed and released on the keyboard while the keys of the
//                                 list (modifiers such as VK_SHIFT) are held (input to the display)
//   ["select", hwnd, index]       CB_SETCURSEL and the CBN_SELCHANGE a user's pick sends
//   ["menus", hwnd]               the menu bar, with the ids of its items
//   ["command", hwnd, id]         the WM_COMMAND that choosing menu item id sends
//   ["press", hwnd, id]           presses the button with that id in a box (IDOK is 1)
//   ["close", hwnd]               WM_CLOSE, as the window's close button sends it
//   ["place", hwnd, x, y, w, h]   the frame moved to x, y and sized for a w x h client area
//   ["focus", hwnd]               the window that has the keyboard focus in hwnd's thread
//   ["acc", hwnd]                 what the system's accessibility interface (IAccessible of
//                                 the window's client) says of hwnd: name, description, role
//   ["ping", hwnd, ms]            does the window's thread answer a message within ms?
//   ["paint", hwnd, ms]           invalidates hwnd: is it painted again within ms?
//   ["memory", pid]               working set and its peak of a process
//   ["gone", hwnd, ms]            waits until hwnd no longer exists
//   ["shown", hwnd, text, ms]     waits until a visible window inside hwnd shows text; cheap
//                                 enough to time a start with (no message to the program)
//   ["settled", hwnd, ms]         waits until the window answers and nothing in it waits to be
//                                 painted (what a user sees is complete); "ago_ms" says when
//
// Every answer has "ok"; a failed one has "error" as well.
#include <windows.h>
// The Windows headers below need the types that windows.h declares.
#include <commctrl.h>
#include <oleacc.h>
#include <psapi.h>
#include <rapidjson/document.h>

#include <cstdio>
#include <functional>
#include <iostream>
#include <string>
#include <vector>

#include "tests/support/beside_program_win.h"
#include "tests/window/driver_util.h"
#include "tests/window/menu_reader.h"

namespace nuvex {
namespace {

using Args = rapidjson::Value::ConstArray;

std::wstring g_probe_dll;

void Key(JsonWriter& w, const char* key, const std::string& value) {
    w.Key(key);
    w.String(value.c_str(), static_cast<rapidjson::SizeType>(value.size()));
}

uint64_t Number(const Args& a, rapidjson::SizeType i) {
    return a.Size() > i && a[i].IsUint64() ? a[i].GetUint64() : 0;
}

std::string Str(const Args& a, rapidjson::SizeType i) {
    return a.Size() > i && a[i].IsString() ? a[i].GetString() : std::string();
}

bool IsClass(HWND h, const wchar_t* cls) { return lstrcmpiW(ClassOf(h).c_str(), cls) == 0; }

// Polls found() every 5 ms until it gives a window or ms have passed.
HWND WaitFor(DWORD ms, const std::function<HWND()>& found) {
    DWORD start = GetTickCount();
    for (;;) {
        if (HWND h = found()) return h;
        if (GetTickCount() - start >= ms) return nullptr;
        Sleep(5);
    }
}

HWND VisibleTop(const std::wstring& exe, const wchar_t* cls) {
    for (HWND h : TopLevelsOf(exe, cls))
        if (IsWindowVisible(h)) return h;
    return nullptr;
}

void Find(const Args& a, JsonWriter& w) {
    std::wstring exe = Wide(Str(a, 1)), cls = Wide(Str(a, 2));
    HWND h =
        WaitFor(static_cast<DWORD>(Number(a, 3)), [&] { return VisibleTop(exe, cls.c_str()); });
    w.Key("ok");
    w.Bool(h != nullptr);
    if (!h) return;
    w.Key("hwnd");
    w.Uint64(IdOf(h));
    w.Key("pid");
    w.Uint(ProcessOf(h));
}

BOOL CALLBACK Collect(HWND h, LPARAM lp) {
    reinterpret_cast<std::vector<HWND>*>(lp)->push_back(h);
    return TRUE;
}

std::vector<HWND> Descendants(HWND parent) {
    std::vector<HWND> all;
    EnumChildWindows(parent, Collect, reinterpret_cast<LPARAM>(&all));
    return all;
}

// The pick only: reading every item costs two messages to the program per item, seconds for a
// long list under Wine, and the window text is the picked item's already.
void ComboPick(HWND h, JsonWriter& w) {
    DWORD_PTR selected = 0;
    SendMessageTimeoutW(h, CB_GETCURSEL, 0, 0, SMTO_ABORTIFHUNG, 500, &selected);
    w.Key("selected");
    w.Int(static_cast<int>(static_cast<LRESULT>(selected)));
}

void Describe(HWND h, JsonWriter& w) {
    w.StartObject();
    w.Key("hwnd");
    w.Uint64(IdOf(h));
    w.Key("parent");
    w.Uint64(IdOf(GetParent(h)));
    Key(w, "class", Utf8(ClassOf(h)));
    w.Key("style");
    w.Uint(static_cast<unsigned>(GetWindowLongW(h, GWL_STYLE)));
    w.Key("id");
    w.Int(GetDlgCtrlID(h));
    Key(w, "text", Utf8(TextOf(h, nullptr)));
    // IsWindowVisible also looks at the ancestors, as a user's eye does.
    w.Key("visible");
    w.Bool(IsWindowVisible(h) != 0);
    w.Key("enabled");
    w.Bool(IsWindowEnabled(h) != 0);
    RECT r = {};
    GetWindowRect(h, &r);
    w.Key("rect");
    w.StartArray();
    for (LONG v : {r.left, r.top, r.right - r.left, r.bottom - r.top}) w.Int(v);
    w.EndArray();
    if (IsClass(h, L"Button")) {
        DWORD_PTR check = 0;
        SendMessageTimeoutW(h, BM_GETCHECK, 0, 0, SMTO_ABORTIFHUNG, 500, &check);
        w.Key("checked");
        w.Bool(check == BST_CHECKED);
    }
    if (IsClass(h, L"ComboBox")) ComboPick(h, w);
    if (IsClass(h, PROGRESS_CLASSW)) {
        DWORD_PTR position = 0;
        SendMessageTimeoutW(h, PBM_GETPOS, 0, 0, SMTO_ABORTIFHUNG, 500, &position);
        w.Key("value");
        w.Int(static_cast<int>(position));
    }
    w.EndObject();
}

void IntPair(JsonWriter& w, const char* key, int first, int second) {
    w.Key(key);
    w.StartArray();
    w.Int(first);
    w.Int(second);
    w.EndArray();
}

void Tree(const Args& a, JsonWriter& w) {
    HWND top = HwndOf(Number(a, 1));
    w.Key("ok");
    w.Bool(IsWindow(top) != 0);
    RECT client = {}, frame = {};
    GetClientRect(top, &client);
    GetWindowRect(top, &frame);
    IntPair(w, "client", client.right, client.bottom);
    IntPair(w, "frame", frame.left, frame.top);
    w.Key("dpi");
    w.Uint(GetDpiForWindow(top));
    w.Key("enabled");
    w.Bool(IsWindowEnabled(top) != 0);
    w.Key("windows");
    w.StartArray();
    for (HWND h : Descendants(top)) Describe(h, w);
    w.EndArray();
}

void Ok(JsonWriter& w, bool ok, const char* error = "no such window") {
    w.Key("ok");
    w.Bool(ok);
    if (!ok) Key(w, "error", error);
}

// The frame's corner at x, y and a client area of width x height, in pixels: where a user's drag
// of the frame and its edges leaves the window.
void Place(const Args& a, JsonWriter& w) {
    HWND h = HwndOf(Number(a, 1));
    RECT frame = {}, client = {};
    if (!GetWindowRect(h, &frame) || !GetClientRect(h, &client)) return Ok(w, false);
    int extra_w = (frame.right - frame.left) - client.right;
    int extra_h = (frame.bottom - frame.top) - client.bottom;
    BOOL moved =
        SetWindowPos(h, nullptr, static_cast<int>(Number(a, 2)), static_cast<int>(Number(a, 3)),
                     static_cast<int>(Number(a, 4)) + extra_w,
                     static_cast<int>(Number(a, 5)) + extra_h, SWP_NOZORDER | SWP_NOACTIVATE);
    Ok(w, moved != 0, "the window was not moved");
}

void SetText(const Args& a, JsonWriter& w) {
    HWND h = HwndOf(Number(a, 1));
    std::wstring text = Wide(Str(a, 2));
    DWORD_PTR result = 0;
    // A user clicks into the field first, so it has the focus and loses it to the next click.
    for (UINT msg : {WM_LBUTTONDOWN, WM_LBUTTONUP})
        SendMessageTimeoutW(h, msg, msg == WM_LBUTTONDOWN ? MK_LBUTTON : 0, MAKELPARAM(2, 2),
                            SMTO_ABORTIFHUNG, 2000, &result);
    Ok(w,
       IsWindow(h) && SendMessageTimeoutW(h, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()),
                                          SMTO_ABORTIFHUNG, 2000, &result));
}

void MouseClick(const Args& a, JsonWriter& w) {
    HWND h = HwndOf(Number(a, 1));
    RECT r = {};
    if (!IsWindow(h) || !GetWindowRect(h, &r)) return Ok(w, false);
    SetCursorPos((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    INPUT input[2] = {};
    input[0].type = input[1].type = INPUT_MOUSE;
    input[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    input[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
    const uint64_t clicks = a.Size() > 2 ? Number(a, 2) : 1;
    bool sent = true;
    for (uint64_t i = 0; i < clicks && sent; ++i) {
        if (i > 0) Sleep(static_cast<DWORD>(Number(a, 3)));
        sent = SendInput(2, input, sizeof(INPUT)) == 2;
    }
    Ok(w, sent, "input refused");
}

INPUT KeyInput(WORD vk, bool up) {
    INPUT input = {};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = vk;
    input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
    return input;
}

void Key(const Args& a, JsonWriter& w) {
    std::vector<WORD> held;
    if (a.Size() > 2 && a[2].IsArray())
        for (const rapidjson::Value& vk : a[2].GetArray())
            if (vk.IsUint()) held.push_back(static_cast<WORD>(vk.GetUint()));
    std::vector<INPUT> input;
    for (WORD vk : held) input.push_back(KeyInput(vk, false));
    input.push_back(KeyInput(static_cast<WORD>(Number(a, 1)), false));
    input.push_back(KeyInput(static_cast<WORD>(Number(a, 1)), true));
    for (auto vk = held.rbegin(); vk != held.rend(); ++vk) input.push_back(KeyInput(*vk, true));
    const UINT count = static_cast<UINT>(input.size());
    Ok(w, SendInput(count, input.data(), sizeof(INPUT)) == count, "input refused");
}

void Select(const Args& a, JsonWriter& w) {
    HWND h = HwndOf(Number(a, 1));
    DWORD_PTR result = 0;
    bool ok = IsWindow(h) && SendMessageTimeoutW(h, CB_SETCURSEL, Number(a, 2), 0, SMTO_ABORTIFHUNG,
                                                 2000, &result);
    if (ok)
        PostMessageW(GetParent(h), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(h), CBN_SELCHANGE),
                     reinterpret_cast<LPARAM>(h));
    Ok(w, ok && static_cast<LRESULT>(result) != CB_ERR, "no such item");
}

void Menus(const Args& a, JsonWriter& w) {
    std::string menus = ReadMenus(HwndOf(Number(a, 1)), g_probe_dll);
    Ok(w, !menus.empty(), "menus not readable");
    if (menus.empty()) return;
    w.Key("menus");
    w.RawValue(menus.c_str(), menus.size(), rapidjson::kArrayType);
}

HWND BoxOf(const std::wstring& exe) {
    HWND h = VisibleTop(exe, L"#32770");
    return h;
}

// Its answer says how many ms ago the box was first seen, since the pause before its controls
// are read and the reading take a while themselves.
void Box(const Args& a, JsonWriter& w) {
    std::wstring exe = Wide(Str(a, 1));
    HWND box = WaitFor(static_cast<DWORD>(Number(a, 2)), [&] { return BoxOf(exe); });
    LARGE_INTEGER frequency, seen_at, now;
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&seen_at);
    w.Key("ok");
    w.Bool(box != nullptr);
    if (!box) return;
    Sleep(100);  // the box fills its controls right after it shows
    w.Key("hwnd");
    w.Uint64(IdOf(box));
    Key(w, "title", Utf8(TextOf(box, nullptr)));
    w.Key("owner");
    w.Uint64(IdOf(GetWindow(box, GW_OWNER)));
    w.Key("windows");
    w.StartArray();
    for (HWND h : Descendants(box)) Describe(h, w);
    w.EndArray();
    QueryPerformanceCounter(&now);
    w.Key("ago_ms");
    w.Double(static_cast<double>(now.QuadPart - seen_at.QuadPart) * 1000.0 /
             static_cast<double>(frequency.QuadPart));
}

void FullText(HWND h, JsonWriter& w) {
    DWORD_PTR length = 0;
    bool ok = SendMessageTimeoutW(h, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, 2000, &length);
    std::wstring text(length + 1, L'\0');
    ok =
        ok && SendMessageTimeoutW(h, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()),
                                  SMTO_ABORTIFHUNG, 5000, &length);
    Ok(w, ok, "no answer");
    text.resize(ok ? length : 0);
    Key(w, "text", Utf8(text));
}

void Press(const Args& a, JsonWriter& w) {
    HWND box = HwndOf(Number(a, 1));
    int id = static_cast<int>(Number(a, 2));
    HWND button = GetDlgItem(box, id);
    Ok(w,
       button && PostMessageW(box, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                              reinterpret_cast<LPARAM>(button)),
       "no such button");
}

void Ping(const Args& a, JsonWriter& w) {
    HWND h = HwndOf(Number(a, 1));
    DWORD start = GetTickCount();
    DWORD_PTR result = 0;
    bool answered = SendMessageTimeoutW(h, WM_NULL, 0, 0, SMTO_ABORTIFHUNG | SMTO_BLOCK,
                                        static_cast<UINT>(Number(a, 2)), &result) != 0;
    Ok(w, IsWindow(h) != 0);
    w.Key("answered");
    w.Bool(answered);
    w.Key("ms");
    w.Uint(GetTickCount() - start);
}

void Paint(const Args& a, JsonWriter& w) {
    HWND h = HwndOf(Number(a, 1));
    DWORD start = GetTickCount();
    RedrawWindow(h, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
    bool painted = WaitFor(static_cast<DWORD>(Number(a, 2)), [&] {
                       return GetUpdateRect(h, nullptr, FALSE) ? nullptr : h;
                   }) != nullptr;
    Ok(w, IsWindow(h) != 0);
    w.Key("painted");
    w.Bool(painted);
    w.Key("ms");
    w.Uint(GetTickCount() - start);
}

void Memory(const Args& a, JsonWriter& w) {
    HANDLE process = OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE,
                                 static_cast<DWORD>(Number(a, 1)));
    PROCESS_MEMORY_COUNTERS counters = {};
    counters.cb = sizeof counters;
    bool ok = process && GetProcessMemoryInfo(process, &counters, sizeof counters);
    if (process) CloseHandle(process);
    Ok(w, ok, "no such process");
    w.Key("working_set");
    w.Uint64(counters.WorkingSetSize);
    w.Key("peak_working_set");
    w.Uint64(counters.PeakWorkingSetSize);
}

void Gone(const Args& a, JsonWriter& w) {
    HWND h = HwndOf(Number(a, 1));
    Ok(w,
       WaitFor(static_cast<DWORD>(Number(a, 2)), [&] { return IsWindow(h) ? nullptr : h; }) !=
           nullptr,
       "still there");
}

HWND VisibleChildWithText(HWND top, const std::wstring& text) {
    for (HWND h : Descendants(top)) {
        wchar_t buffer[1024] = L"";
        int n = InternalGetWindowText(h, buffer, 1024);
        if (text.compare(0, std::wstring::npos, buffer, n > 0 ? n : 0) == 0 && IsWindowVisible(h))
            return h;
    }
    return nullptr;
}

void Shown(const Args& a, JsonWriter& w) {
    HWND top = HwndOf(Number(a, 1));
    std::wstring text = Wide(Str(a, 2));
    DWORD start = GetTickCount();
    HWND found = nullptr;
    while (!(found = VisibleChildWithText(top, text)) && IsWindow(top) &&
           GetTickCount() - start < Number(a, 3))
        Sleep(5);
    Ok(w, found != nullptr, "not shown");
}

bool PaintPending(HWND top) {
    if (GetUpdateRect(top, nullptr, FALSE)) return true;
    for (HWND h : Descendants(top))
        if (IsWindowVisible(h) && GetUpdateRect(h, nullptr, FALSE)) return true;
    return false;
}

// Its answer says how many ms ago the window answered with nothing left to paint, since the
// look at everything inside it takes a while itself.
void Settled(const Args& a, JsonWriter& w) {
    HWND top = HwndOf(Number(a, 1));
    UINT ms = static_cast<UINT>(Number(a, 2));
    LARGE_INTEGER frequency, answered_at = {}, now;
    QueryPerformanceFrequency(&frequency);
    bool settled = WaitFor(ms, [&]() -> HWND {
                       DWORD_PTR result = 0;
                       if (!SendMessageTimeoutW(top, WM_NULL, 0, 0, SMTO_ABORTIFHUNG | SMTO_BLOCK,
                                                ms, &result))
                           return nullptr;
                       QueryPerformanceCounter(&answered_at);
                       return PaintPending(top) ? nullptr : top;
                   }) != nullptr;
    QueryPerformanceCounter(&now);
    Ok(w, settled, "not settled");
    w.Key("ago_ms");
    w.Double(static_cast<double>(now.QuadPart - answered_at.QuadPart) * 1000.0 /
             static_cast<double>(frequency.QuadPart));
}

void Focus(const Args& a, JsonWriter& w) {
    HWND h = HwndOf(Number(a, 1));
    GUITHREADINFO info = {};
    info.cbSize = sizeof info;
    bool ok = IsWindow(h) && GetGUIThreadInfo(GetWindowThreadProcessId(h, nullptr), &info);
    Ok(w, ok);
    w.Key("focus");
    w.Uint64(ok ? IdOf(info.hwndFocus) : 0);
}

// A text of IAccessible, or null when it gives none.
void AccText(JsonWriter& w, const char* key, HRESULT hr, BSTR text) {
    w.Key(key);
    if (SUCCEEDED(hr) && hr != S_FALSE && text) {
        std::string utf8 = Utf8(text);
        w.String(utf8.c_str(), static_cast<rapidjson::SizeType>(utf8.size()));
    } else {
        w.Null();
    }
    if (text) SysFreeString(text);
}

void Acc(const Args& a, JsonWriter& w) {
    HWND h = HwndOf(Number(a, 1));
    IAccessible* acc = nullptr;
    HRESULT hr = IsWindow(h)
                     ? AccessibleObjectFromWindow(h, static_cast<DWORD>(OBJID_CLIENT),
                                                  IID_IAccessible, reinterpret_cast<void**>(&acc))
                     : E_FAIL;
    Ok(w, SUCCEEDED(hr) && acc, "no accessible object");
    if (!acc) return;
    VARIANT self;
    VariantInit(&self);
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    BSTR name = nullptr, description = nullptr;
    AccText(w, "name", acc->get_accName(self, &name), name);
    AccText(w, "description", acc->get_accDescription(self, &description), description);
    VARIANT role;
    VariantInit(&role);
    w.Key("role");
    w.Int(SUCCEEDED(acc->get_accRole(self, &role)) && role.vt == VT_I4 ? role.lVal : -1);
    acc->Release();
}

void Post(HWND h, UINT msg, WPARAM wp, JsonWriter& w) {
    Ok(w, IsWindow(h) && PostMessageW(h, msg, wp, 0));
}

void Answer(const std::string& line, JsonWriter& w) {
    rapidjson::Document command;
    command.Parse(line.c_str(), line.size());
    if (command.HasParseError() || !command.IsArray() || command.Empty() || !command[0].IsString())
        return Ok(w, false, "not a command");
    const rapidjson::Document& view = command;
    Args a = view.GetArray();
    std::string name = a[0].GetString();
    HWND h = HwndOf(Number(a, 1));
    if (name == "find") return Find(a, w);
    if (name == "box") return Box(a, w);
    if (name == "tree") return Tree(a, w);
    if (name == "text") {
        Ok(w, IsWindow(h) != 0);
        return Key(w, "text", Utf8(TextOf(h, nullptr)));
    }
    if (name == "fulltext") return FullText(h, w);
    if (name == "settext") return SetText(a, w);
    if (name == "click") return Post(h, BM_CLICK, 0, w);
    if (name == "mouseclick") return MouseClick(a, w);
    if (name == "select") return Select(a, w);
    if (name == "key") return Key(a, w);
    if (name == "menus") return Menus(a, w);
    if (name == "command") return Post(h, WM_COMMAND, MAKEWPARAM(Number(a, 2), 0), w);
    if (name == "press") return Press(a, w);
    if (name == "close") return Post(h, WM_CLOSE, 0, w);
    if (name == "place") return Place(a, w);
    if (name == "focus") return Focus(a, w);
    if (name == "acc") return Acc(a, w);
    if (name == "ping") return Ping(a, w);
    if (name == "paint") return Paint(a, w);
    if (name == "memory") return Memory(a, w);
    if (name == "gone") return Gone(a, w);
    if (name == "shown") return Shown(a, w);
    if (name == "settled") return Settled(a, w);
    Ok(w, false, "unknown command");
}

}  // namespace
}  // namespace nuvex

int wmain() {
    using namespace nuvex;
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    g_probe_dll = BesideThisProgram(L"menu_probe.dll");
    std::string line;
    while (std::getline(std::cin, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        rapidjson::StringBuffer buffer;
        JsonWriter w(buffer);
        w.StartObject();
        Answer(line, w);
        w.EndObject();
        std::fwrite(buffer.GetString(), 1, buffer.GetSize(), stdout);
        std::fputc('\n', stdout);
        std::fflush(stdout);
    }
    return 0;
}
