// Grids are GtkGrids: lines as large as their largest child, spans spread over the lines they
// cross, spare room to the lines whose children expand, empty lines without room or spacing,
// and each child's alignment in its cell.
#include "kit/front/backend.h"
#include "kit/gtk/control.h"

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
    Grid() { Adopt(gtk_grid_new()); }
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
