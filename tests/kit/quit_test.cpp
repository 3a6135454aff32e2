// Quitting. The kit stays quit once asked, so the check runs in a process of its own (gtest
// starts this program again for it) and leaves the other tests a working loop.
#include <cstdio>
#include <cstdlib>

#include "tests/kit/kit_test_support.h"

namespace kittest {
namespace {

struct QuitState {
    int asked = 0;
    int answer = 0;
    uiWindow* window = nullptr;
};

int ShouldQuit(void* data) {
    auto* q = static_cast<QuitState*>(data);
    ++q->asked;
    if (q->answer && q->window) {
        uiControlDestroy(uiControl(q->window));
        q->window = nullptr;
    }
    return q->answer;
}

int failures = 0;

void Check(bool ok, const char* what) {
    if (ok) return;
    std::fprintf(stderr, "failed: %s\n", what);
    ++failures;
}

void QuitThroughTheMenu() {
    uiInitOptions options = {};
    Check(uiInit(&options) == nullptr, "uiInit");
    uiMenuItem* quit = uiMenuAppendQuitItem(uiNewMenu("Menu"));
    QuitState q;
    q.window = uiNewWindow("Quit", 200, 1, 1);
    HWND h = H(q.window);
    uiControlShow(uiControl(q.window));
    uiOnShouldQuit(ShouldQuit, &q);
    UINT id = GetMenuItemID(GetSubMenu(GetMenu(h), 0), 0);
    Check(quit != nullptr && id != static_cast<UINT>(-1), "the quit item is in the menu bar");

    PostMessageW(h, WM_COMMAND, MAKEWPARAM(id, 0), 0);
    Check(uiMainStep(1) == 1, "a refused quit lets the loop go on");
    Check(q.asked == 1 && IsWindow(h), "the handler was asked and the window stays");

    q.answer = 1;
    PostMessageW(h, WM_COMMAND, MAKEWPARAM(id, 0), 0);
    Check(uiMainStep(1) == 0, "an allowed quit ends the loop");
    Check(q.asked == 2 && !IsWindow(h), "the handler destroyed the window inside the menu command");
    Check(uiMainStep(0) == 0 && uiMainStep(1) == 0, "the loop stays ended");
    std::exit(failures == 0 ? 0 : 1);
}

TEST(QuitTest, QuitItemAsksFirstAndThenEndsTheLoop) {
    EXPECT_EXIT(QuitThroughTheMenu(), ::testing::ExitedWithCode(0), "^$");
}

}  // namespace
}  // namespace kittest
