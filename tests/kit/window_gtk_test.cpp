// GTK windows: menus and their handlers, Enter and the default button, closing, quitting, the
// loop's steps, and the message boxes and open dialogs, answered from inside their own loop.
#include <glib/gstdio.h>
#include <gtk/gtk.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "tests/kit/kit_gtk_support.h"
#include "tests/kit/kit_probe.h"
#include "tests/kit/kit_window.h"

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

GtkWidget* MenuBarOf(GtkWidget* w) {
    if (GTK_IS_MENU_BAR(w)) return w;
    if (!GTK_IS_CONTAINER(w)) return nullptr;
    for (GtkWidget* child : ChildrenOf(w))
        if (GtkWidget* bar = MenuBarOf(child)) return bar;
    return nullptr;
}

std::string LabelOf(GtkWidget* item) { return gtk_menu_item_get_label(GTK_MENU_ITEM(item)); }

std::vector<GtkWidget*> ItemsOf(GtkWidget* top) {
    return ChildrenOf(gtk_menu_item_get_submenu(GTK_MENU_ITEM(top)));
}

void KeyEvent(uiWindow* window, guint keyval, guint state = 0) {
    GtkWidget* top = G(window);
    GdkEvent* event = gdk_event_new(GDK_KEY_PRESS);
    event->key.window = GDK_WINDOW(g_object_ref(gtk_widget_get_window(top)));
    event->key.send_event = TRUE;
    event->key.keyval = keyval;
    event->key.state = state;
    event->key.time = GDK_CURRENT_TIME;
    GdkKeymapKey* keys = nullptr;
    gint n = 0;
    if (gdk_keymap_get_entries_for_keyval(gdk_keymap_get_for_display(gdk_display_get_default()),
                                          keyval, &keys, &n) &&
        n > 0)
        event->key.hardware_keycode = static_cast<guint16>(keys[0].keycode);
    g_free(keys);
    gdk_event_set_device(
        event, gdk_seat_get_keyboard(gdk_display_get_default_seat(gdk_display_get_default())));
    gtk_widget_event(top, event);
    gdk_event_free(event);
    Pump();
}

struct Clicks {
    int count = 0;
    uiMenuItem* sender = nullptr;
    uiWindow* window = nullptr;
};

void OnItem(uiMenuItem* sender, uiWindow* window, void* data) {
    auto* c = static_cast<Clicks*>(data);
    ++c->count;
    c->sender = sender;
    c->window = window;
}

struct Menus {
    uiMenuItem* first;
    uiMenuItem* quit;
    uiMenuItem* safe;
    Clicks first_clicks, safe_clicks;
};

Menus& TestMenus() {
    static Menus* menus = [] {
        auto* m = new Menus();
        uiMenu* menu = uiNewMenu("Menu");
        m->first = uiMenuAppendItem(menu, "First & best_");
        m->quit = uiMenuAppendQuitItem(menu);
        m->safe = uiMenuAppendCheckItem(uiNewMenu("Debug"), "Safe Mode");
        uiMenuItemOnClicked(m->first, OnItem, &m->first_clicks);
        uiMenuItemOnClicked(m->safe, OnItem, &m->safe_clicks);
        return m;
    }();
    return *menus;
}

// A window not shown yet has nothing on the screen: no native window was made for it, so none
// flashed up empty before its content came.
TEST(GtkWindowShowTest, ANewWindowStaysOffTheScreenUntilShown) {
    StartKit();
    uiWindow* window = uiNewWindow("Later", 300, 1, 1);
    Pump();
    EXPECT_FALSE(gtk_widget_get_realized(G(window)));
    uiControlShow(uiControl(window));
    Pump();
    EXPECT_TRUE(gtk_widget_get_mapped(G(window)));
    uiControlDestroy(uiControl(window));
}

TEST(GtkMenuTest, MenuBarShowsTheMenusAndRunsTheirHandlers) {
    StartKit();
    Menus& m = TestMenus();
    uiWindow* window = uiNewWindow("Menus", 300, 1, 1);
    uiWindow* second = uiNewWindow("Menus too", 300, 1, 1);
    uiControlShow(uiControl(window));
    Pump();
    GtkWidget* bar = MenuBarOf(G(window));
    ASSERT_NE(bar, nullptr);
    std::vector<GtkWidget*> tops = ChildrenOf(bar);
    ASSERT_EQ(tops.size(), 2u);
    EXPECT_EQ(LabelOf(tops[0]), "Menu");
    EXPECT_EQ(LabelOf(tops[1]), "Debug");
    std::vector<GtkWidget*> items = ItemsOf(tops[0]), debug = ItemsOf(tops[1]);
    ASSERT_EQ(items.size(), 2u);
    ASSERT_EQ(debug.size(), 1u);
    EXPECT_EQ(LabelOf(items[0]), "First & best_");
    EXPECT_EQ(LabelOf(items[1]), "Quit");
    EXPECT_EQ(LabelOf(debug[0]), "Safe Mode");

    int before = m.first_clicks.count;
    gtk_menu_item_activate(GTK_MENU_ITEM(items[0]));
    Pump();
    EXPECT_EQ(m.first_clicks.count, before + 1);
    EXPECT_EQ(m.first_clicks.sender, m.first);
    EXPECT_EQ(m.first_clicks.window, window);

    // The kit toggles a check item before its handler runs, in every window's menu bar.
    GtkWidget* other = ItemsOf(ChildrenOf(MenuBarOf(G(second)))[1])[0];
    bool was = uiMenuItemChecked(m.safe);
    gtk_menu_item_activate(GTK_MENU_ITEM(debug[0]));
    EXPECT_EQ(uiMenuItemChecked(m.safe), !was);
    EXPECT_EQ(gtk_check_menu_item_get_active(GTK_CHECK_MENU_ITEM(debug[0])), !was);
    EXPECT_EQ(gtk_check_menu_item_get_active(GTK_CHECK_MENU_ITEM(other)), !was);
    // The handler runs from the loop, once the activation has returned.
    EXPECT_EQ(m.safe_clicks.window, nullptr);
    Pump();
    EXPECT_EQ(m.safe_clicks.window, window);
    gtk_menu_item_activate(GTK_MENU_ITEM(other));
    EXPECT_EQ(uiMenuItemChecked(m.safe), was);
    EXPECT_EQ(gtk_check_menu_item_get_active(GTK_CHECK_MENU_ITEM(debug[0])), was);
    Pump();
    EXPECT_EQ(m.safe_clicks.window, second);
    uiControlDestroy(uiControl(second));
    uiControlDestroy(uiControl(window));
}

struct RunClicks {
    int count = 0;
    std::string spin_text;
    uiSpinbox* spin = nullptr;
};

void OnRun(uiButton*, void* data) {
    auto* r = static_cast<RunClicks*>(data);
    ++r->count;
    if (r->spin) r->spin_text = Take(uiSpinboxValueText(r->spin));
}

class GtkKeyboardTest : public WindowFixture {};

TEST_F(GtkKeyboardTest, EnterPressesTheDefaultButtonWithTheTypedValueTaken) {
    uiBox* box = uiNewVerticalBox();
    uiEntry* entry = uiNewEntry();
    uiSpinbox* spin = uiNewSpinboxDoubleEx(0, 10, 1, 1, 0);
    uiButton* other = uiNewButton("Other");
    uiButton* run = uiNewButton("Run");
    for (uiControl* c : {uiControl(entry), uiControl(spin), uiControl(other), uiControl(run)})
        uiBoxAppend(box, c, 0);
    RunClicks clicks;
    clicks.spin = spin;
    uiButtonOnClicked(run, OnRun, &clicks);
    Show(uiControl(box));
    uiWindowSetDefaultButton(window_, run);
    EXPECT_TRUE(
        gtk_style_context_has_class(gtk_widget_get_style_context(G(run)), GTK_STYLE_CLASS_DEFAULT));

    gtk_widget_grab_focus(G(spin));
    gtk_entry_set_text(GTK_ENTRY(G(spin)), "7");
    KeyEvent(window_, GDK_KEY_Return);
    EXPECT_EQ(clicks.count, 1);
    EXPECT_EQ(clicks.spin_text, "7.0");
    gtk_widget_grab_focus(G(entry));
    KeyEvent(window_, GDK_KEY_KP_Enter);
    EXPECT_EQ(clicks.count, 2);
    // Enter on another push button presses that one.
    RunClicks other_clicks;
    uiButtonOnClicked(other, OnRun, &other_clicks);
    gtk_widget_grab_focus(G(other));
    KeyEvent(window_, GDK_KEY_Return);
    // GTK shows the button pressed for a moment before it reports the click.
    for (int i = 0; i < 100 && other_clicks.count == 0; ++i) Pump();
    EXPECT_EQ(other_clicks.count, 1);
    EXPECT_EQ(clicks.count, 2);

    // A busy window ignores Enter, and has the focus where it was once it is enabled again.
    gtk_widget_grab_focus(G(entry));
    uiControlDisable(uiControl(window_));
    KeyEvent(window_, GDK_KEY_Return);
    EXPECT_EQ(clicks.count, 2);
    uiControlEnable(uiControl(window_));
    Pump();
    EXPECT_EQ(gtk_window_get_focus(GTK_WINDOW(G(window_))), G(entry));

    // Without a default button Enter still takes the typed value.
    uiWindowSetDefaultButton(window_, nullptr);
    EXPECT_FALSE(
        gtk_style_context_has_class(gtk_widget_get_style_context(G(run)), GTK_STYLE_CLASS_DEFAULT));
    gtk_widget_grab_focus(G(spin));
    gtk_entry_set_text(GTK_ENTRY(G(spin)), "3");
    KeyEvent(window_, GDK_KEY_Return);
    EXPECT_EQ(clicks.count, 2);
    EXPECT_EQ(Take(uiSpinboxValueText(spin)), "3.0");

    // Destroying the default button clears it.
    uiWindowSetDefaultButton(window_, run);
    uiButton* gone = uiNewButton("Gone");
    uiBoxAppend(box, uiControl(gone), 0);
    uiWindowSetDefaultButton(window_, gone);
    uiControlDestroy(uiControl(gone));
    KeyEvent(window_, GDK_KEY_Return);
    EXPECT_EQ(clicks.count, 2);
}

class GtkWindowSizeTest : public WindowFixture {
  protected:
    Rect Content() { return PlaceOf(uiControl(window_)); }
};

TEST_F(GtkWindowSizeTest, NobodyMakesTheWindowSmallerThanItsContent) {
    uiBox* box = uiNewVerticalBox();
    // An entry alone: GTK would let it shrink below its natural width.
    uiBoxAppend(box, uiControl(uiNewEntry()), 0);
    Show(uiControl(box));
    Rect device = Content();
    Rect least = {0, 0, device.width / Px(1), device.height / Px(1)};  // in GTK's logical pixels
    // What a window manager is told: the smallest size is the content's.
    gtk_window_resize(GTK_WINDOW(G(window_)), 30, 30);
    Pump();
    EXPECT_EQ(Content().width, device.width);
    EXPECT_EQ(Content().height, device.height);
    // Made larger from outside, it keeps that size and reports it.
    gtk_window_resize(GTK_WINDOW(G(window_)), least.width + 200, least.height + 100);
    Pump();
    int w = 0, h = 0;
    uiWindowContentSize(window_, &w, &h);
    EXPECT_EQ(w, least.width + 200);
    EXPECT_EQ(h, least.height + 100);
}

// Content taller than the screen's work area gets the work area's height, no more.
TEST_F(GtkWindowSizeTest, NeverTallerThanTheWorkArea) {
    GdkRectangle area;
    gdk_monitor_get_workarea(gdk_display_get_monitor(gdk_display_get_default(), 0), &area);
    uiBox* column = uiNewVerticalBox();
    for (int i = 0; i < 200; ++i) uiBoxAppend(column, uiControl(uiNewEntry()), 0);
    uiScrollView* scroll = uiNewScrollView();
    uiScrollViewSetChild(scroll, uiControl(column));
    Show(uiControl(scroll));
    EXPECT_LE(Content().height, Px(area.height));
    EXPECT_LT(PlaceOf(uiControl(scroll)).height, NaturalOf(uiControl(column)).height);
}

TEST_F(GtkKeyboardTest, TabWalksTheControlsInOrderAndFocusStartsOnTheFirst) {
    uiBox* box = uiNewVerticalBox();
    uiEntry* entry = uiNewEntry();
    uiCheckbox* check = uiNewCheckbox("Check");
    uiLabel* label = uiNewLabel("not a stop");
    uiSpinbox* spin = uiNewSpinboxDoubleEx(0, 10, 1, 1, 0);
    uiBox* row = uiNewHorizontalBox();
    uiBoxAppend(row, uiControl(spin), 0);
    uiButton* other = uiNewButton("Other");
    uiButton* run = uiNewButton("Run");
    for (uiControl* c : {uiControl(entry), uiControl(check), uiControl(label), uiControl(row),
                         uiControl(other), uiControl(run)})
        uiBoxAppend(box, c, 0);
    // A window of its own, shown with its content: the focus starts on the first control.
    uiWindow* window = uiNewWindow("Tabs", 200, 1, 0);
    uiWindowSetChild(window, uiControl(box));
    uiControlShow(uiControl(window));
    gtk_window_present(GTK_WINDOW(G(window)));
    Pump();
    GtkWindow* top = GTK_WINDOW(G(window));
    EXPECT_EQ(gtk_window_get_focus(top), G(entry));
    GtkWidget* order[] = {G(entry), G(check), G(spin), G(other), G(run), G(entry)};
    for (size_t i = 1; i < std::size(order); ++i) {
        KeyEvent(window, GDK_KEY_Tab);
        EXPECT_EQ(gtk_window_get_focus(top), order[i]) << "after " << i << " Tab presses";
    }
    KeyEvent(window, GDK_KEY_ISO_Left_Tab, GDK_SHIFT_MASK);  // Shift+Tab
    EXPECT_EQ(gtk_window_get_focus(top), G(run));
    uiControlDestroy(uiControl(window));
}

int KeepOpen(uiWindow*, void* data) {
    ++*static_cast<int*>(data);
    return 0;
}

int LetClose(uiWindow*, void* data) {
    ++*static_cast<int*>(data);
    return 1;
}

void Close(GtkWidget* top) {
    // What the window manager's close button sends.
    GdkEvent* event = gdk_event_new(GDK_DELETE);
    event->any.window = GDK_WINDOW(g_object_ref(gtk_widget_get_window(top)));
    event->any.send_event = TRUE;
    gtk_main_do_event(event);
    gdk_event_free(event);
    Pump();
}

TEST(GtkWindowClosingTest, ClosingAsksTheHandler) {
    StartKit();
    uiWindow* window = uiNewWindow("Closing", 100, 1, 0);
    uiLabel* label = uiNewLabel("content");
    uiWindowSetChild(window, uiControl(label));
    uiControlShow(uiControl(window));
    Pump();
    GtkWidget* top = G(window);
    GtkWidget* inside = G(label);
    g_object_ref(top);
    g_object_ref(inside);
    int asked = 0;
    Close(top);  // no handler: stays open
    EXPECT_TRUE(gtk_widget_get_visible(top));
    uiWindowOnClosing(window, KeepOpen, &asked);
    Close(top);
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(gtk_widget_get_visible(top));
    // A disabled window's handler is asked too.
    uiControlDisable(uiControl(window));
    Close(top);
    EXPECT_EQ(asked, 2);
    uiControlEnable(uiControl(window));
    uiWindowOnClosing(window, LetClose, &asked);
    Close(top);
    EXPECT_EQ(asked, 3);
    // The kit destroyed it with its content: GTK dropped every widget in it.
    EXPECT_FALSE(gtk_widget_get_visible(top));
    EXPECT_EQ(gtk_widget_get_parent(inside), nullptr);
    g_object_unref(inside);
    g_object_unref(top);
}

TEST(GtkLoopTest, StepWithoutWaitReturnsAtOnceWhileNothingIsPending) {
    StartKit();
    Pump();
    for (int i = 0; i < 100; ++i) ASSERT_EQ(uiMainStep(0), 1);
    // A blocking step returns for an event.
    bool fired = false;
    g_idle_add(
        [](gpointer data) -> gboolean {
            *static_cast<bool*>(data) = true;
            return G_SOURCE_REMOVE;
        },
        &fired);
    EXPECT_EQ(uiMainStep(1), 1);
    EXPECT_TRUE(fired);
}

// Quitting: the kit stays quit once asked, so the check runs in a process of its own.
struct QuitState {
    int asked = 0;
    int answer = 0;
    uiWindow* window = nullptr;
};

int ShouldQuit(void* data) {
    auto* q = static_cast<QuitState*>(data);
    ++q->asked;
    if (q->answer && q->window) {
        uiControlDestroy(uiControl(q->window));
        q->window = nullptr;
    }
    return q->answer;
}

int failures = 0;

void Check(bool ok, const char* what) {
    if (ok) return;
    std::fprintf(stderr, "failed: %s\n", what);
    ++failures;
}

void QuitThroughTheMenu() {
    uiInitOptions options = {};
    Check(uiInit(&options) == nullptr, "uiInit");
    uiMenuItem* quit = uiMenuAppendQuitItem(uiNewMenu("Menu"));
    QuitState q;
    q.window = uiNewWindow("Quit", 200, 1, 1);
    uiControlShow(uiControl(q.window));
    uiOnShouldQuit(ShouldQuit, &q);
    GtkWidget* bar = MenuBarOf(G(q.window));
    Check(quit != nullptr && bar != nullptr, "the quit item is in the menu bar");
    if (!bar) std::exit(1);
    GtkWidget* top_item = ChildrenOf(bar).back();
    GtkWidget* item = ItemsOf(top_item).back();
    Check(LabelOf(item) == "Quit", "the quit item's caption");
    auto activate = [](gpointer data) -> gboolean {
        gtk_menu_item_activate(GTK_MENU_ITEM(data));
        return G_SOURCE_REMOVE;
    };
    g_idle_add(activate, item);
    while (q.asked == 0) Check(uiMainStep(1) == 1, "a refused quit lets the loop go on");
    Check(q.asked == 1 && q.window != nullptr, "the handler was asked and the window stays");
    q.answer = 1;
    g_idle_add(activate, item);
    int result = 1;
    while (result == 1 && q.asked < 2) result = uiMainStep(1);
    Check(result == 0, "an allowed quit ends the loop");
    Check(q.asked == 2 && q.window == nullptr, "the handler destroyed the window");
    Check(uiMainStep(0) == 0 && uiMainStep(1) == 0, "the loop stays ended");
    // A blocking step after an outside uiQuit returns too.
    std::exit(failures == 0 ? 0 : 1);
}

TEST(GtkQuitTest, QuitItemAsksFirstAndThenEndsTheLoop) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(QuitThroughTheMenu(), ::testing::ExitedWithCode(0), "^$");
}

// GDK is kept from OpenGL while it starts, and the environment the window's commands get is as
// the program found it: no GDK_GL when there was none, the user's own value kept.
void StartWithGdkGl(const char* value) {
    if (value)
        g_setenv("GDK_GL", value, TRUE);
    else
        g_unsetenv("GDK_GL");
    uiInitOptions options = {};
    Check(uiInit(&options) == nullptr, "uiInit");
    const char* after = g_getenv("GDK_GL");
    Check(value ? after && std::string(after) == value : after == nullptr,
          "GDK_GL is as it was before the start");
    std::exit(failures == 0 ? 0 : 1);
}

TEST(GtkStartTest, TheEnvironmentIsLeftAsItWas) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(StartWithGdkGl(nullptr), ::testing::ExitedWithCode(0), "^$");
    EXPECT_EXIT(StartWithGdkGl("software-draw"), ::testing::ExitedWithCode(0), "^$");
}

// Dialogs run their own loop: a timer inside it finds the dialog, reads it and answers.
struct Answer {
    std::function<bool(GtkWindow*)> act;  // true once it has answered
    bool answered = false;
    int ticks = 0;
};

gboolean LookForDialog(gpointer data) {
    auto* a = static_cast<Answer*>(data);
    // After ten seconds the dialog is closed unanswered, so the test fails rather than hangs.
    bool give_up = ++a->ticks > 500;
    GList* tops = gtk_window_list_toplevels();
    for (GList* t = tops; t && !a->answered; t = t->next) {
        if (!GTK_IS_DIALOG(t->data) || !gtk_widget_get_mapped(GTK_WIDGET(t->data))) continue;
        if (give_up) {
            gtk_dialog_response(GTK_DIALOG(t->data), GTK_RESPONSE_DELETE_EVENT);
            break;
        }
        a->answered = a->act(GTK_WINDOW(t->data));
    }
    g_list_free(tops);
    return a->answered || give_up ? G_SOURCE_REMOVE : G_SOURCE_CONTINUE;
}

void Answering(Answer* a) { g_timeout_add(20, LookForDialog, a); }

class GtkDialogTest : public WindowFixture {};

TEST_F(GtkDialogTest, MessageBoxesAreOwnedByTheWindowAndShowTitleAndText) {
    for (bool error : {false, true}) {
        const char* title = error ? "Error" : "Success";
        const char* text = error ? "Invalid exit code (3)" : "Größe: 10 × 20";
        std::string seen_title, seen_text;
        GtkWindow* owner = nullptr;
        GtkMessageType type = GTK_MESSAGE_OTHER;
        bool modal = false;
        Answer a;
        a.act = [&](GtkWindow* dialog) {
            if (!GTK_IS_MESSAGE_DIALOG(dialog)) return false;
            seen_title = gtk_window_get_title(dialog);
            gchar* t = nullptr;
            g_object_get(dialog, "text", &t, "message-type", &type, nullptr);
            seen_text = t ? t : "";
            g_free(t);
            owner = gtk_window_get_transient_for(dialog);
            modal = gtk_window_get_modal(dialog);
            gtk_dialog_response(GTK_DIALOG(dialog), GTK_RESPONSE_OK);
            return true;
        };
        Answering(&a);
        (error ? uiMsgBoxError : uiMsgBox)(window_, title, text);
        EXPECT_TRUE(a.answered);
        EXPECT_EQ(seen_title, title);
        EXPECT_EQ(seen_text, text);
        EXPECT_EQ(owner, GTK_WINDOW(G(window_)));
        EXPECT_TRUE(modal);
        EXPECT_EQ(type, error ? GTK_MESSAGE_ERROR : GTK_MESSAGE_INFO);
    }
}

// A scoped folder with a file in it, both with names that need UTF-8. It sits alone in a folder
// of its own, so a dialog that shows its parent lists one entry, not the whole temporary folder.
class TempFolder {
  public:
    TempFolder() {
        gchar* dir = g_dir_make_tmp("nuvex-kit-XXXXXX", nullptr);
        parent_ = dir ? dir : "";
        g_free(dir);
        folder_ = parent_ + "/Größe";
        g_mkdir(folder_.c_str(), 0700);
        file_ = folder_ + "/bild ✓.png";
        g_file_set_contents(file_.c_str(), "", 0, nullptr);
    }
    ~TempFolder() {
        std::remove(file_.c_str());
        std::remove(folder_.c_str());
        std::remove(parent_.c_str());
    }
    const std::string& folder() const { return folder_; }
    const std::string& file() const { return file_; }

  private:
    std::string parent_, folder_, file_;
};

// Whether a filter of the dialog lets a file of this name through.
bool Passes(GtkFileFilter* filter, const char* name) {
    GtkFileFilterInfo info = {};
    info.contains = GTK_FILE_FILTER_DISPLAY_NAME;
    info.display_name = name;
    return gtk_file_filter_filter(filter, &info);
}

struct Chooser {
    std::vector<std::string> filters;
    std::vector<std::string> passing;  // "filter: name" for every sample name it lets through
    std::string picked_filter, title, folder;
    bool looked = false;
    GtkWindow* owner = nullptr;
    GtkFileChooserAction action = GTK_FILE_CHOOSER_ACTION_SAVE;
};

// Reads the chooser, picks `path` (or cancels when empty) once the chooser shows it.
std::function<bool(GtkWindow*)> Choose(Chooser* seen, const std::string& path) {
    return [seen, path](GtkWindow* dialog) {
        if (!GTK_IS_FILE_CHOOSER(dialog)) return false;
        GtkFileChooser* chooser = GTK_FILE_CHOOSER(dialog);
        seen->title = gtk_window_get_title(dialog);
        if (!seen->looked) {  // the folder it opened in, before a file is picked in it
            gchar* folder = gtk_file_chooser_get_current_folder(chooser);
            seen->folder = folder ? folder : "";
            g_free(folder);
            seen->looked = !seen->folder.empty();
        }
        seen->owner = gtk_window_get_transient_for(dialog);
        seen->action = gtk_file_chooser_get_action(chooser);
        seen->filters.clear();
        GSList* filters = gtk_file_chooser_list_filters(chooser);
        seen->passing.clear();
        for (GSList* f = filters; f; f = f->next) {
            GtkFileFilter* filter = GTK_FILE_FILTER(f->data);
            seen->filters.push_back(gtk_file_filter_get_name(filter));
            for (const char* name : {"bild.png", "BILD.PNG", "photo.Jpg", "README", "notes.txt"})
                if (Passes(filter, name))
                    seen->passing.push_back(seen->filters.back() + ": " + name);
        }
        g_slist_free(filters);
        GtkFileFilter* current = gtk_file_chooser_get_filter(chooser);
        seen->picked_filter = current ? gtk_file_filter_get_name(current) : "";
        if (path.empty()) {
            gtk_dialog_response(GTK_DIALOG(dialog), GTK_RESPONSE_CANCEL);
            return true;
        }
        if (!seen->looked) return false;  // it is still loading its first folder
        gchar* now = gtk_file_chooser_get_filename(chooser);
        bool there = now && path == now;
        g_free(now);
        if (!there) {
            gtk_file_chooser_select_filename(chooser, path.c_str());
            return false;  // the folder loads in the background: look again
        }
        // Enter presses the dialog's Open button, as a user's would.
        gtk_window_activate_default(GTK_WINDOW(dialog));
        return true;
    };
}

TEST_F(GtkDialogTest, OpenFileOffersTheFiltersInOrderAndReturnsTheChosenPath) {
    TempFolder temp;
    const char* images[] = {"*.png", "*.jpg"};
    const char* all[] = {"*.*"};
    uiFileDialogParamsFilter filters[] = {{"Images", 2, images}, {"All files", 1, all}};
    uiFileDialogParams params = {temp.folder().c_str(), nullptr, 2, filters};
    Chooser seen;
    Answer a;
    a.act = Choose(&seen, temp.file());
    Answering(&a);
    std::string result = Take(uiOpenFileWithParams(window_, &params));
    EXPECT_TRUE(a.answered);
    EXPECT_EQ(seen.filters, (std::vector<std::string>{"Images", "All files"}));
    EXPECT_EQ(seen.picked_filter, "Images");
    // Patterns match as they do on Windows: in either case, and "*.*" for every file.
    EXPECT_EQ(seen.passing,
              (std::vector<std::string>{"Images: bild.png", "Images: BILD.PNG", "Images: photo.Jpg",
                                        "All files: bild.png", "All files: BILD.PNG",
                                        "All files: photo.Jpg", "All files: README",
                                        "All files: notes.txt"}));
    EXPECT_EQ(seen.owner, GTK_WINDOW(G(window_)));
    EXPECT_EQ(seen.action, GTK_FILE_CHOOSER_ACTION_OPEN);
    EXPECT_EQ(seen.folder, temp.folder());  // the start folder asked for
    EXPECT_EQ(result, temp.file());
}

TEST_F(GtkDialogTest, OpenFolderReturnsTheChosenFolderAndCancelReturnsNothing) {
    TempFolder temp;
    uiFileDialogParams params = {nullptr, nullptr, 0, nullptr};
    Chooser seen;
    Answer a;
    a.act = Choose(&seen, temp.folder());
    Answering(&a);
    std::string result = Take(uiOpenFolderWithParams(window_, &params));
    EXPECT_TRUE(a.answered);
    EXPECT_EQ(seen.action, GTK_FILE_CHOOSER_ACTION_SELECT_FOLDER);
    EXPECT_EQ(seen.title, "Select Folder");
    // Without a start folder it opens in the working folder.
    gchar* cwd = g_get_current_dir();
    EXPECT_EQ(seen.folder, cwd);
    g_free(cwd);
    EXPECT_EQ(result, temp.folder());

    for (bool folder : {false, true}) {
        Answer cancel;
        cancel.act = Choose(&seen, "");
        Answering(&cancel);
        char* none = (folder ? uiOpenFolderWithParams : uiOpenFileWithParams)(window_, &params);
        EXPECT_TRUE(cancel.answered);
        EXPECT_EQ(none, nullptr);
        uiFreeText(none);
    }
}

}  // namespace
}  // namespace kittest
