// Push buttons; a window's default button is one of them.
#pragma once

#include <vector>

#include "kit/front/backend.h"
#include "kit/gtk/control.h"

namespace kit {

class Button : public Control, public ButtonPart {
  public:
    explicit Button(const std::string& text);
    ~Button() override;

    std::string Text() const override;
    void SetText(const std::string& text) override;
    void SetMinSize(int width, int height) override;
    // Drawn with the frame of the button Enter presses.
    void SetDefaultLook(bool is_default) override;

  private:
    static void OnGtkClicked(GtkButton*, gpointer self) noexcept;
    static gboolean RunClick(gpointer self) noexcept;

    // The clicks waiting for the loop, as idle sources.
    std::vector<guint> pending_;
};

}  // namespace kit
