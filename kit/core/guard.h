// The wall at every exported function of the kit: a C caller cannot catch a C++ exception, and one
// escaping a noexcept function ends the program without a word. Whatever throws inside (a failed
// allocation, mostly) ends the call with the failure result that kit/ui.h gives for it.
#pragma once

#include <utility>

namespace kit {

template <class R, class F>
R Guard(R failed, F&& body) noexcept {
    try {
        return std::forward<F>(body)();
    } catch (...) {
        return failed;
    }
}

template <class F>
void Guard(F&& body) noexcept {
    try {
        std::forward<F>(body)();
    } catch (...) {
    }
}

}  // namespace kit
