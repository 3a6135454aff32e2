/*
 * Runs the whole test process on one started kit and one shared window, and swaps content in and
 * out of it. SetUp puts the window's margins, default button and enabled state back, since the
 * test before may have changed them. TearDown detaches the content before destroying it. Layout
 * settles in Pump, so places are read after Show or GrowContent.
 */
#include "tests/kit/probe_fixture.h"

namespace kitprobe {

void StartKit() {
    static bool started = false;
    if (started) return;
    uiInitOptions options = {};
    const char* err = uiInit(&options);
    ASSERT_EQ(err, nullptr) << err;
    // Reached only when uiInit succeeded: the assertion returns first, so the next test tries
    // again.
    started = true;
}

std::string Take(char* text) {
    std::string out = text ? text : "";
    uiFreeText(text);
    return out;
}

void ProbeWindowTest::SetUp() {
    StartKit();
    static uiWindow* shared = nullptr;
    if (!shared) {
        shared = uiNewWindow("Kit probe test", 100, 1, 0);
        uiControlShow(uiControl(shared));
    }
    window_ = shared;
    uiWindowSetMargined(window_, 1);
    uiWindowSetDefaultButton(window_, nullptr);
    uiControlEnable(uiControl(window_));
}

void ProbeWindowTest::TearDown() {
    uiWindowSetChild(window_, nullptr);
    if (child_) uiControlDestroy(child_);
    child_ = nullptr;
    Pump();
}

void ProbeWindowTest::Put(uiControl* child) {
    uiWindowSetChild(window_, child);
    // Putting the same child again must not destroy it.
    if (child_ && child_ != child) uiControlDestroy(child_);
    child_ = child;
}

void ProbeWindowTest::Show(uiControl* child) {
    Put(child);
    Pump();
    uiWindowSetContentSize(window_, 1, 1);
    Pump();
}

Rect ProbeWindowTest::GrowContent(int dw, int dh) {
    Rect before = Content();
    int w = 0, h = 0;
    uiWindowContentSize(window_, &w, &h);
    uiWindowSetContentSize(window_, w + dw, h + dh);
    Pump();
    Rect after = Content();
    Rect grown = {0, 0, after.width - before.width, after.height - before.height};
    EXPECT_GE(grown.width, Px(dw) - 1);  // the content size is in rounded 1/96 inches
    EXPECT_GE(grown.height, Px(dh) - 1);
    return grown;
}

}  // namespace kitprobe
