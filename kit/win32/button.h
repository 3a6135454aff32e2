// Push buttons.
#pragma once

#include "kit/win32/control.h"

namespace kit {

class Button : public Control {
  public:
    explicit Button(const std::wstring& text);
    ~Button() override;

    Size Natural(const Metrics& m) override;
    void OnCommand(HWND from, WORD code) override;
    void Made() override;

    void SetText(const std::wstring& text);
    void OnClicked(void (*f)(uiButton*, void*), void* data);
    void SetMinSize(int width, int height);
    void SetDefaultLook(bool is_default);
    void Click();
    std::wstring Caption() const;

  private:
    void ShowDefaultLook();

    void (*on_clicked_)(uiButton*, void*) = nullptr;
    void* data_ = nullptr;
    int min_width_ = 0;
    int min_height_ = 0;
    bool is_default_ = false;
};

}  // namespace kit
