// Radio-button groups: a column of GtkRadioButtons. GTK always keeps one button of a group
// active, so the group also holds a button that is never shown: it is the active one while
// nothing is picked.
#include <vector>

#include "kit/core/guard.h"
#include "kit/gtk/control.h"

namespace kit {

class RadioButtons : public Control {
  public:
    RadioButtons() {
        Adopt(gtk_box_new(GTK_ORIENTATION_VERTICAL, 0));
        none_ = gtk_radio_button_new(nullptr);
        g_object_ref_sink(none_);
    }

    ~RadioButtons() override {
        gtk_widget_destroy(none_);
        g_object_unref(none_);
    }

    std::vector<GtkWidget*> TooltipTargets() const override { return buttons_; }

    void Append(const char* text) {
        GtkWidget* b =
            gtk_radio_button_new_with_label_from_widget(GTK_RADIO_BUTTON(none_), text ? text : "");
        buttons_.push_back(b);
        gtk_box_pack_start(GTK_BOX(widget()), b, FALSE, TRUE, 0);
        gtk_widget_show(b);
        RefreshTooltip();
    }

    int Selected() const {
        for (size_t i = 0; i < buttons_.size(); ++i)
            if (gtk_toggle_button_get_active(GTK_TOGGLE_BUTTON(buttons_[i])))
                return static_cast<int>(i);
        return -1;
    }

    void SetSelected(int index) {
        if (index < -1 || index >= static_cast<int>(buttons_.size())) return;
        GtkWidget* b = index < 0 ? none_ : buttons_[static_cast<size_t>(index)];
        gtk_toggle_button_set_active(GTK_TOGGLE_BUTTON(b), TRUE);
    }

  private:
    GtkWidget* none_ = nullptr;
    std::vector<GtkWidget*> buttons_;
};

}  // namespace kit

using kit::From;
using kit::RadioButtons;

extern "C" {

UI_API uiRadioButtons* uiNewRadioButtons(void) noexcept {
    return kit::Guard<uiRadioButtons*>(
        nullptr, [&]() -> uiRadioButtons* { return kit::Out<uiRadioButtons>(new RadioButtons()); });
}

UI_API void uiRadioButtonsAppend(uiRadioButtons* r, const char* text) noexcept {
    kit::Guard([&] {
        if (RadioButtons* radio = From<RadioButtons>(r)) radio->Append(text);
    });
}

UI_API int uiRadioButtonsSelected(uiRadioButtons* r) noexcept {
    return kit::Guard<int>(-1, [&]() -> int {
        RadioButtons* radio = From<RadioButtons>(r);
        return radio ? radio->Selected() : -1;
    });
}

UI_API void uiRadioButtonsSetSelected(uiRadioButtons* r, int index) noexcept {
    kit::Guard([&] {
        if (RadioButtons* radio = From<RadioButtons>(r)) radio->SetSelected(index);
    });
}

}  // extern "C"
