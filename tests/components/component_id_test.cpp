/*
 * Pins the exact ids GeneratedId makes from labels. Saved values are looked up by these ids, so a
 * change in the hash would orphan values stored for components without an id of their own.
 */
#include "components/component_id.h"

#include <gtest/gtest.h>

namespace nuvex {

namespace {

TEST(GeneratedId, IsAnUnderscoreAndTheLabelsHashInDecimal) {
    const struct {
        const char* label;
        const char* id;
    } cases[] = {
        {"abc", "_1134309195"},
        // Bytes above 0x7F are taken as signed, unlike textbook FNV-1 ("_1310039896").
        {"Gr\xC3\xB6\xC3\x9F"
         "e",
         "_2123877208"},
        {"", "_2166136261"},
    };
    for (const auto& c : cases) EXPECT_EQ(GeneratedId(c.label), c.id) << c.label;
}

TEST(GeneratedId, EqualLabelsShareAnIdAndDifferentOnesDoNot) {
    EXPECT_EQ(GeneratedId("Output folder"), GeneratedId("Output folder"));
    // One letter's case is enough to change the id.
    EXPECT_NE(GeneratedId("Output folder"), GeneratedId("Output Folder"));
}

}  // namespace

}  // namespace nuvex
