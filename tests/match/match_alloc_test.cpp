// Counts every heap allocation the program makes, through operator new and, by the linker's
// --wrap, through the C allocation functions, so a matcher call can be shown to make none.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "libs/match/vorn_match.h"

namespace {
std::atomic<long> g_allocations{0};
}  // namespace

extern "C" {
void* __real_malloc(std::size_t size);
void* __real_calloc(std::size_t count, std::size_t size);
void* __real_realloc(void* block, std::size_t size);

void* __wrap_malloc(std::size_t size) {
    ++g_allocations;
    return __real_malloc(size);
}
void* __wrap_calloc(std::size_t count, std::size_t size) {
    ++g_allocations;
    return __real_calloc(count, size);
}
void* __wrap_realloc(void* block, std::size_t size) {
    ++g_allocations;
    return __real_realloc(block, size);
}
}

namespace {

// Takes the real allocator directly, so one operator new counts once.
void* Counted(std::size_t size) {
    ++g_allocations;
    return __real_malloc(size == 0 ? 1 : size);
}

void* CountedOrThrow(std::size_t size) {
    if (void* block = Counted(size)) return block;
    throw std::bad_alloc();
}

}  // namespace

void* operator new(std::size_t size) { return CountedOrThrow(size); }
void* operator new[](std::size_t size) { return CountedOrThrow(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return Counted(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return Counted(size); }
void operator delete(void* block) noexcept { std::free(block); }
void operator delete[](void* block) noexcept { std::free(block); }
void operator delete(void* block, std::size_t) noexcept { std::free(block); }
void operator delete[](void* block, std::size_t) noexcept { std::free(block); }

namespace {

struct Call {
    std::string pattern;
    std::string text;
};

// Every path through both matchers: sets, escapes, repeats, alternatives, backtracking over
// multi-byte characters, the linear simulation, compile failures, malformed text and null
// arguments.
const std::vector<Call>& Calls() {
    static const std::vector<Call> calls = {
        {"^[a-z]+$", "abc"},
        {"^\\d{3}-\\d{4}$", "555-1234"},
        {"colou?r|^x{2,}|[^à-ü]*\\w+\\s\\S$", "the colour of é"},
        {"^.*é+.$", "aaéééb"},
        {"[\\]\\d-]", "-"},
        {"[abc", "a"},
        {std::string(30, 'a'), "a"},
        {"[" + std::string(39, 'a') + "]", "a"},
        {"a{2,1}", "aa"},
        {"b", "a\377b"},
        {"*.txt", "notes.txt"},
        {"*a*?b", "xaaaayb"},
        {"a?c", "aéc"},
        {"*", "ab\xC3"},
        // Past the backtracking budget: the simulation, with a counted repeat and a malformed
        // byte after a run.
        {"a*a*a*a*a*a*a*a*a*a{2,5}b|x", std::string(60, 'a') + "\xFF"},
        {"a*a*a*a*a*a*a*a*a*[a-c]{2,}é", std::string(60, 'a') + "bxé"},
    };
    return calls;
}

TEST(MatchAllocation, CallsAllocateNothing) {
    // Sanity check of the counters themselves: an allocation through each route is seen.
    long before = g_allocations;
    // Stored through volatile pointers so the compiler cannot drop the pairs as unused.
    void* volatile block = std::malloc(16);
    std::free(block);
    int* volatile number = new int(1);
    delete number;
    EXPECT_EQ(g_allocations - before, 2);

    for (const Call& call : Calls()) {
        const char* pattern = call.pattern.c_str();
        const char* text = call.text.c_str();
        before = g_allocations;
        const int regex = vorn_regex_match(pattern, text);
        const int wildcard = vorn_wildcard_match(pattern, text);
        const int null_args =
            vorn_regex_match(nullptr, text) + vorn_wildcard_match(pattern, nullptr);
        const long made = g_allocations - before;
        EXPECT_EQ(made, 0) << "pattern \"" << call.pattern << "\" (results " << regex << ", "
                           << wildcard << ", " << null_args << ")";
    }
}

}  // namespace
