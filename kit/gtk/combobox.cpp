// Combo boxes: a fixed drop-down list of texts.
#include "kit/core/guard.h"
#include "kit/gtk/control.h"

namespace kit {

class Combobox : public Control {
  public:
    Combobox() { Adopt(gtk_combo_box_text_new()); }

    void Append(const char* text) {
        gtk_combo_box_text_append_text(GTK_COMBO_BOX_TEXT(widget()), text ? text : "");
        ++count_;
    }
    int Selected() const { return gtk_combo_box_get_active(GTK_COMBO_BOX(widget())); }
    void SetSelected(int index) {
        if (index < -1 || index >= count_) return;
        gtk_combo_box_set_active(GTK_COMBO_BOX(widget()), index);
    }

  private:
    int count_ = 0;
};

}  // namespace kit

using kit::Combobox;
using kit::From;

extern "C" {

UI_API uiCombobox* uiNewCombobox(void) noexcept {
    return kit::Guard<uiCombobox*>(
        nullptr, [&]() -> uiCombobox* { return kit::Out<uiCombobox>(new Combobox()); });
}

UI_API void uiComboboxAppend(uiCombobox* c, const char* text) noexcept {
    kit::Guard([&] {
        if (Combobox* combo = From<Combobox>(c)) combo->Append(text);
    });
}

UI_API int uiComboboxSelected(uiCombobox* c) noexcept {
    return kit::Guard<int>(-1, [&]() -> int {
        Combobox* combo = From<Combobox>(c);
        return combo ? combo->Selected() : -1;
    });
}

UI_API void uiComboboxSetSelected(uiCombobox* c, int index) noexcept {
    kit::Guard([&] {
        if (Combobox* combo = From<Combobox>(c)) combo->SetSelected(index);
    });
}

}  // extern "C"
