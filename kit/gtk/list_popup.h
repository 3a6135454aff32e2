// The drop-down list a combo box shows for a long list of items: a list view of the box's own
// model, which measures only the rows it shows, in a popup window under the box.
#pragma once

#include <gtk/gtk.h>

namespace kit {

class ListPopup {
  public:
    // Takes over opening the drop-down of the box while it is on (see SetOn); the box keeps
    // its own drop-down, and everything assistive technology reads of it, for when it is off.
    explicit ListPopup(GtkComboBox* box);
    ~ListPopup();
    ListPopup(const ListPopup&) = delete;
    ListPopup& operator=(const ListPopup&) = delete;

    void SetOn(bool on);
    // Rows wrap at the list's width, each as tall as its text needs, rather than all one
    // line high (which measures only one of them).
    void SetWrap(bool wrap);
    bool shown() const { return window_ && gtk_widget_get_visible(window_); }

    void Open();
    // Closes the list; picks its highlighted row when asked to.
    void Close(bool pick);

  private:
    static void OnToggled(GtkToggleButton* button, gpointer self) noexcept;
    static void OnPopupSignal(GtkComboBox* box, gpointer self) noexcept;
    static gboolean OnRelease(GtkWidget* view, GdkEventButton* event, gpointer self) noexcept;
    static gboolean OnKey(GtkWidget*, GdkEventKey* event, gpointer self) noexcept;
    static gboolean OnPress(GtkWidget* window, GdkEventButton* event, gpointer self) noexcept;
    static void OnBoxUnmapped(GtkWidget*, gpointer self) noexcept;
    static void OnBoxDestroyed(GtkWidget*, gpointer self) noexcept;

    void Build();
    void ApplyWrap(int width);
    void PlaceUnderBox();
    void ShowPick();
    void Grab();
    void Ungrab();
    void SetButtonActive(bool active);

    GtkComboBox* box_;
    GtkToggleButton* button_ = nullptr;
    GtkWidget* window_ = nullptr;
    GtkWidget* scroller_ = nullptr;
    GtkWidget* view_ = nullptr;
    GtkCellRenderer* text_ = nullptr;
    bool on_ = false;
    bool wrap_ = false;
    bool toggling_ = false;
    gulong popup_handler_ = 0;
    gulong toggle_handler_ = 0;
};

}  // namespace kit
