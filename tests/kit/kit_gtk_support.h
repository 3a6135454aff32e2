// What the kit's GTK tests add to the shared fixture: reaching the widgets behind the kit's
// handles.
#pragma once

#include <gtk/gtk.h>

#include <vector>

#include "kit/ui.h"

namespace kittest {

template <class T>
GtkWidget* G(T* control) {
    return reinterpret_cast<GtkWidget*>(uiControlHandle(uiControl(control)));
}

// The direct children of a GTK container, in its order.
inline std::vector<GtkWidget*> ChildrenOf(GtkWidget* w) {
    std::vector<GtkWidget*> out;
    GList* kids = gtk_container_get_children(GTK_CONTAINER(w));
    for (GList* k = kids; k; k = k->next) out.push_back(GTK_WIDGET(k->data));
    g_list_free(kids);
    return out;
}

}  // namespace kittest
