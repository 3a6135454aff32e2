// Top-level windows: the menu bar, one content child with optional margins, the content size that
// never drops below what the content needs, the default button and the closing handler.
#pragma once

#include <optional>

#include "kit/front/backend.h"
#include "kit/win32/control.h"

namespace kit {

class Button;

class Window : public Control, public WindowPart {
  public:
    Window(const std::string& title, int width, int height, bool menubar);
    ~Window() override;

    bool IsWindow() const override { return true; }
    // The DPI of the monitor the window is on, as Windows last told it.
    UINT dpi() const { return dpi_; }
    Size Natural(const Metrics& m) override;

    void Layout();
    void SetTitle(const std::string& title) override;
    void ContentChanged() override { Layout(); }
    void ContentSize(int* width, int* height) override;
    void SetContentSize(int width, int height) override;
    void Position(int* x, int* y) override;
    void SetPosition(int x, int y) override;
    void WorkArea(int* x, int* y, int* width, int* height) override;

    // Gives native, a window of the content, the keyboard focus: now when this window is the
    // active one, else when it is next activated (the focus never takes the user elsewhere).
    void FocusOn(HWND native);

    static const wchar_t kClass[];
    static LRESULT CALLBACK Proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);

  protected:
    void ShownChanged() override;
    void EnabledChanged(bool was_enabled) override;

  private:
    Control* child() const;
    Button* DefaultButton() const;
    LRESULT Handle(UINT msg, WPARAM wp, LPARAM lp);
    bool HandleCommand(WPARAM wp, LPARAM lp);
    void PressDefault();
    void SetClientSize(int width, int height);
    Size FrameExtra() const;
    int MaxClientHeight() const;
    bool PlacedIn(int width, int height) const;
    int Margin(const Metrics& m) const { return m.Px(margin()); }
    void OnDpiChanged(UINT dpi, const RECT* suggested);
    void OnActivate(bool active);

    // Moves and sizes of the window's own inside this, so only the others count as the user's.
    void OwnPlacement(UINT flags, int x, int y, int width, int height);
    // Counts a change of the window's rectangle that none of its own calls made.
    void NotePlacement();

    bool laying_out_ = false;
    int own_placements_ = 0;  // own SetWindowPos calls in progress
    RECT known_rect_ = {};    // the window's rectangle as last seen
    // The client size the content was last placed in. A WM_SIZE that keeps it (the first
    // showing of a window sends one) has nothing to move; under Wine looking at every control
    // again to find that out costs a round trip each.
    std::optional<Size> placed_in_;
    UINT dpi_ = 96;
    bool has_menu_ = false;
    HWND last_focus_ = nullptr;
};

// The window whose native window is hwnd, or null.
Window* WindowFromHwnd(HWND hwnd);

}  // namespace kit
