// Single-line entries: text, a grey placeholder, and files dropped from the shell.
#include <string>
#include <vector>

#include "kit/core/guard.h"
#include "kit/front/backend.h"
#include "kit/gtk/control.h"
#include "kit/gtk/drop.h"

namespace kit {

class Entry : public Control, public EntryPart {
  public:
    Entry() {
        Adopt(gtk_entry_new());
        g_signal_connect(widget(), "drag-data-received", G_CALLBACK(OnDragData), this);
    }

    std::string Text() const override { return gtk_entry_get_text(GTK_ENTRY(widget())); }

    void SetText(const std::string& text) override {
        gtk_entry_set_text(GTK_ENTRY(widget()), text.c_str());
    }

    void SetPlaceholder(const std::string& text) override {
        gtk_entry_set_placeholder_text(GTK_ENTRY(widget()), text.c_str());
    }

    void SetAcceptDrops(bool accept) override {
        accept_drops_ = accept;
        SetFileDropTarget(widget(), accept);
    }

  private:
    static void OnDragData(GtkWidget* w, GdkDragContext* context, gint, gint,
                           GtkSelectionData* data, guint info, guint time, gpointer self) noexcept {
        // An event whose handling fails is dropped.
        kit::Guard([&] {
            auto* entry = static_cast<Entry*>(self);
            if (!entry->accept_drops_ || info != kUriListInfo) return;  // the entry's own text drop
            // The paths go to the handler, not into the text as the entry would put them.
            g_signal_stop_emission_by_name(w, "drag-data-received");
            std::vector<std::string> paths = DroppedPaths(data);
            if (context) gtk_drag_finish(context, !paths.empty(), FALSE, time);
            if (!paths.empty()) entry->Dropped(paths);
        });
    }

    bool accept_drops_ = false;
};

Node* backend::NewEntry() { return new Entry(); }

}  // namespace kit
