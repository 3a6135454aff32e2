// Push buttons.
#pragma once

#include "kit/front/backend.h"
#include "kit/win32/control.h"

namespace kit {

class Button : public Control, public ButtonPart {
  public:
    explicit Button(const std::string& text);

    Size Natural(const Metrics& m) override;
    void OnCommand(HWND from, WORD code) override;
    void Made() override;

    std::string Text() const override;
    void SetText(const std::string& text) override;
    void SetMinSize(int width, int height) override;
    void SetDefaultLook(bool is_default) override;
    // The caption as the user sees it: a stored "a&&b" comes back as "a&b".
    std::wstring Caption() const;

  private:
    void ShowDefaultLook();

    // Scaled by Px in Natural, where they can only raise the computed size, so 0 sets no minimum.
    int min_width_ = 0;
    int min_height_ = 0;
    bool is_default_ = false;
};

}  // namespace kit
