// Radio-button groups: a column of GtkRadioButtons. GTK always keeps one button of a group
// active, so the group also holds a button that is never shown: it is the active one while
// nothing is picked.
#include <vector>

#include "kit/core/guard.h"
#include "kit/front/backend.h"
#include "kit/gtk/control.h"

namespace kit {

class RadioButtons : public Control, public ChoicePart {
  public:
    RadioButtons() {
        Adopt(gtk_box_new(GTK_ORIENTATION_VERTICAL, 0));
        none_ = gtk_radio_button_new(nullptr);
        g_object_ref_sink(none_);
        g_signal_connect(none_, "toggled", G_CALLBACK(OnToggled), this);
    }

    ~RadioButtons() override {
        gtk_widget_destroy(none_);
        g_object_unref(none_);
    }

    std::vector<GtkWidget*> TooltipTargets() const override { return buttons_; }

    void Append(const std::string& text) override {
        GtkWidget* b =
            gtk_radio_button_new_with_label_from_widget(GTK_RADIO_BUTTON(none_), text.c_str());
        buttons_.push_back(b);
        g_signal_connect(b, "toggled", G_CALLBACK(OnToggled), this);
        gtk_box_pack_start(GTK_BOX(widget()), b, FALSE, TRUE, 0);
        gtk_widget_show(b);
        RefreshTooltip();
    }

    int Count() const override { return static_cast<int>(buttons_.size()); }

    int Selected() const override {
        for (size_t i = 0; i < buttons_.size(); ++i)
            if (gtk_toggle_button_get_active(GTK_TOGGLE_BUTTON(buttons_[i])))
                return static_cast<int>(i);
        return -1;
    }

    void SetSelected(int index) override {
        GtkWidget* b = index < 0 ? none_ : buttons_[static_cast<size_t>(index)];
        gtk_toggle_button_set_active(GTK_TOGGLE_BUTTON(b), TRUE);
    }

  private:
    // A new pick toggles the old button off and the new one on: reported once, for the new.
    static void OnToggled(GtkToggleButton* b, gpointer self) noexcept {
        // An event whose handling fails is dropped.
        kit::Guard([&] {
            if (gtk_toggle_button_get_active(b)) static_cast<RadioButtons*>(self)->Changed();
        });
    }

    GtkWidget* none_ = nullptr;
    std::vector<GtkWidget*> buttons_;
};

Node* backend::NewRadioButtons() { return new RadioButtons(); }

}  // namespace kit
