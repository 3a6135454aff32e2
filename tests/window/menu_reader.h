// Reads the menu bar of a window that belongs to another program.
#pragma once

#include <windows.h>

#include <string>

namespace nuvex {

// The menus as a JSON array of {"name", "items": [{"id", "checked", "enabled", "name"}]}, read
// inside the program that owns the window by menu_probe.dll. probe_dll is the full path of that
// library. Empty when the program could not be reached.
std::string ReadMenus(HWND window, const std::wstring& probe_dll);

}  // namespace nuvex
