// Grids are GtkGrids: lines as large as their largest child, spans spread over the lines they
// cross, spare room to the lines whose children expand, empty lines without room or spacing,
// and each child's alignment in its cell.
//
// A GtkGrid walks its children newest first, and its children's accessibles, its focus chain's
// ties and its drawing follow that walk; the kit's grid walks them in the order they were added,
// which is the order of the screen, top to bottom, in every grid the kit's users build.
#include <vector>

#include "kit/front/backend.h"
#include "kit/gtk/control.h"

namespace {

struct NuvexGrid {
    GtkGrid parent_instance;
};

struct NuvexGridClass {
    GtkGridClass parent_class;
};

}  // namespace

// G_DEFINE_TYPE's expansion casts function types the way GObject always does.
G_DEFINE_TYPE(NuvexGrid, nuvex_grid, GTK_TYPE_GRID)

namespace {

void CollectChild(GtkWidget* child, gpointer into) {
    static_cast<std::vector<GtkWidget*>*>(into)->push_back(child);
}

void ForallOldestFirst(GtkContainer* c, gboolean internals, GtkCallback callback,
                       gpointer data) noexcept {
    std::vector<GtkWidget*> newest_first;
    GTK_CONTAINER_CLASS(nuvex_grid_parent_class)->forall(c, internals, CollectChild, &newest_first);
    // The callback may take children out (destroying does), so walk the copy.
    for (auto it = newest_first.rbegin(); it != newest_first.rend(); ++it) callback(*it, data);
}

}  // namespace

static void nuvex_grid_class_init(NuvexGridClass* klass) {
    GTK_CONTAINER_CLASS(klass)->forall = ForallOldestFirst;
}

static void nuvex_grid_init(NuvexGrid*) {}

namespace kit {

namespace {

GtkAlign AlignOf(uiAlign a) {
    switch (a) {
        case uiAlignStart:
            return GTK_ALIGN_START;
        case uiAlignCenter:
            return GTK_ALIGN_CENTER;
        case uiAlignEnd:
            return GTK_ALIGN_END;
        case uiAlignFill:
            break;
    }
    return GTK_ALIGN_FILL;
}

}  // namespace

class Grid : public Control, public GridPart {
  public:
    Grid() { Adopt(GTK_WIDGET(g_object_new(nuvex_grid_get_type(), nullptr))); }
    ~Grid() override { DestroyChildren(); }

    void Appended(Node* child, const GridCell& cell) override {
        GtkWidget* w = static_cast<Control*>(child)->widget();
        gtk_widget_set_hexpand(w, cell.hexpand);
        gtk_widget_set_vexpand(w, cell.vexpand);
        gtk_widget_set_halign(w, AlignOf(cell.halign));
        gtk_widget_set_valign(w, AlignOf(cell.valign));
        gtk_grid_attach(GTK_GRID(widget()), w, cell.left, cell.top, cell.xspan, cell.yspan);
    }

    void SetSpacing(int horizontal, int vertical) override {
        gtk_grid_set_column_spacing(GTK_GRID(widget()), static_cast<guint>(horizontal));
        gtk_grid_set_row_spacing(GTK_GRID(widget()), static_cast<guint>(vertical));
    }

  protected:
    void Removed(Node* child, size_t) override {
        GtkWidget* w = static_cast<Control*>(child)->widget();
        gtk_container_remove(GTK_CONTAINER(widget()), w);
        // Elsewhere the control neither expands nor sits aligned.
        gtk_widget_set_hexpand(w, FALSE);
        gtk_widget_set_vexpand(w, FALSE);
        gtk_widget_set_halign(w, GTK_ALIGN_FILL);
        gtk_widget_set_valign(w, GTK_ALIGN_FILL);
    }
};

Node* backend::NewGrid() { return new Grid(); }

}  // namespace kit
