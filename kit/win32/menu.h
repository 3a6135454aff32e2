// Menus: made before the windows that show them, shared by every window's menu bar.
#pragma once

#include <windows.h>

namespace kit {

class Window;

// A fresh menu bar with every menu made so far.
HMENU BuildMenuBar();
bool IsMenuId(WORD id);
// A menu bar's item was chosen in the window. The handler may destroy the window.
void MenuCommand(WORD id, Window* window);

}  // namespace kit
