// Grids are GtkGrids: lines as large as their largest child, spans spread over the lines they
// cross, spare room to the lines whose children expand, empty lines without room or spacing,
// and each child's alignment in its cell.
//
// A GtkGrid walks its children newest first, and its children's accessibles, its focus chain's
// ties and its drawing follow that walk; the kit's grid walks them in the order they were added,
// which is the order of the screen, top to bottom, in every grid the kit's users build.
#include <algorithm>
#include <vector>

#include "kit/core/guard.h"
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

class Grid : public Control {
  public:
    Grid() { Adopt(GTK_WIDGET(g_object_new(nuvex_grid_get_type(), nullptr))); }

    ~Grid() override {
        for (Control* c : children_) delete c;
    }

    struct Cell {
        int left, top, xspan, yspan;
        bool hexpand, vexpand;
        uiAlign halign, valign;
    };

    void Append(Control* child, const Cell& cell) {
        if (!child || child == this || child->IsWindow()) return;
        child->DetachFromParent();
        GtkWidget* w = child->widget();
        gtk_widget_set_hexpand(w, cell.hexpand);
        gtk_widget_set_vexpand(w, cell.vexpand);
        gtk_widget_set_halign(w, AlignOf(cell.halign));
        gtk_widget_set_valign(w, AlignOf(cell.valign));
        children_.push_back(child);
        gtk_grid_attach(GTK_GRID(widget()), w, std::max(0, cell.left), std::max(0, cell.top),
                        std::max(1, cell.xspan), std::max(1, cell.yspan));
        child->AttachTo(this);
    }

    void SetSpacing(int horizontal, int vertical) {
        gtk_grid_set_column_spacing(GTK_GRID(widget()),
                                    static_cast<guint>(std::max(0, horizontal)));
        gtk_grid_set_row_spacing(GTK_GRID(widget()), static_cast<guint>(std::max(0, vertical)));
    }

    void Detach(Control* child) override {
        auto it = std::find(children_.begin(), children_.end(), child);
        if (it == children_.end()) return;
        children_.erase(it);
        GtkWidget* w = child->widget();
        gtk_container_remove(GTK_CONTAINER(widget()), w);
        // Elsewhere the control neither expands nor sits aligned.
        gtk_widget_set_hexpand(w, FALSE);
        gtk_widget_set_vexpand(w, FALSE);
        gtk_widget_set_halign(w, GTK_ALIGN_FILL);
        gtk_widget_set_valign(w, GTK_ALIGN_FILL);
    }

  private:
    std::vector<Control*> children_;
};

}  // namespace kit

using kit::From;
using kit::Grid;

extern "C" {

UI_API uiGrid* uiNewGrid(void) noexcept {
    return kit::Guard<uiGrid*>(nullptr, [&]() -> uiGrid* { return kit::Out<uiGrid>(new Grid()); });
}

UI_API void uiGridAppend(uiGrid* g, uiControl* child, int left, int top, int xspan, int yspan,
                         int hexpand, uiAlign halign, int vexpand, uiAlign valign) noexcept {
    kit::Guard([&] {
        if (Grid* grid = From<Grid>(g))
            grid->Append(
                From<kit::Control>(child),
                Grid::Cell{left, top, xspan, yspan, hexpand != 0, vexpand != 0, halign, valign});
    });
}

UI_API void uiGridSetSpacing(uiGrid* g, int horizontal, int vertical) noexcept {
    kit::Guard([&] {
        if (Grid* grid = From<Grid>(g)) grid->SetSpacing(horizontal, vertical);
    });
}

}  // extern "C"
