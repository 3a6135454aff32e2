// Loaded into the program under test by window_driver: Wine keeps a window's menus in the
// process that made them, so another process cannot read them (GetMenuItemCount answers -1
// there). A thread the driver starts in the program calls ProbeMenus, which writes the menu bar of
// one window into a block the driver then reads back.
#include "tests/window/menu_probe.h"

#include <windows.h>

#include <cstdio>
#include <cstring>

namespace {

// Appends text to the block, escaped as a JSON string body; false when the block is full.
bool Append(MenuProbeBlock* block, const char* text) {
    size_t used = std::strlen(block->text);
    size_t n = std::strlen(text);
    if (used + n + 1 > sizeof block->text) return false;
    std::memcpy(block->text + used, text, n + 1);
    return true;
}

bool AppendName(MenuProbeBlock* block, HMENU menu, UINT position) {
    wchar_t wide[256] = L"";
    GetMenuStringW(menu, position, wide, 256, MF_BYPOSITION);
    char utf8[1024] = "";
    WideCharToMultiByte(CP_UTF8, 0, wide, -1, utf8, sizeof utf8, nullptr, nullptr);
    char escaped[2048];
    size_t at = 0;
    for (const char* p = utf8; *p && at + 8 < sizeof escaped; ++p) {
        unsigned char c = static_cast<unsigned char>(*p);
        if (c == '"' || c == '\\') {
            escaped[at++] = '\\';
            escaped[at++] = static_cast<char>(c);
        } else if (c < 0x20) {
            at += std::snprintf(escaped + at, sizeof escaped - at, "\\u%04x", c);
        } else {
            escaped[at++] = static_cast<char>(c);
        }
    }
    escaped[at] = '\0';
    return Append(block, "\"") && Append(block, escaped) && Append(block, "\"");
}

bool AppendItems(MenuProbeBlock* block, HMENU popup) {
    int count = GetMenuItemCount(popup);
    for (int i = 0; i < count; ++i) {
        char head[96];
        UINT state = GetMenuState(popup, static_cast<UINT>(i), MF_BYPOSITION);
        std::snprintf(head, sizeof head,
                      "%s{\"id\":%u,\"checked\":%s,\"enabled\":%s,\"name\":", i ? "," : "",
                      GetMenuItemID(popup, i), (state & MF_CHECKED) ? "true" : "false",
                      (state & (MF_DISABLED | MF_GRAYED)) ? "false" : "true");
        if (!Append(block, head) || !AppendName(block, popup, static_cast<UINT>(i)) ||
            !Append(block, "}"))
            return false;
    }
    return true;
}

}  // namespace

extern "C" __declspec(dllexport) DWORD WINAPI ProbeMenus(void* arg) {
    auto* block = static_cast<MenuProbeBlock*>(arg);
    block->text[0] = '\0';
    HMENU bar = GetMenu(reinterpret_cast<HWND>(static_cast<uintptr_t>(block->hwnd)));
    int count = bar ? GetMenuItemCount(bar) : 0;
    bool ok = Append(block, "[");
    for (int i = 0; ok && i < count; ++i) {
        ok = Append(block, i ? ",{\"name\":" : "{\"name\":") &&
             AppendName(block, bar, static_cast<UINT>(i)) && Append(block, ",\"items\":[") &&
             AppendItems(block, GetSubMenu(bar, i)) && Append(block, "]}");
    }
    ok = ok && Append(block, "]");
    block->done = ok ? 1 : 2;
    return ok ? 0 : 1;
}
