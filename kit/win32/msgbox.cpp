// Message boxes, modal to the window that owns them.
#include "kit/core/guard.h"
#include "kit/win32/control.h"
#include "kit/win32/text.h"
#include "kit/win32/window.h"

namespace kit {

namespace {

void Box(uiWindow* parent, const char* title, const char* text, UINT icon) {
    Window* owner = From<Window>(parent);
    std::wstring t = Widen(title), d = Widen(text);
    MessageBoxW(owner ? owner->hwnd() : nullptr, d.c_str(), t.c_str(), MB_OK | icon);
}

}  // namespace

}  // namespace kit

extern "C" {

UI_API void uiMsgBox(uiWindow* parent, const char* title, const char* description) noexcept {
    kit::Guard([&] { kit::Box(parent, title, description, MB_ICONINFORMATION); });
}

UI_API void uiMsgBoxError(uiWindow* parent, const char* title, const char* description) noexcept {
    kit::Guard([&] { kit::Box(parent, title, description, MB_ICONERROR); });
}

}  // extern "C"
