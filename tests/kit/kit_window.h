// What every backend's kit tests share: starting the kit once, the texts it returns, and a
// window to put controls in.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "kit/ui.h"

namespace kittest {

void StartKit();
// A text the kit returned, taken over and released.
std::string Take(char* text);

// A shown window with margins whose content is destroyed at the end of the test. The window
// itself is shared by the tests: under Wine without a window manager, destroying a shown window
// waits two seconds for a state change that never comes.
class WindowFixture : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;
    // Makes child the window's content (destroyed after the test).
    void Put(uiControl* child);
    // Puts child in and lays out at the smallest content size.
    void Show(uiControl* child);
    uiWindow* window_ = nullptr;
    uiControl* child_ = nullptr;
};

}  // namespace kittest
