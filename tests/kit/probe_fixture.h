// A window for the tests that check the kit through the probe alone, on every backend.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "tests/kit/kit_probe.h"

namespace kitprobe {

void StartKit();
// A text the kit returned, taken over and released.
std::string Take(char* text);

// A shown window with margins whose content is destroyed at the end of the test. The window is
// shared by the tests (see the Win32 tests: destroying a shown window is slow under Wine).
class ProbeWindowTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;
    // Makes child the window's content (destroyed after the test).
    void Put(uiControl* child);
    // Puts child in and lays out at the smallest content size.
    void Show(uiControl* child);
    // The content area, in the window's own coordinates.
    Rect Content() { return PlaceOf(uiControl(window_)); }
    // Makes the content larger by dw x dh and says how much it grew.
    Rect GrowContent(int dw, int dh);
    uiWindow* window_ = nullptr;
    uiControl* child_ = nullptr;
};

inline int Right(const Rect& r) { return r.x + r.width; }
inline int Bottom(const Rect& r) { return r.y + r.height; }

}  // namespace kitprobe
