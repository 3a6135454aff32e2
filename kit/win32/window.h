// Top-level windows: the menu bar, one content child with optional margins, the content size that
// never drops below what the content needs, the default button and the closing handler.
#pragma once

#include <optional>

#include "kit/win32/control.h"

namespace kit {

class Button;

class Window : public Control {
  public:
    Window(const std::wstring& title, int width, int height, bool menubar);
    ~Window() override;

    bool IsWindow() const override { return true; }
    // The DPI of the monitor the window is on, as Windows last told it.
    UINT dpi() const { return dpi_; }
    Size Natural(const Metrics& m) override;
    void SetShown(bool shown) override;
    void SetEnabled(bool enabled) override;
    void Children(std::vector<Control*>& out) const override;
    void Detach(Control* child) override;

    void Layout();
    void SetChild(Control* child);
    void SetMargined(bool margined);
    void ContentSize(int* width, int* height);
    void SetContentSize(int width, int height);
    void OnClosing(int (*f)(uiWindow*, void*), void* data);
    void SetDefaultButton(Button* b);
    void ForgetButton(Button* b);

    static const wchar_t kClass[];
    static LRESULT CALLBACK Proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);

  private:
    LRESULT Handle(UINT msg, WPARAM wp, LPARAM lp);
    bool HandleCommand(WPARAM wp, LPARAM lp);
    void PressDefault();
    void SetClientSize(int width, int height);
    Size FrameExtra() const;
    int MaxClientHeight() const;
    bool PlacedIn(int width, int height) const;
    int Margin(const Metrics& m) const;
    void OnDpiChanged(UINT dpi, const RECT* suggested);
    void Close();
    void OnActivate(bool active);

    Control* child_ = nullptr;
    bool margined_ = false;
    bool laying_out_ = false;
    // The client size the content was last placed in. A WM_SIZE that keeps it (the first
    // showing of a window sends one) has nothing to move; under Wine looking at every control
    // again to find that out costs a round trip each.
    std::optional<Size> placed_in_;
    UINT dpi_ = 96;
    bool has_menu_ = false;
    Button* default_button_ = nullptr;
    HWND last_focus_ = nullptr;
    int (*on_closing_)(uiWindow*, void*) = nullptr;
    void* on_closing_data_ = nullptr;
};

// Windows that exist now, for menu check marks and the event loop.
const std::vector<Window*>& AllWindows();
Window* WindowFromHwnd(HWND hwnd);

}  // namespace kit
