// Single-line entries: text, a grey placeholder, and files dropped from the shell.
#include <string>
#include <vector>

#include "kit/core/guard.h"
#include "kit/gtk/control.h"
#include "kit/gtk/drop.h"
#include "kit/gtk/text.h"

namespace kit {

class Entry : public Control {
  public:
    Entry() {
        Adopt(gtk_entry_new());
        g_signal_connect(widget(), "drag-data-received", G_CALLBACK(OnDragData), this);
    }

    void SetPlaceholder(const char* text) {
        gtk_entry_set_placeholder_text(GTK_ENTRY(widget()), text ? text : "");
    }

    void SetAcceptDrops(bool accept) {
        accept_drops_ = accept;
        SetFileDropTarget(widget(), accept);
    }

    void OnFilesDropped(void (*f)(uiEntry*, int, const char* const*, void*), void* data) {
        on_dropped_ = f;
        data_ = data;
    }

  private:
    void Dropped(const std::vector<std::string>& paths) {
        if (!on_dropped_) return;
        std::vector<const char*> names;
        for (const std::string& p : paths) names.push_back(p.c_str());
        names.push_back(nullptr);
        on_dropped_(Out<uiEntry>(this), static_cast<int>(paths.size()), names.data(), data_);
    }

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
    void (*on_dropped_)(uiEntry*, int, const char* const*, void*) = nullptr;
    void* data_ = nullptr;
};

}  // namespace kit

using kit::Entry;
using kit::From;

extern "C" {

UI_API uiEntry* uiNewEntry(void) noexcept {
    return kit::Guard<uiEntry*>(nullptr,
                                [&]() -> uiEntry* { return kit::Out<uiEntry>(new Entry()); });
}

UI_API char* uiEntryText(uiEntry* e) noexcept {
    return kit::Guard<char*>(nullptr, [&]() -> char* {
        Entry* entry = From<Entry>(e);
        return kit::CopyOut(entry ? gtk_entry_get_text(GTK_ENTRY(entry->widget())) : "");
    });
}

UI_API void uiEntrySetText(uiEntry* e, const char* text) noexcept {
    kit::Guard([&] {
        if (Entry* entry = From<Entry>(e))
            gtk_entry_set_text(GTK_ENTRY(entry->widget()), text ? text : "");
    });
}

UI_API void uiEntrySetPlaceholder(uiEntry* e, const char* text) noexcept {
    kit::Guard([&] {
        if (Entry* entry = From<Entry>(e)) entry->SetPlaceholder(text);
    });
}

UI_API void uiEntrySetAcceptDrops(uiEntry* e, int accept) noexcept {
    kit::Guard([&] {
        if (Entry* entry = From<Entry>(e)) entry->SetAcceptDrops(accept != 0);
    });
}

UI_API void uiEntryOnFilesDropped(uiEntry* e, void (*f)(uiEntry*, int, const char* const*, void*),
                                  void* data) noexcept {
    kit::Guard([&] {
        if (Entry* entry = From<Entry>(e)) entry->OnFilesDropped(f, data);
    });
}

}  // extern "C"
