/*
 * Checks that ConsolePrint expands printf conversions and delivers the text whole, in the
 * console's encoding, by comparing captured standard output with what the platform's console would
 * receive.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <string>

#include "app/console.h"
#include "tests/app/stdout_capture.h"

namespace nuvex {

namespace {

TEST(ConsolePrintTest, FormatsLikePrintf) {
    EXPECT_EQ(CaptureStdout([] { ConsolePrint("a=%d %s\n", 5, "b"); }),
              ExpectedConsoleText("a=5 b\n"));
    EXPECT_EQ(CaptureStdout([] { ConsolePrint("no conversions: 100\n"); }),
              ExpectedConsoleText("no conversions: 100\n"));
    EXPECT_EQ(CaptureStdout([] { ConsolePrint("%s", ""); }), "");
    // A cut at a smaller fixed buffer would show here; without a line feed the expected text is
    // the same on both platforms.
    const std::string long_text(5000, 'x');
    EXPECT_EQ(CaptureStdout([&] { ConsolePrint("%s", long_text.c_str()); }), long_text);
}

TEST(ConsolePrintTest, NonAsciiTextGoesOutInTheConsoleEncoding) {
    std::string out = CaptureStdout([] { ConsolePrint("[UpdatePanel] %s\n", "Caf\xC3\xA9"); });
    EXPECT_EQ(out, ExpectedConsoleText("[UpdatePanel] Caf" + ConsoleEAcute() + "\n"));
}

}  // namespace

}  // namespace nuvex
