// Combo boxes: a fixed drop-down list of texts.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "kit/core/guard.h"
#include "kit/front/backend.h"
#include "kit/gtk/control.h"
#include "kit/gtk/list_popup.h"

namespace kit {

namespace {

// A GtkComboBoxText that takes the measure of its items when it is first measured itself.
struct KitComboBoxText {
    GtkComboBoxText parent_instance;
};
struct KitComboBoxTextClass {
    GtkComboBoxTextClass parent_class;
};

G_DEFINE_TYPE(KitComboBoxText, kit_combo_box_text, GTK_TYPE_COMBO_BOX_TEXT)

void MeasureItems(GtkWidget* w);

// The widest a closed box gets, in 1/96 inch, and the widest its text gets in it: about what a
// long path needs. A longer item is shown ellipsized there and whole in the drop-down
// (kit/gtk/list_popup.cpp), which wraps it; as wide as its text, an item of 10,000 characters
// made the window wider than X allows.
constexpr int kWidestBox = 600;
constexpr int kWidestText = 560;

void PreferredWidth(GtkWidget* w, gint* minimum, gint* natural) noexcept {
    MeasureItems(w);
    GTK_WIDGET_CLASS(kit_combo_box_text_parent_class)->get_preferred_width(w, minimum, natural);
    // The picked item's natural width is its whole text's, ellipsized or not.
    *natural = std::min(*natural, std::max(*minimum, kWidestBox));
}

void PreferredHeight(GtkWidget* w, gint* minimum, gint* natural) noexcept {
    MeasureItems(w);
    GTK_WIDGET_CLASS(kit_combo_box_text_parent_class)->get_preferred_height(w, minimum, natural);
}

void kit_combo_box_text_init(KitComboBoxText*) {}

void kit_combo_box_text_class_init(KitComboBoxTextClass* klass) {
    GTK_WIDGET_CLASS(klass)->get_preferred_width = PreferredWidth;
    GTK_WIDGET_CLASS(klass)->get_preferred_height = PreferredHeight;
}

}  // namespace

class Combobox : public Control, public ChoicePart {
  public:
    // GtkComboBox measures every row for its width at each layout, which costs time with the
    // square of a long list's length: the closed box measures only the picked row instead, at
    // least as wide as the widest item, measured once. That is when the box is first measured:
    // the text is measured in the box's style, and before the box is in a window that would be
    // a style made for nothing but the measure.
    Combobox() {
        // The columns gtk_combo_box_text_new gives: the text, and an id the kit never sets.
        Adopt(GTK_WIDGET(g_object_new(kit_combo_box_text_get_type(), "entry-text-column", 0,
                                      "id-column", 1, nullptr)));
        if (GtkWidget* view = gtk_bin_get_child(GTK_BIN(widget()))) {
            if (GTK_IS_CELL_VIEW(view)) gtk_cell_view_set_fit_model(GTK_CELL_VIEW(view), FALSE);
        }
        // The picked item ellipsized when the closed box is narrower than it.
        GList* cells = gtk_cell_layout_get_cells(GTK_CELL_LAYOUT(widget()));
        for (GList* cell = cells; cell; cell = cell->next)
            g_object_set(cell->data, "ellipsize", PANGO_ELLIPSIZE_END, nullptr);
        g_list_free(cells);
        long_list_ = std::make_unique<ListPopup>(GTK_COMBO_BOX(widget()));
        g_signal_connect(widget(), "changed", G_CALLBACK(OnPicked), this);
    }

    void Append(const std::string& text) override {
        gtk_combo_box_text_append_text(GTK_COMBO_BOX_TEXT(widget()), text.c_str());
        ++count_;
        MeasureLater({text});
        long_list_->SetOn(count_ > kLongList || widest_ > kWidestText);
    }

    // The box, and whatever it built on its model, watch the model and measure again for every
    // row that comes; a new model, filled before anyone watches it, is measured once.
    void AppendAll(const std::vector<std::string>& texts) override {
        GtkComboBox* box = GTK_COMBO_BOX(widget());
        GtkTreeModel* old = gtk_combo_box_get_model(box);
        // The columns of GtkComboBoxText's own model: the text, and an id the kit never sets.
        GtkListStore* store = gtk_list_store_new(2, G_TYPE_STRING, G_TYPE_STRING);
        GtkTreeIter row;
        for (gboolean more = old && gtk_tree_model_get_iter_first(old, &row); more;
             more = gtk_tree_model_iter_next(old, &row)) {
            gchar* text = nullptr;
            gtk_tree_model_get(old, &row, 0, &text, -1);
            gtk_list_store_insert_with_values(store, nullptr, -1, 0, text, -1);
            g_free(text);
        }
        for (const std::string& text : texts)
            gtk_list_store_insert_with_values(store, nullptr, -1, 0, text.c_str(), -1);
        const int picked = Selected();
        gtk_combo_box_set_model(box, GTK_TREE_MODEL(store));
        g_object_unref(store);
        count_ += static_cast<int>(texts.size());
        if (picked >= 0) gtk_combo_box_set_active(box, picked);
        MeasureLater(texts);
        long_list_->SetOn(count_ > kLongList || widest_ > kWidestText);
    }

    int Count() const override { return count_; }
    int Selected() const override { return gtk_combo_box_get_active(GTK_COMBO_BOX(widget())); }
    void SetSelected(int index) override {
        gtk_combo_box_set_active(GTK_COMBO_BOX(widget()), index);
    }

    // Measures the items that came since the last measure.
    void MeasureNew() {
        if (unmeasured_.empty()) return;
        GtkWidget* view = gtk_bin_get_child(GTK_BIN(widget()));
        if (!view) return;
        std::vector<std::string> texts;
        texts.swap(unmeasured_);
        PangoLayout* layout = gtk_widget_create_pango_layout(view, nullptr);
        for (const std::string& text : texts) {
            int width = 0;
            pango_layout_set_text(layout, text.c_str(), -1);
            pango_layout_get_pixel_size(layout, &width, nullptr);
            widest_ = std::max(widest_, width);
        }
        g_object_unref(layout);
        gtk_widget_set_size_request(view, std::min(widest_, kWidestText) + TextPadding(), -1);
        // GtkComboBox's menu is as wide as its widest item: past the widest box, the list
        // drops down in its place, wrapping what does not fit.
        long_list_->SetWrap(widest_ > kWidestText);
        long_list_->SetOn(count_ > kLongList || widest_ > kWidestText);
    }

  private:
    static void OnPicked(GtkComboBox*, gpointer self) noexcept {
        // An event whose handling fails is dropped.
        kit::Guard([&] { static_cast<Combobox*>(self)->Changed(); });
    }

    // The box's own menu opens at once up to this many items; a longer list drops down as a
    // list view (kit/gtk/list_popup.cpp).
    static constexpr int kLongList = 200;

    // The text renderer's padding on both sides, as the box would add it to every row.
    int TextPadding() const {
        int padding = 0;
        GList* cells = gtk_cell_layout_get_cells(GTK_CELL_LAYOUT(widget()));
        if (cells) {
            gint xpad = 0;
            gtk_cell_renderer_get_padding(GTK_CELL_RENDERER(cells->data), &xpad, nullptr);
            padding = 2 * xpad;
        }
        g_list_free(cells);
        return padding;
    }

    // The closed box is kept as wide as its widest item, measured when the box is measured next.
    void MeasureLater(const std::vector<std::string>& texts) {
        unmeasured_.insert(unmeasured_.end(), texts.begin(), texts.end());
        gtk_widget_queue_resize(widget());
    }

    int count_ = 0;
    int widest_ = 0;
    std::vector<std::string> unmeasured_;
    std::unique_ptr<ListPopup> long_list_;
};

namespace {

void MeasureItems(GtkWidget* w) {
    // A measure that fails leaves the box as wide as its picked item.
    kit::Guard([&] {
        if (auto* box = static_cast<Combobox*>(ControlOf(w))) box->MeasureNew();
    });
}

}  // namespace

Node* backend::NewCombobox() { return new Combobox(); }

}  // namespace kit
