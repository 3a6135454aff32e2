// Small pieces every part of window_driver shares: texts, classes and the answer writer.
#pragma once

#include <windows.h>

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <string>
#include <vector>

namespace nuvex {

using JsonWriter = rapidjson::Writer<rapidjson::StringBuffer>;

std::string Utf8(const std::wstring& w);
std::wstring Wide(const std::string& s);
std::wstring ClassOf(HWND h);
// The text the window shows. Asked with a time-out, so a program that does not answer cannot
// stop the driver; then the text the system keeps for the window is taken instead and answered
// is cleared.
std::wstring TextOf(HWND h, bool* answered);
// The full path of the program that owns the window, as Windows spells it.
std::wstring ImageOfWindow(HWND h);
DWORD ProcessOf(HWND h);
// Top-level windows of the program at exe (case-insensitive), in the system's order.
std::vector<HWND> TopLevelsOf(const std::wstring& exe, const wchar_t* cls);
// A window handle as the protocol spells it: a plain number.
uint64_t IdOf(HWND h);
HWND HwndOf(uint64_t id);

}  // namespace nuvex
