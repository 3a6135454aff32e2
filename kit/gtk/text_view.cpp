// Text views: a GtkTextView in a GtkScrolledWindow, following the end until the user scrolls
// away from it.
#include "kit/front/backend.h"
#include "kit/gtk/control.h"

namespace kit {

namespace {

// The distance from the end, in logical pixels, that still counts as being at it.
constexpr double kEndSlack = 2.0;

bool AtEnd(GtkAdjustment* a) {
    return gtk_adjustment_get_value(a) + gtk_adjustment_get_page_size(a) >=
           gtk_adjustment_get_upper(a) - kEndSlack;
}

}  // namespace

class TextView : public Control, public TextViewPart {
  public:
    TextView() {
        GtkWidget* scroller = gtk_scrolled_window_new(nullptr, nullptr);
        gtk_scrolled_window_set_policy(GTK_SCROLLED_WINDOW(scroller), GTK_POLICY_AUTOMATIC,
                                       GTK_POLICY_AUTOMATIC);
        gtk_scrolled_window_set_shadow_type(GTK_SCROLLED_WINDOW(scroller), GTK_SHADOW_IN);
        // The view is the Tab stop, never the scrolled window around it.
        gtk_widget_set_can_focus(scroller, FALSE);
        view_ = gtk_text_view_new();
        gtk_text_view_set_editable(GTK_TEXT_VIEW(view_), FALSE);
        gtk_text_view_set_cursor_visible(GTK_TEXT_VIEW(view_), FALSE);
        gtk_text_view_set_monospace(GTK_TEXT_VIEW(view_), TRUE);
        gtk_text_view_set_wrap_mode(GTK_TEXT_VIEW(view_), GTK_WRAP_NONE);
        gtk_container_add(GTK_CONTAINER(scroller), view_);
        gtk_widget_show(view_);
        gtk_widget_set_size_request(scroller, 480, 200);
        Adopt(scroller);

        buffer_ = gtk_text_view_get_buffer(GTK_TEXT_VIEW(view_));
        marked_ = gtk_text_buffer_create_tag(buffer_, nullptr, "foreground", "#a00000", nullptr);
        // Only a move of the view tells whether the user left the end: text that grows below
        // changes the adjustment's upper bound, not its value.
        g_signal_connect(Vertical(), "value-changed", G_CALLBACK(OnScrolled), this);
        // GTK measures lines in the background, so the end moves on after a scroll to it.
        g_signal_connect(Vertical(), "changed", G_CALLBACK(OnResized), this);
    }

    GtkWidget* FocusWidget() const override { return view_; }

    void AppendLines(const std::string& text, int count, bool marked) override {
        GtkTextIter end;
        gtk_text_buffer_get_end_iter(buffer_, &end);
        if (count_ > 0) Insert(&end, "\n", 1, marked);
        Insert(&end, text.data(), text.size(), marked);
        count_ += count;
        if (following_) ShowEnd();
    }

    void RemoveLines(int first, int count) override {
        GtkTextIter from, to;
        if (first + count >= count_) {
            // Up to the end: the line feed before the first line removed goes too.
            gtk_text_buffer_get_iter_at_line(buffer_, &from, first);
            if (first > 0) gtk_text_iter_backward_char(&from);
            gtk_text_buffer_get_end_iter(buffer_, &to);
        } else {
            gtk_text_buffer_get_iter_at_line(buffer_, &from, first);
            gtk_text_buffer_get_iter_at_line(buffer_, &to, first + count);
        }
        gtk_text_buffer_delete(buffer_, &from, &to);
        count_ -= count;
        if (following_) ShowEnd();
    }

    void ReplaceLine(int line, const std::string& text) override {
        GtkTextIter from, to;
        gtk_text_buffer_get_iter_at_line(buffer_, &from, line);
        to = from;
        if (!gtk_text_iter_ends_line(&to)) gtk_text_iter_forward_to_line_end(&to);
        gtk_text_buffer_delete(buffer_, &from, &to);
        gtk_text_buffer_insert(buffer_, &from, text.data(), static_cast<gint>(text.size()));
        if (following_) ShowEnd();
    }

    int LineCount() const override { return count_; }

    std::string Text() const override {
        GtkTextIter start, end;
        gtk_text_buffer_get_bounds(buffer_, &start, &end);
        gchar* text = gtk_text_buffer_get_text(buffer_, &start, &end, FALSE);
        std::string copy = text ? text : "";
        g_free(text);
        return copy;
    }

    void ScrollToEnd() override {
        following_ = true;
        ShowEnd();
    }

  private:
    // Inserts at `at` and moves it past what was inserted.
    void Insert(GtkTextIter* at, const char* text, size_t size, bool marked) {
        if (marked)
            gtk_text_buffer_insert_with_tags(buffer_, at, text, static_cast<gint>(size), marked_,
                                             nullptr);
        else
            gtk_text_buffer_insert(buffer_, at, text, static_cast<gint>(size));
    }

    GtkAdjustment* Vertical() const {
        return gtk_scrolled_window_get_vadjustment(GTK_SCROLLED_WINDOW(widget()));
    }

    void ShowEnd() {
        // Straight to the end, not gtk_text_view_scroll_to_mark: its animation passes through
        // places short of the end, which would read as the user scrolling away. The lines not
        // measured yet move the end on later, and OnResized follows it there.
        GtkAdjustment* a = Vertical();
        gtk_adjustment_set_value(a, gtk_adjustment_get_upper(a) - gtk_adjustment_get_page_size(a));
    }

    static void OnScrolled(GtkAdjustment* a, gpointer self) noexcept {
        static_cast<TextView*>(self)->following_ = AtEnd(a);
    }

    static void OnResized(GtkAdjustment* a, gpointer self) noexcept {
        if (!static_cast<TextView*>(self)->following_ || AtEnd(a)) return;
        gtk_adjustment_set_value(a, gtk_adjustment_get_upper(a) - gtk_adjustment_get_page_size(a));
    }

    GtkWidget* view_ = nullptr;
    GtkTextBuffer* buffer_ = nullptr;
    GtkTextTag* marked_ = nullptr;
    int count_ = 0;
    bool following_ = true;
};

Node* backend::NewTextView() { return new TextView(); }

}  // namespace kit
