/*
 * Keeps the quit flag and the should-quit handler in one shared instance; asking the handler
 * leaves the flag alone, so only Quit starts quitting.
 */
#include "kit/core/loop_state.h"

namespace kit {

bool LoopState::Quit() {
    if (quitting_) return false;
    quitting_ = true;
    return true;
}

void LoopState::OnShouldQuit(int (*f)(void*), void* data) {
    should_quit_ = f;
    should_quit_data_ = data;
}

bool LoopState::AskShouldQuit() const {
    return !should_quit_ || should_quit_(should_quit_data_) != 0;
}

LoopState& Loop() {
    static LoopState loop;
    return loop;
}

}  // namespace kit
