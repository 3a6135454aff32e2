// Top-level windows: the menu bar, one content child with optional margins, the content size that
// never drops below what the content needs, the default button and the closing handler.
#pragma once

#include <limits>
#include <vector>

#include "kit/front/backend.h"
#include "kit/gtk/control.h"
#include "kit/gtk/panel.h"

namespace kit {

class Button;

class Window : public Control, public WindowPart, private Arranger {
  public:
    Window(const std::string& title, int width, int height, bool menubar);
    ~Window() override;

    bool IsWindow() const override { return true; }
    Size Natural() override { return Needed(); }

    // The panel that holds the content, below the menu bar.
    GtkWidget* content() const { return content_; }
    void SetTitle(const std::string& title) override;
    void ContentChanged() override;
    void ContentSize(int* width, int* height) override;
    void SetContentSize(int width, int height) override;
    void Position(int* x, int* y) override;
    void SetPosition(int x, int y) override;
    void WorkArea(int* x, int* y, int* width, int* height) override;

  protected:
    void ShownChanged() override;
    void EnabledChanged(bool was_enabled) override;
    void Removed(Node* child, size_t index) override;

  private:
    Control* child() const;
    GdkMonitor* Monitor() const;
    Size Grown();
    Button* DefaultButton() const;
    Size Needed() override;
    void Arrange(int x, int y, int w, int h) override;
    int MenuHeight() const;
    int MaxContentHeight() const;
    int ScreenRoom() const;
    void ForgetScreenRoom() { screen_room_ = 0; }
    bool PressDefault();
    void Ask(Size size);
    void ForgetFocus();

    static gboolean OnDelete(GtkWidget*, GdkEvent*, gpointer self) noexcept;
    static gboolean OnKey(GtkWidget*, GdkEventKey* event, gpointer self) noexcept;
    static gboolean OnConfigure(GtkWidget*, GdkEventConfigure* event, gpointer self) noexcept;
    static void OnMonitorsChanged(GdkScreen*, gpointer self) noexcept;

    GtkWidget* column_ = nullptr;
    GtkWidget* menubar_ = nullptr;
    GtkWidget* content_ = nullptr;
    Size size_;   // the content size last asked for or last given by GTK
    Size asked_;  // the window size last handed to gtk_window_resize
    // Earlier sizes asked for whose configure events may still be on their way: those events
    // are old news, not the user's resizing.
    std::vector<Size> superseded_;
    // The height the screen leaves for the window (0 until measured): asking the X server costs
    // a few round trips, and every layout pass needs it, so it is measured again only once the
    // window moved or the monitors changed.
    mutable int screen_room_ = 0;
    GdkPoint placed_ = {std::numeric_limits<int>::min(), 0};  // the window's last position
    bool moving_ = false;  // a move of the program's own is on its way
    // Where the focus was when the window was disabled (GTK lets it go), cleared by GTK when
    // that widget goes.
    GtkWidget* focus_before_disabled_ = nullptr;
};

// Lays out and paints the widget's window at once, without waiting for the event loop.
void PaintNow(GtkWidget* widget);

}  // namespace kit
