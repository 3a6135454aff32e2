// The GTK backend through GTK itself: what the probe cannot see (fonts and measured text, label
// colour, tooltips, placeholders, drops, the spinbox's arrows and keys, menus, Enter, closing
// and the dialogs), checked on the real widgets.
#include <gtk/gtk.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "kit/gtk/drop.h"
#include "tests/kit/kit_gtk_support.h"
#include "tests/kit/kit_probe.h"
#include "tests/kit/kit_window.h"
#include "tests/kit/spinbox_cases.h"

namespace kittest {
namespace {

using kitprobe::Click;
using kitprobe::IsChecked;
using kitprobe::IsEnabled;
using kitprobe::NaturalOf;
using kitprobe::PlaceOf;
using kitprobe::Pump;
using kitprobe::Px;
using kitprobe::Rect;
using kitprobe::TextOf;

// The size of text in the font the widget uses.
Rect TextExtent(GtkWidget* w, const char* text) {
    // gtk_widget_create_pango_layout hands over a new layout with the widget's own font and
    // settings, so the sizes compared later differ only in what the control adds. The caller owns
    // the layout, hence the unref after the size has been read.
    PangoLayout* layout = gtk_widget_create_pango_layout(w, text);
    int width = 0, height = 0;
    pango_layout_get_pixel_size(layout, &width, &height);
    g_object_unref(layout);
    return Rect{0, 0, width, height};
}

class GtkControlTest : public WindowFixture {
  protected:
    // Each control gets a grid row of its own, in the order given. No expansion and start
    // alignment in both directions keep the grid from stretching a control to the widest one's
    // width, so the place it gets is its natural size. The size checks in the tests depend on
    // that.
    void ShowNatural(std::initializer_list<uiControl*> controls) {
        uiGrid* grid = uiNewGrid();
        int row = 0;
        for (uiControl* c : controls)
            uiGridAppend(grid, c, 0, row++, 1, 1, 0, uiAlignStart, 0, uiAlignStart);
        Show(uiControl(grid));
    }
};

TEST_F(GtkControlTest, NaturalSizesComeFromTheMeasuredText) {
    uiLabel* label = uiNewLabel("Größe & Gewicht");
    uiLabel* lines = uiNewLabel("one\ntwo");
    uiButton* small = uiNewButton("OK");
    uiButton* wide = uiNewButton("A caption much wider than the minimum size");
    uiButtonSetMinSize(small, 150, 40);
    uiButtonSetMinSize(wide, 150, 40);
    uiCombobox* combo = uiNewCombobox();
    uiComboboxAppend(combo, "short");
    uiComboboxAppend(combo, "the longest item of all");
    uiSpinbox* spin = uiNewSpinboxDoubleEx(-1000, 1000, 2, 1, 0);
    uiEntry* entry = uiNewEntry();
    ShowNatural({uiControl(label), uiControl(lines), uiControl(small), uiControl(wide),
                 uiControl(combo), uiControl(spin), uiControl(entry)});
    // The layout measures the string literally, ampersand and umlaut included. A label that
    // swallowed or interpreted the "&" would come out with another width, and the exact comparison
    // below would fail.
    Rect text = TextExtent(G(label), "Größe & Gewicht");
    // Pango measures in logical pixels, the kit's units.
    EXPECT_EQ(PlaceOf(uiControl(label)).width, Px(text.width));
    EXPECT_EQ(PlaceOf(uiControl(label)).height, Px(text.height));
    EXPECT_EQ(PlaceOf(uiControl(lines)).height, Px(TextExtent(G(lines), "one\ntwo").height));
    EXPECT_GT(PlaceOf(uiControl(lines)).height, Px(text.height));
    EXPECT_EQ(PlaceOf(uiControl(small)).width, Px(150));
    EXPECT_EQ(PlaceOf(uiControl(small)).height, Px(40));
    // The 150 by 40 set above is only a minimum: "OK" stays at exactly that size, while this
    // caption needs more, and the button has to be wider than the bare text because its own border
    // and padding come on top.
    EXPECT_GT(PlaceOf(uiControl(wide)).width,
              Px(TextExtent(G(wide), "A caption much wider than the minimum size").width));
    EXPECT_GT(PlaceOf(uiControl(combo)).width,
              Px(TextExtent(G(combo), "the longest item of all").width));
    // "-1000.00" is the widest text that a range of -1000 to 1000 with two decimals can show, so
    // the field must have room for it whatever value it holds now.
    EXPECT_GT(PlaceOf(uiControl(spin)).width, Px(TextExtent(G(spin), "-1000.00").width));
    EXPECT_GT(PlaceOf(uiControl(entry)).height, Px(TextExtent(G(entry), "Xg").height));
    for (uiControl* c : {uiControl(label), uiControl(small), uiControl(combo), uiControl(spin)}) {
        EXPECT_EQ(NaturalOf(c).width, PlaceOf(c).width);
        EXPECT_EQ(NaturalOf(c).height, PlaceOf(c).height);
    }
}

// GtkEntry cuts a text past its limit; the kit keeps the text whole, shows its start read only
// and says so on the entry, until a text the entry can hold comes.
TEST_F(GtkControlTest, EntrySaysWhenItsTextIsTooLongForIt) {
    // 70000 plus the three of "END" gives the 70003 characters the note must name. The entry shows
    // only the first 65534, all of them "a", so "END" can never appear in the native text.
    const std::string long_text = std::string(70000, 'a') + "END";
    uiEntry* entry = uiNewEntry();
    uiEntrySetText(entry, long_text.c_str());
    ShowNatural({uiControl(entry)});
    GtkEntry* native = GTK_ENTRY(G(entry));
    EXPECT_FALSE(gtk_editable_get_editable(GTK_EDITABLE(native)));
    EXPECT_EQ(std::string(gtk_entry_get_text(native)), long_text.substr(0, 65534));
    // The returned string is a copy that the caller frees. The null check has to come before the
    // searches, since a std::string cannot be made from a null pointer.
    gchar* note = gtk_entry_get_icon_tooltip_text(native, GTK_ENTRY_ICON_SECONDARY);
    ASSERT_NE(note, nullptr);
    EXPECT_NE(std::string(note).find("70003 characters"), std::string::npos) << note;
    EXPECT_NE(std::string(note).find("kept whole"), std::string::npos) << note;
    g_free(note);

    // Exactly 65534 characters is the longest text shown whole, so this tests the edge of the
    // limit: the entry becomes editable again, the note goes, and nothing is cut.
    uiEntrySetText(entry, std::string(65534, 'b').c_str());
    EXPECT_TRUE(gtk_editable_get_editable(GTK_EDITABLE(native)));
    EXPECT_EQ(gtk_entry_get_icon_tooltip_text(native, GTK_ENTRY_ICON_SECONDARY), nullptr);
    EXPECT_EQ(std::string(gtk_entry_get_text(native)), std::string(65534, 'b'));
}

TEST_F(GtkControlTest, LabelColourTooltipsAndPlaceholder) {
    uiLabel* red = uiNewLabel("Error text");
    uiLabelSetTextColor(red, 1.0, 0.0, 0.0);
    uiEntry* entry = uiNewEntry();
    uiEntrySetPlaceholder(entry, "Pick a file…");
    uiRadioButtons* radio = uiNewRadioButtons();
    uiRadioButtonsAppend(radio, "A");
    uiControlSetTooltip(uiControl(radio), "Pick one");
    uiRadioButtonsAppend(radio, "B");  // added after the tooltip: shows it too
    uiControlSetTooltip(uiControl(entry), "Where the file is");
    ShowNatural({uiControl(red), uiControl(entry), uiControl(radio)});

    PangoAttrList* attrs = gtk_label_get_attributes(GTK_LABEL(G(red)));
    ASSERT_NE(attrs, nullptr);
    PangoAttrIterator* it = pango_attr_list_get_iterator(attrs);
    // The attribute still belongs to the label's list and is not freed here; only the iterator is
    // the caller's to destroy. Pango colour channels have 16 bits, so the 1.0 given for red must
    // arrive as 65535.
    auto* fg =
        reinterpret_cast<PangoAttrColor*>(pango_attr_iterator_get(it, PANGO_ATTR_FOREGROUND));
    ASSERT_NE(fg, nullptr);
    EXPECT_EQ(fg->color.red, 65535);
    EXPECT_EQ(fg->color.green, 0);
    EXPECT_EQ(fg->color.blue, 0);
    pango_attr_iterator_destroy(it);

    EXPECT_STREQ(gtk_entry_get_placeholder_text(GTK_ENTRY(G(entry))), "Pick a file…");
    gchar* tip = gtk_widget_get_tooltip_text(G(entry));
    EXPECT_STREQ(tip, "Where the file is");
    g_free(tip);
    std::vector<GtkWidget*> buttons = ChildrenOf(G(radio));
    ASSERT_EQ(buttons.size(), 2u);
    EXPECT_STREQ(gtk_button_get_label(GTK_BUTTON(buttons[1])), "B");
    for (GtkWidget* b : buttons) {
        gchar* t = gtk_widget_get_tooltip_text(b);
        EXPECT_STREQ(t, "Pick one");
        g_free(t);
    }
    uiControlSetTooltip(uiControl(entry), nullptr);
    EXPECT_EQ(gtk_widget_get_tooltip_text(G(entry)), nullptr);
}

// How many pixels of the control's area on the screen are clearly red.
int RedPixels(GtkWidget* w) {
    // A label has no window of its own: gtk_widget_get_window gives the one it is drawn in, and
    // the allocation's x and y are positions in that window. That is why they serve directly as
    // the origin of the screenshot.
    GtkAllocation a;
    gtk_widget_get_allocation(w, &a);
    GdkPixbuf* shot =
        gdk_pixbuf_get_from_window(gtk_widget_get_window(w), a.x, a.y, a.width, a.height);
    // With -1 a failed screenshot fails both kinds of check made on the result, "equal to 0" and
    // "greater than 20", instead of passing for a picture without red.
    if (!shot) return -1;
    int red = 0, channels = gdk_pixbuf_get_n_channels(shot),
        stride = gdk_pixbuf_get_rowstride(shot);
    const guchar* pixels = gdk_pixbuf_read_pixels(shot);
    for (int y = 0; y < gdk_pixbuf_get_height(shot); ++y)
        for (int x = 0; x < gdk_pixbuf_get_width(shot); ++x) {
            // Rows may be padded, so a pixel is found through the stride and not through width
            // times channels. A pixel may also have three or four channels, of which only the
            // first three are colours.
            const guchar* p = pixels + y * stride + x * channels;
            // Limits instead of pure red let the blended edges of the letters count in part.
            // Black, white and grey have three equal channels and can never be above 160 and below
            // 90 at once.
            if (p[0] > 160 && p[1] < 90 && p[2] < 90) ++red;
        }
    g_object_unref(shot);
    return red;
}

// The main loop is not run between a colour change and its screenshot, so new pixels can come only
// from uiControlRedraw itself. The first redraw is asked of the label, the second of the whole
// window, which must reach the label inside it.
TEST_F(GtkControlTest, RedrawPaintsAtOnceWithoutTheLoop) {
    uiLabel* label = uiNewLabel("MMMM WWWW");
    ShowNatural({uiControl(label)});
    EXPECT_EQ(RedPixels(G(label)), 0);
    uiLabelSetTextColor(label, 1.0, 0.0, 0.0);
    uiControlRedraw(uiControl(label));
    // Waits until the display server has handled the drawing requests sent so far. It does not run
    // the main loop, so it cannot do the painting in place of the redraw under test.
    gdk_display_sync(gdk_display_get_default());
    EXPECT_GT(RedPixels(G(label)), 20);
    uiLabelSetTextColor(label, 0.0, 0.0, 0.0);
    uiControlRedraw(uiControl(window_));
    gdk_display_sync(gdk_display_get_default());
    EXPECT_EQ(RedPixels(G(label)), 0);
}

// What the drop handler was given, kept for checks after the signal has returned. The names are
// copied into strings, so they do not depend on how long the handler's array lives, and the call
// count shows a drop that is reported twice.
struct Dropped {
    uiEntry* sender = nullptr;
    std::vector<std::string> names;
    int calls = 0;
};

void OnDropped(uiEntry* sender, int count, const char* const* names, void* data) {
    auto* d = static_cast<Dropped*>(data);
    d->sender = sender;
    d->names.assign(names, names + count);
    ++d->calls;
}

// False both for a widget that takes no drops, which has no target list, and for one whose list
// lacks URI lists. The list belongs to the widget and is not released here.
bool TakesUriLists(GtkWidget* w) {
    GtkTargetList* targets = gtk_drag_dest_get_target_list(w);
    guint info = 0;
    return targets &&
           gtk_target_list_find(targets, gdk_atom_intern_static_string("text/uri-list"), &info);
}

// What a file manager hands over when files are dropped: a text/uri-list, here through a
// selection of this program's own.
GtkSelectionData* UriList(const std::vector<std::string>& paths) {
    // Static because the callback below is a plain C function pointer and can capture nothing, and
    // because GTK asks for the data only later. Each call replaces the URIs of the one before.
    static std::vector<std::string> uris;
    uris.clear();
    for (const std::string& p : paths) {
        gchar* uri = g_filename_to_uri(p.c_str(), nullptr, nullptr);
        uris.push_back(uri);
        g_free(uri);
    }
    GtkClipboard* board = gtk_clipboard_get(gdk_atom_intern_static_string("NUVEX_KIT_TEST_DROP"));
    static const GtkTargetEntry target[] = {{const_cast<gchar*>("text/uri-list"), 0, 0}};
    gtk_clipboard_set_with_data(
        board, target, 1,
        [](GtkClipboard*, GtkSelectionData* data, guint, gpointer) {
            std::vector<gchar*> list;
            for (std::string& u : uris) list.push_back(u.data());
            // gtk_selection_data_set_uris finds the end of the list by this null pointer.
            list.push_back(nullptr);
            gtk_selection_data_set_uris(data, list.data());
        },
        nullptr, nullptr);
    // Runs the main loop until the callback above has delivered the data. The result is the
    // caller's to free with gtk_selection_data_free, and is null if nothing came.
    return gtk_clipboard_wait_for_contents(board, gdk_atom_intern_static_string("text/uri-list"));
}

TEST_F(GtkControlTest, EntryReportsDroppedFilesInOrderAsUtf8) {
    uiEntry* accepting = uiNewEntry();
    uiEntry* refusing = uiNewEntry();
    Dropped got;
    uiEntrySetAcceptDrops(accepting, 1);
    uiEntryOnFilesDropped(accepting, OnDropped, &got);
    // The refusing entry gets a handler as well, so its missing drop target comes from drops never
    // having been switched on, not from the lack of a handler.
    uiEntryOnFilesDropped(refusing, OnDropped, &got);
    ShowNatural({uiControl(accepting), uiControl(refusing)});
    EXPECT_TRUE(TakesUriLists(G(accepting)));
    EXPECT_FALSE(TakesUriLists(G(refusing)));

    std::vector<std::string> paths = {"/b/first.txt", "/Größe/zwei.png", "/a/third dir"};
    GtkSelectionData* data = UriList(paths);
    ASSERT_NE(data, nullptr);
    // The signal is emitted by hand, without a drag context and at position 0, 0, so only the
    // entry's handling of the received data is tested and no pointer drag is needed.
    g_signal_emit_by_name(G(accepting), "drag-data-received", nullptr, 0, 0, data,
                          kit::kUriListInfo, 0u);
    gtk_selection_data_free(data);
    EXPECT_EQ(got.calls, 1);
    EXPECT_EQ(got.sender, accepting);
    EXPECT_EQ(got.names, paths);
    EXPECT_EQ(Take(uiEntryText(accepting)), "");  // the paths went to the handler only

    uiEntrySetAcceptDrops(accepting, 0);
    EXPECT_FALSE(TakesUriLists(G(accepting)));
}

// The arrow buttons of a spin button are input windows of its own; press one as the mouse does.
void ClickArrow(GtkWidget* spin, bool up) {
    GList* windows = gdk_window_get_children(gtk_widget_get_window(spin));
    std::vector<std::pair<int, GdkWindow*>> inputs;
    for (GList* l = windows; l; l = l->next) {
        GdkWindow* win = GDK_WINDOW(l->data);
        gpointer owner = nullptr;
        // A GdkWindow's user data is the widget it belongs to. This and the input-only test leave
        // out windows of other widgets that share the same parent window.
        gdk_window_get_user_data(win, &owner);
        if (owner != spin || !gdk_window_is_input_only(win)) continue;
        int x = 0, y = 0;
        gdk_window_get_position(win, &x, &y);
        inputs.push_back({x, win});
    }
    g_list_free(windows);
    // The field's text area, then the down arrow (-), then the up arrow (+) at the right.
    ASSERT_GE(inputs.size(), 2u);
    std::sort(inputs.begin(), inputs.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    // Sorted by x, the last window is the up arrow and the one before it the down arrow. With
    // windows at 0, 100 and 130, up takes index 2 (x 130) and down index 1 (x 100), whether or not
    // the text area is among them.
    GdkWindow* best = inputs[inputs.size() - (up ? 1 : 2)].second;
    ClickIn(best, 4, 4);
    Pump();
}

TEST_F(GtkControlTest, SpinboxBehavesAsDescribed) {
    uiButton* other = uiNewButton("elsewhere");  // takes the focus away from the field
    uiBox* box = uiNewVerticalBox();
    uiBoxAppend(box, uiControl(other), 0);
    Show(uiControl(box));
    // Focus moves in and out of the field only in the window that has the keyboard.
    gtk_window_present(GTK_WINDOW(G(window_)));
    Pump();
    ASSERT_TRUE(gtk_window_is_active(GTK_WINDOW(G(window_))));
    for (const kitcases::Case& c : kitcases::kCases) {
        SCOPED_TRACE(c.name);
        uiSpinbox* s = uiNewSpinboxDoubleEx(c.min, c.max, c.precision, c.step, c.wrap);
        uiBoxAppend(box, uiControl(s), 0);
        Pump();
        GtkWidget* field = G(s);
        // Each case has a fresh spinbox and sets its start value before the operation, so nothing
        // carries over from the case before.
        uiSpinboxSetValueDouble(s, c.start);
        switch (c.op) {
            case kitcases::Op::Set:
                uiSpinboxSetValueDouble(s, c.arg);
                break;
            case kitcases::Op::SetInt:
                uiSpinboxSetValue(s, static_cast<int>(c.arg));
                break;
            case kitcases::Op::Up:
            case kitcases::Op::Down:
                for (int i = 0; i < static_cast<int>(c.arg); ++i)
                    ClickArrow(field, c.op == kitcases::Op::Up);
                break;
            case kitcases::Op::KeyUp:
                // Runs the action bound to the Up key directly, without a key event and without
                // regard to the focus.
                gtk_bindings_activate(G_OBJECT(field), GDK_KEY_Up, static_cast<GdkModifierType>(0));
                break;
            case kitcases::Op::Type:
                gtk_widget_grab_focus(field);
                // The focus must be in the field before the text is set, because moving it to the
                // other button is what makes the spin button take over typed text.
                gtk_entry_set_text(GTK_ENTRY(field), c.typed);
                gtk_widget_grab_focus(G(other));
                Pump();
                break;
            case kitcases::Op::TypeThenUp:
                // Here the focus is not moved away between the typing and the arrow, so the case
                // shows what the arrow does with text that is still only in the field.
                gtk_entry_set_text(GTK_ENTRY(field), c.typed);
                ClickArrow(field, true);
                break;
        }
        EXPECT_DOUBLE_EQ(uiSpinboxValueDouble(s), c.value);
        EXPECT_EQ(uiSpinboxValue(s), c.int_value);
        EXPECT_EQ(Take(uiSpinboxValueText(s)), c.text);
        uiControlDestroy(uiControl(s));
    }
}

// Lines enough to scroll a text view of its natural height many times over.
std::string ManyLines(int n) {
    std::string text;
    for (int i = 0; i < n; ++i) text += (i ? "\n" : "") + std::string("line ") + std::to_string(i);
    return text;
}

bool AtEnd(GtkAdjustment* a) {
    // At the bottom, value plus page size equals the upper bound; 2 pixels are allowed for
    // rounding. With an upper bound of 5000 and a page of 200, 4798 counts as the end and 4797
    // does not.
    return gtk_adjustment_get_value(a) + gtk_adjustment_get_page_size(a) >=
           gtk_adjustment_get_upper(a) - 2.0;
}

TEST_F(GtkControlTest, TheTextViewIsMonospacedReadOnlyAndMarksLines) {
    uiTextView* t = uiNewTextView();
    Show(uiControl(t));
    GtkTextView* view = GTK_TEXT_VIEW(gtk_bin_get_child(GTK_BIN(G(t))));
    EXPECT_TRUE(gtk_text_view_get_monospace(view));
    EXPECT_FALSE(gtk_text_view_get_editable(view));
    EXPECT_EQ(gtk_text_view_get_wrap_mode(view), GTK_WRAP_NONE);
    uiTextViewAppendLines(t, "plain", 0);
    uiTextViewAppendLines(t, "error", 1);
    GtkTextBuffer* buffer = gtk_text_view_get_buffer(view);
    for (int line = 0; line < 2; ++line) {
        GtkTextIter at;
        // Offset 1 lies inside the line's text, clear of its boundary, where a tag that starts or
        // ends there could be misread.
        gtk_text_buffer_get_iter_at_line_offset(buffer, &at, line, 1);
        GSList* tags = gtk_text_iter_get_tags(&at);
        gboolean coloured = FALSE;
        for (GSList* tag = tags; tag; tag = tag->next) {
            gboolean set = FALSE;
            // A tag may set other things than a colour, so the line counts as coloured only if one
            // of its tags really sets the foreground.
            g_object_get(tag->data, "foreground-set", &set, nullptr);
            coloured = coloured || set;
        }
        g_slist_free(tags);
        EXPECT_EQ(coloured, line == 1) << line;
    }
}

TEST_F(GtkControlTest, TheTextViewFollowsTheEndUntilTheUserScrollsAway) {
    uiTextView* t = uiNewTextView();
    Show(uiControl(t));
    GtkAdjustment* v = gtk_scrolled_window_get_vadjustment(GTK_SCROLLED_WINDOW(G(t)));
    uiTextViewAppendLines(t, ManyLines(300).c_str(), 0);
    Pump();
    // A text that fits in the view is at its end even when unscrolled, so a value above 0 is
    // needed to show that the view really moved.
    EXPECT_GT(gtk_adjustment_get_value(v), 0.0);
    EXPECT_TRUE(AtEnd(v));
    uiTextViewAppendLines(t, ManyLines(50).c_str(), 0);
    Pump();
    EXPECT_TRUE(AtEnd(v));
    // The user scrolls to the top: appending leaves the view there.
    gtk_adjustment_set_value(v, 0.0);
    Pump();
    uiTextViewAppendLines(t, ManyLines(50).c_str(), 0);
    uiTextViewRemoveLines(t, 0, 10);
    Pump();
    EXPECT_EQ(gtk_adjustment_get_value(v), 0.0);
    uiTextViewScrollToEnd(t);
    Pump();
    EXPECT_TRUE(AtEnd(v));
}

// A key pressed as the keyboard does, on whatever has the keyboard's focus or grab.
void PressKey(GtkWidget* any, guint keyval) {
    // An open drop-down holds the GTK grab, so keys go to it; otherwise they go to the widget
    // given. The target is chosen once, so the release goes where the press went even if the press
    // closed the list.
    GtkWidget* target = gtk_grab_get_current() ? gtk_grab_get_current() : any;
    for (GdkEventType type : {GDK_KEY_PRESS, GDK_KEY_RELEASE}) {
        GdkEvent* event = NewKeyEvent(type, target, keyval);
        ASSERT_NE(event->key.hardware_keycode, 0) << "no key on the keyboard gives " << keyval;
        gtk_main_do_event(event);
        gdk_event_free(event);
    }
    Pump();
}

// The shown drop-down list of a combo box, when it is a list view.
GtkTreeView* ShownListOf(GtkWidget* combo) {
    GtkTreeView* found = nullptr;
    GList* tops = gtk_window_list_toplevels();
    for (GList* t = tops; t && !found; t = t->next) {
        GtkWindow* top = GTK_WINDOW(t->data);
        // GTK may keep a closed drop-down's window, so hidden ones are skipped. Callers rely on
        // this: a null result means that no list is open.
        if (gtk_window_get_attached_to(top) != combo || !gtk_widget_get_visible(GTK_WIDGET(top)))
            continue;
        GtkWidget* scroller = gtk_bin_get_child(GTK_BIN(top));
        GtkWidget* view = scroller ? gtk_bin_get_child(GTK_BIN(scroller)) : nullptr;
        if (view && GTK_IS_TREE_VIEW(view)) found = GTK_TREE_VIEW(view);
    }
    g_list_free(tops);
    return found;
}

int CursorRow(GtkTreeView* view) {
    // The path stays null when there is no cursor, which gives -1; gtk_tree_path_free accepts
    // null. The first index is the row number, as the list is flat.
    GtkTreePath* path = nullptr;
    gtk_tree_view_get_cursor(view, &path, nullptr);
    const int row = path ? gtk_tree_path_get_indices(path)[0] : -1;
    gtk_tree_path_free(path);
    return row;
}

// How many rows the list shows: as many as fit on the screen, not a scroll bar's few.
int ShownRows(GtkTreeView* view) {
    GtkTreePath *first = nullptr, *last = nullptr;
    if (!gtk_tree_view_get_visible_range(view, &first, &last)) return 0;
    // Both ends count: first row 20 and last row 29 make 10 rows.
    const int rows = gtk_tree_path_get_indices(last)[0] - gtk_tree_path_get_indices(first)[0] + 1;
    gtk_tree_path_free(first);
    gtk_tree_path_free(last);
    return rows;
}

bool RowInView(GtkTreeView* view, int row) {
    GtkTreePath *first = nullptr, *last = nullptr;
    if (!gtk_tree_view_get_visible_range(view, &first, &last)) return false;
    const bool in =
        gtk_tree_path_get_indices(first)[0] <= row && row <= gtk_tree_path_get_indices(last)[0];
    gtk_tree_path_free(first);
    gtk_tree_path_free(last);
    return in;
}

// Clicks a row of the list as the mouse does, the press and release on it: the third row shown,
// clear of the edges; returns its index.
int ClickShownRow(GtkTreeView* view) {
    GtkTreePath *first = nullptr, *last = nullptr;
    if (!gtk_tree_view_get_visible_range(view, &first, &last)) return -1;
    const int row = gtk_tree_path_get_indices(first)[0] + 2;
    gtk_tree_path_free(first);
    gtk_tree_path_free(last);
    GtkTreePath* path = gtk_tree_path_new_from_indices(row, -1);
    GdkRectangle cell;
    gtk_tree_view_get_background_area(view, path, nullptr, &cell);
    gtk_tree_path_free(path);
    // The cell's rectangle is in the coordinates of the bin window, so the click must go to that
    // window and not to the widget's outer one.
    ClickIn(gtk_tree_view_get_bin_window(view), cell.x + 4, cell.y + cell.height / 2.0);
    Pump();
    return row;
}

TEST_F(GtkControlTest, ALongComboDropsDownAListThatKeysAndClicksPickFrom) {
    uiCombobox* combo = uiNewCombobox();
    std::vector<std::string> texts;
    for (int n = 0; n < 10000; ++n) texts.push_back("item " + std::to_string(n));
    std::vector<const char*> items;
    // The pointers are taken only once all the texts are in place, since a growing vector moves
    // its strings and would leave earlier pointers dangling.
    for (const std::string& t : texts) items.push_back(t.c_str());
    uiComboboxAppendItems(combo, items.data(), static_cast<int>(items.size()));
    uiComboboxSetSelected(combo, 5000);
    ShowNatural({uiControl(combo)});
    gtk_window_present(GTK_WINDOW(G(window_)));
    gtk_widget_grab_focus(G(combo));
    Pump();
    GtkWidget* box = G(combo);

    PressKey(box, GDK_KEY_Down);  // on the closed box: the next item
    EXPECT_EQ(uiComboboxSelected(combo), 5001);

    struct Case {
        const char* name;
        std::vector<guint> keys;
        int picked;
    };
    // The cases build on each other and must keep this order: End and Up go from 9999 to 9998,
    // Escape drops the move to the first item and leaves 9998, and Down from there gives 9999.
    const Case cases[] = {
        {"Enter picks the highlighted item", {GDK_KEY_End, GDK_KEY_Up, GDK_KEY_Return}, 9998},
        {"Escape keeps the pick", {GDK_KEY_Home, GDK_KEY_Escape}, 9998},
        {"the arrows move from the pick", {GDK_KEY_Down, GDK_KEY_Return}, 9999},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int before = uiComboboxSelected(combo);
        gtk_combo_box_popup(GTK_COMBO_BOX(box));
        Pump();
        GtkTreeView* list = ShownListOf(box);
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(CursorRow(list), before);
        EXPECT_TRUE(RowInView(list, before));
        EXPECT_GE(ShownRows(list), 10);
        for (guint key : c.keys) PressKey(box, key);
        EXPECT_EQ(ShownListOf(box), nullptr);
        EXPECT_EQ(uiComboboxSelected(combo), c.picked);
    }
    EXPECT_EQ(TextOf(uiControl(combo)), "item 9999");

    gtk_combo_box_popup(GTK_COMBO_BOX(box));
    Pump();
    GtkTreeView* list = ShownListOf(box);
    ASSERT_NE(list, nullptr);
    const int clicked = ClickShownRow(list);
    // The pick was 9999, so a lower row proves that the click changed the selection.
    EXPECT_LT(clicked, 9999);
    EXPECT_EQ(ShownListOf(box), nullptr);
    EXPECT_EQ(uiComboboxSelected(combo), clicked);
}

// An item far wider than the screen: the closed box keeps a path's width and ellipsizes it; the
// drop-down, no wider than the box, wraps it whole over rows of text.
TEST_F(GtkControlTest, AComboOfAVeryLongItemStaysNarrowAndDropsDownItWrapped) {
    uiCombobox* combo = uiNewCombobox();
    // Without a blank in it, the text can be wrapped only by breaking inside the word.
    const std::string longest(10000, 'y');
    uiComboboxAppend(combo, "short");
    uiComboboxAppend(combo, longest.c_str());
    uiComboboxSetSelected(combo, 1);
    ShowNatural({uiControl(combo)});
    gtk_window_present(GTK_WINDOW(G(window_)));
    Pump();
    const Rect closed = PlaceOf(uiControl(combo));
    // More than 300 shows that the box did not shrink to the width of "short"; the limit of 600
    // shows that it did not grow with the 10,000 characters.
    EXPECT_GT(closed.width, 300);
    EXPECT_LE(closed.width, 600);
    EXPECT_LE(NaturalOf(uiControl(combo)).width, 600);

    gtk_combo_box_popup(GTK_COMBO_BOX(G(combo)));
    Pump();
    GtkTreeView* list = ShownListOf(G(combo));
    ASSERT_NE(list, nullptr);
    GtkTreePath* path = gtk_tree_path_new_from_indices(1, -1);
    GdkRectangle row;
    gtk_tree_view_get_background_area(list, path, nullptr, &row);
    gtk_tree_path_free(path);
    EXPECT_LE(gtk_widget_get_allocated_width(GTK_WIDGET(list)), closed.width);
    // 10,000 characters in rows narrower than 600 pixels: more than 100 rows of text.
    EXPECT_GT(row.height, 100 * Px(TextExtent(G(combo), "y").height));
    PressKey(G(combo), GDK_KEY_Escape);
    EXPECT_EQ(ShownListOf(G(combo)), nullptr);
}

}  // namespace
}  // namespace kittest
