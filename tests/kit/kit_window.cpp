/*
 * Starts the kit once per process and gives the tests one window that outlives them. Each test
 * swaps its own content in and TearDown takes it out again.
 */
#include "tests/kit/kit_window.h"

#include "tests/kit/kit_probe.h"

namespace kittest {

void StartKit() {
    static bool started = false;
    if (started) return;
    uiInitOptions options = {};
    const char* err = uiInit(&options);
    ASSERT_EQ(err, nullptr) << err;
    // Reached only on success, as a failed ASSERT returns; the next test then tries again.
    started = true;
}

std::string Take(char* text) {
    std::string out = text ? text : "";
    uiFreeText(text);
    return out;
}

void WindowFixture::SetUp() {
    StartKit();
    static uiWindow* shared = nullptr;
    if (!shared) {
        shared = uiNewWindow("Kit test", 100, 1, 0);
        uiControlShow(uiControl(shared));
    }
    window_ = shared;
    uiWindowSetMargined(window_, 1);
    uiWindowSetDefaultButton(window_, nullptr);
}

void WindowFixture::TearDown() {
    // The content is detached before it is destroyed, so the shared window never holds a dead
    // child.
    uiWindowSetChild(window_, nullptr);
    if (child_) uiControlDestroy(child_);
    child_ = nullptr;
    kitprobe::Pump();
}

void WindowFixture::Put(uiControl* child) {
    uiWindowSetChild(window_, child);
    if (child_ && child_ != child) uiControlDestroy(child_);
    child_ = child;
}

void WindowFixture::Show(uiControl* child) {
    Put(child);
    uiWindowSetContentSize(window_, 1, 1);
    kitprobe::Pump();
}

}  // namespace kittest
