// The children's code page under the tests' Wine: no console, so GetConsoleOutputCP gives 0,
// and the system's ANSI code page is 1252 there, which cmd writes to a pipe.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "output/child_text.h"

namespace nuvex {

TEST(ChildTextDecoder, ReadsALineInTheCodePageUnlessItIsUtf8) {
    ASSERT_EQ(GetConsoleOutputCP(), 0u);
    const std::string written =
        "Mes donn\xE9"
        "es \xE9t\xE9\r\n"  // dir of the folder, in code page 1252
        "Gr\xC3\xBC\xC3\x9F"
        "e \xE2\x9C\x93\n"                  // a program that writes UTF-8
        "10%\r50% d\xE9j\xE0\r100% fini\n"  // a progress line rewritten
        "plain";
    const std::string expected =
        "Mes donn\xC3\xA9"
        "es \xC3\xA9t\xC3\xA9\r\n"
        "Gr\xC3\xBC\xC3\x9F"
        "e \xE2\x9C\x93\n"
        "10%\r50% d\xC3\xA9j\xC3\xA0\r100% fini\n"
        "plain";
    EXPECT_EQ(ChildTextToUtf8(written), expected);
    // Chunks split anywhere, a UTF-8 character among the splits, give the same text.
    for (size_t size : {1u, 2u, 3u, 7u}) {
        ChildTextDecoder decoder;
        std::string text;
        for (size_t at = 0; at < written.size(); at += size)
            decoder.Feed(written.data() + at, std::min(size, written.size() - at), text);
        decoder.Finish(text);
        EXPECT_EQ(text, expected) << "chunks of " << size;
    }
}

TEST(ChildTextDecoder, AVeryLongLineIsDecidedOnBeforeItEnds) {
    ChildTextDecoder decoder;
    std::string text;
    const std::string line(ChildTextDecoder::kMaxHeld, 'x');
    decoder.Feed("\xC3", 1, text);
    decoder.Feed(line.data(), line.size(), text);
    EXPECT_EQ(text, "\xC3\x83" + line);  // 0xC3 is "Ã" in code page 1252
    text.clear();
    decoder.Feed("\xC3\xA9\n", 3, text);
    EXPECT_EQ(text, "\xC3\xA9\n");
}

}  // namespace nuvex
