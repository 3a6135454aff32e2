// Single-line entries: text, a grey placeholder, and files dropped from the shell.
#include <cstdio>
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
        g_signal_connect(widget(), "changed", G_CALLBACK(OnChanged), this);
    }

    // GtkEntry holds at most kMaxChars characters and cuts a longer text without a word. Such a
    // text is kept here whole and is what the entry's text is: the entry shows its start, read
    // only (an edit of the start would lose the rest), and a warning icon says why.
    void SetText(const std::string& text) override {
        GtkEntry* entry = GTK_ENTRY(widget());
        const glong chars = g_utf8_strlen(text.c_str(), -1);
        const bool held_whole = holds_whole_;
        held_.clear();
        holds_whole_ = chars > kMaxChars;
        if (holds_whole_) held_ = text;
        if (holds_whole_) {
            const char* cut = g_utf8_offset_to_pointer(text.c_str(), kMaxChars);
            gtk_entry_set_text(entry, std::string(text.c_str(), cut).c_str());
        } else {
            gtk_entry_set_text(entry, text.c_str());
        }
        // GTK makes an entry's icon, with a node of its own for the theme, as soon as it is
        // told about one, even about none: an entry that never held a long text has none.
        if (!holds_whole_ && !held_whole) return;
        gtk_editable_set_editable(GTK_EDITABLE(entry), !holds_whole_);
        gtk_entry_set_icon_from_icon_name(entry, GTK_ENTRY_ICON_SECONDARY,
                                          holds_whole_ ? "dialog-warning" : nullptr);
        gtk_entry_set_icon_tooltip_text(entry, GTK_ENTRY_ICON_SECONDARY,
                                        holds_whole_ ? TooLongNote(chars).c_str() : nullptr);
    }

    std::string Text() const override {
        return holds_whole_ ? held_ : gtk_entry_get_text(GTK_ENTRY(widget()));
    }

    void SetPlaceholder(const std::string& text) override {
        gtk_entry_set_placeholder_text(GTK_ENTRY(widget()), text.c_str());
    }

    void SetAcceptDrops(bool accept) override {
        accept_drops_ = accept;
        SetFileDropTarget(widget(), accept);
    }

  private:
    static constexpr glong kMaxChars = 65534;

    static std::string TooLongNote(glong chars) {
        char note[160];
        std::snprintf(note, sizeof(note),
                      "This value has %ld characters, more than can be edited here. It is kept "
                      "whole and used as it is; only its start is shown.",
                      static_cast<long>(chars));
        return note;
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

    static void OnChanged(GtkEditable*, gpointer self) noexcept {
        // An event whose handling fails is dropped.
        kit::Guard([&] { static_cast<Entry*>(self)->Changed(); });
    }

    bool holds_whole_ = false;
    std::string held_;
    bool accept_drops_ = false;
};

Node* backend::NewEntry() { return new Entry(); }

}  // namespace kit
