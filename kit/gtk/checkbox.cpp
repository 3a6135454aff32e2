// Check boxes with a caption shown as given (no mnemonics).
#include "kit/core/guard.h"
#include "kit/gtk/control.h"

namespace kit {

class Checkbox : public Control {
  public:
    explicit Checkbox(const char* text) {
        Adopt(gtk_check_button_new_with_label(text ? text : ""));
    }
    bool Checked() const { return gtk_toggle_button_get_active(GTK_TOGGLE_BUTTON(widget())); }
    void SetChecked(bool checked) {
        gtk_toggle_button_set_active(GTK_TOGGLE_BUTTON(widget()), checked);
    }
};

}  // namespace kit

using kit::Checkbox;
using kit::From;

extern "C" {

UI_API uiCheckbox* uiNewCheckbox(const char* text) noexcept {
    return kit::Guard<uiCheckbox*>(
        nullptr, [&]() -> uiCheckbox* { return kit::Out<uiCheckbox>(new Checkbox(text)); });
}

UI_API int uiCheckboxChecked(uiCheckbox* c) noexcept {
    return kit::Guard<int>(0, [&]() -> int {
        Checkbox* check = From<Checkbox>(c);
        return check && check->Checked() ? 1 : 0;
    });
}

UI_API void uiCheckboxSetChecked(uiCheckbox* c, int checked) noexcept {
    kit::Guard([&] {
        if (Checkbox* check = From<Checkbox>(c)) check->SetChecked(checked != 0);
    });
}

}  // extern "C"
