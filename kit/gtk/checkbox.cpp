// Check boxes with a caption shown as given (no mnemonics).
#include "kit/core/guard.h"
#include "kit/front/backend.h"
#include "kit/gtk/control.h"

namespace kit {

class Checkbox : public Control, public CheckboxPart {
  public:
    explicit Checkbox(const std::string& text) {
        Adopt(gtk_check_button_new_with_label(text.c_str()));
        g_signal_connect(widget(), "toggled", G_CALLBACK(OnToggled), this);
    }
    bool Checked() const override {
        return gtk_toggle_button_get_active(GTK_TOGGLE_BUTTON(widget()));
    }
    void SetChecked(bool checked) override {
        gtk_toggle_button_set_active(GTK_TOGGLE_BUTTON(widget()), checked);
    }

  private:
    static void OnToggled(GtkToggleButton*, gpointer self) noexcept {
        // An event whose handling fails is dropped.
        kit::Guard([&] { static_cast<Checkbox*>(self)->Changed(); });
    }
};

Node* backend::NewCheckbox(const std::string& text) { return new Checkbox(text); }

}  // namespace kit
