// Combo boxes: a fixed drop-down list of texts.
#include "kit/front/backend.h"
#include "kit/gtk/control.h"

namespace kit {

class Combobox : public Control, public ChoicePart {
  public:
    Combobox() { Adopt(gtk_combo_box_text_new()); }

    void Append(const std::string& text) override {
        gtk_combo_box_text_append_text(GTK_COMBO_BOX_TEXT(widget()), text.c_str());
        ++count_;
    }
    int Count() const override { return count_; }
    int Selected() const override { return gtk_combo_box_get_active(GTK_COMBO_BOX(widget())); }
    void SetSelected(int index) override {
        gtk_combo_box_set_active(GTK_COMBO_BOX(widget()), index);
    }

  private:
    int count_ = 0;
};

Node* backend::NewCombobox() { return new Combobox(); }

}  // namespace kit
