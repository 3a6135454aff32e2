// What the kit's Win32 tests add to the shared fixture: reaching the native controls behind the
// kit's handles and measuring them.
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit/ui.h"
#include "tests/kit/kit_probe.h"
#include "tests/kit/kit_window.h"

namespace kittest {

using kitprobe::Pump;

template <class T>
HWND H(T* control) {
    return reinterpret_cast<HWND>(uiControlHandle(uiControl(control)));
}

std::wstring ClassOf(HWND h);
std::wstring TextOf(HWND h);
// Every descendant of root of the given window class, in the order Windows keeps them.
std::vector<HWND> Find(HWND root, const wchar_t* cls);
// The native windows of the given class that make up a control (a spinbox's edit field, a radio
// group's buttons), in tab order.
std::vector<HWND> PartsOf(uiControl* control, const wchar_t* cls);
template <class T>
std::vector<HWND> Parts(T* control, const wchar_t* cls) {
    return PartsOf(uiControl(control), cls);
}
// A native window's rectangle in the client coordinates of `in`, and its measures.
RECT RectIn(HWND h, HWND in);
inline int Width(const RECT& r) { return r.right - r.left; }
inline int Height(const RECT& r) { return r.bottom - r.top; }
// Device pixels for device-independent ones at the DPI of a window.
int Px(HWND window, int dip);
// The extent of text in the font the control uses.
SIZE TextExtent(HWND control, const std::wstring& text);

// The shared window, with its native handle.
class WindowTest : public WindowFixture {
  protected:
    HWND hwnd() const { return H(window_); }
};

// Opens a dialog with `open` while kit_dialog_driver handles it from outside; returns its report
// (see kit_dialog_driver.cpp) and the result of `open` through *result.
std::vector<std::string> DriveDialog(const std::wstring& button, const std::wstring& typed,
                                     void (*open)(void* data), void* data);

}  // namespace kittest
