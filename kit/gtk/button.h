// Push buttons; a window's default button is one of them.
#pragma once

#include <vector>

#include "kit/gtk/control.h"

namespace kit {

class Button : public Control {
  public:
    explicit Button(const char* text);
    ~Button() override;

    void Click();
    void SetText(const char* text);
    void OnClicked(void (*f)(uiButton*, void*), void* data);
    void SetMinSize(int width, int height);
    // Drawn with the frame of the button Enter presses.
    void SetDefaultLook(bool is_default);

  private:
    static void OnGtkClicked(GtkButton*, gpointer self) noexcept;
    static gboolean RunClick(gpointer self) noexcept;

    // The clicks waiting for the loop, as idle sources.
    std::vector<guint> pending_;
    void (*on_clicked_)(uiButton*, void*) = nullptr;
    void* data_ = nullptr;
};

}  // namespace kit
