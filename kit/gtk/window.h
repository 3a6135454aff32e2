// Top-level windows: the menu bar, one content child with optional margins, the content size that
// never drops below what the content needs, the default button and the closing handler.
#pragma once

#include "kit/gtk/control.h"
#include "kit/gtk/panel.h"

namespace kit {

class Button;

class Window : public Control, private Arranger {
  public:
    Window(const char* title, int width, int height, bool menubar);
    ~Window() override;

    bool IsWindow() const override { return true; }
    Size Natural() override { return Needed(); }
    void SetShown(bool shown) override;
    void SetEnabled(bool enabled) override;
    void Detach(Control* child) override;

    // The panel that holds the content, below the menu bar.
    GtkWidget* content() const { return content_; }
    void SetChild(Control* child);
    void SetMargined(bool margined);
    void ContentSize(int* width, int* height) const;
    void SetContentSize(int width, int height);
    void OnClosing(int (*f)(uiWindow*, void*), void* data);
    void SetDefaultButton(Button* b);
    void ForgetButton(Button* b);

  private:
    Size Needed() override;
    void Arrange(int x, int y, int w, int h) override;
    int Margin() const { return margined_ ? 10 : 0; }
    int MenuHeight() const;
    int MaxContentHeight() const;
    bool PressDefault();
    void Close();
    void Ask(Size size);
    void ForgetFocus();

    static gboolean OnDelete(GtkWidget*, GdkEvent*, gpointer self) noexcept;
    static gboolean OnKey(GtkWidget*, GdkEventKey* event, gpointer self) noexcept;
    static gboolean OnConfigure(GtkWidget*, GdkEventConfigure* event, gpointer self) noexcept;

    GtkWidget* column_ = nullptr;
    GtkWidget* menubar_ = nullptr;
    GtkWidget* content_ = nullptr;
    Control* child_ = nullptr;
    bool margined_ = false;
    Size size_;   // the content size last asked for or last given by GTK
    Size asked_;  // the window size last handed to gtk_window_resize
    // Earlier sizes asked for whose configure events may still be on their way: those events
    // are old news, not the user's resizing.
    std::vector<Size> superseded_;
    Button* default_button_ = nullptr;
    // Where the focus was when the window was disabled (GTK lets it go), cleared by GTK when
    // that widget goes.
    GtkWidget* focus_before_disabled_ = nullptr;
    int (*on_closing_)(uiWindow*, void*) = nullptr;
    void* on_closing_data_ = nullptr;
};

// Windows that exist now, for the menus and for forgetting a destroyed default button.
const std::vector<Window*>& AllWindows();
// Lays out and paints the widget's window at once, without waiting for the event loop.
void PaintNow(GtkWidget* widget);

}  // namespace kit
