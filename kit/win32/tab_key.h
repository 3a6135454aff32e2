// Tab and Shift+Tab between a window's controls, as the dialog manager moves them.
#pragma once

#include <windows.h>

namespace kit {

// Moves the focus for a Tab key down in the window root and says whether it did; a control
// that takes Tab itself, and every other message, are left to the dialog manager.
bool MoveFocusByTab(HWND root, MSG& msg);

}  // namespace kit
