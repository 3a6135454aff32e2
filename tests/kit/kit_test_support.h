// What the kit's tests share: starting the kit once, reaching the native controls behind the
// kit's handles, handling pending events, and a window to put controls in.
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit/ui.h"
#include "tests/kit/kit_probe.h"

namespace kittest {

void StartKit();
using kitprobe::Pump;

template <class T>
HWND H(T* control) {
    return reinterpret_cast<HWND>(uiControlHandle(uiControl(control)));
}

std::wstring ClassOf(HWND h);
std::wstring TextOf(HWND h);
// Every descendant of root of the given window class, in the order Windows keeps them.
std::vector<HWND> Find(HWND root, const wchar_t* cls);
// A native window's rectangle in the client coordinates of `in`, and its measures.
RECT RectIn(HWND h, HWND in);
inline int Width(const RECT& r) { return r.right - r.left; }
inline int Height(const RECT& r) { return r.bottom - r.top; }
// Device pixels for device-independent ones at the DPI of a window.
int Px(HWND window, int dip);
// The extent of text in the font the control uses.
SIZE TextExtent(HWND control, const std::wstring& text);
// A text the kit returned, taken over and released.
std::string Take(char* text);

// A shown window with margins whose content is destroyed at the end of the test. The window
// itself is shared by the tests: under Wine without a window manager, destroying a shown window
// waits two seconds for a state change that never comes.
class WindowTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;
    // Makes child the window's content (destroyed after the test).
    void Put(uiControl* child);
    // Puts child in and lays out at the smallest content size.
    void Show(uiControl* child);
    HWND hwnd() const { return H(window_); }
    uiWindow* window_ = nullptr;
    uiControl* child_ = nullptr;
};

// Opens a dialog with `open` while kit_dialog_driver handles it from outside; returns its report
// (see kit_dialog_driver.cpp) and the result of `open` through *result.
std::vector<std::string> DriveDialog(const std::wstring& button, const std::wstring& typed,
                                     void (*open)(void* data), void* data);

}  // namespace kittest
