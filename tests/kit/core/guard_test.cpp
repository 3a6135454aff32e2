// The wall at the kit's C functions: a throwing body ends with the failure result.
#include "kit/core/guard.h"

#include <gtest/gtest.h>

#include <new>
#include <stdexcept>

namespace kit {
namespace {

TEST(GuardTest, GivesTheBodysResultOrTheFailureResult) {
    EXPECT_EQ(Guard<int>(-1, [] { return 7; }), 7);
    EXPECT_EQ(Guard<int>(-1, []() -> int { throw std::bad_alloc(); }), -1);
    EXPECT_EQ(Guard<int>(-1, []() -> int { throw std::runtime_error("x"); }), -1);
    EXPECT_EQ(Guard<int>(-1, []() -> int { throw 3; }), -1);
    const char* failed = "failed";
    EXPECT_EQ(Guard<const char*>(failed, []() -> const char* { return nullptr; }), nullptr);
    EXPECT_EQ(Guard<const char*>(failed, []() -> const char* { throw std::bad_alloc(); }), failed);
}

TEST(GuardTest, VoidBodyRunsAndWhatItThrowsStaysInside) {
    int runs = 0;
    Guard([&] { ++runs; });
    Guard([&] {
        ++runs;
        throw std::bad_alloc();
    });
    EXPECT_EQ(runs, 2);
}

}  // namespace
}  // namespace kit
