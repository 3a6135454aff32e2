// What the environment utilities do on POSIX (Linux) only.

#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "libs/env/os_release.h"
#include "tests/env/env_test_util.h"
#include "tests/support/scoped_temp_dir.h"

namespace nuvex {

// The extern declaration in the header gives this const external linkage; without it the name
// would be local to this file and env_test.cpp could not link to it. It also has to stay outside
// the unnamed namespace.
const PlatformExpectations kPlatform = {'/', ':', ';', "Linux", "env_test"};

namespace {

using std::nullopt;
using std::string;

struct PathCase {
    const char* path;
    const char* full;
};

// Dots are resolved on the text alone, so folders that do not exist make no difference. For
// //a//b/./c/.. the empty parts and the single dot drop out, c is taken back by the two dots, and
// /a/b remains. Going up from the root stays at the root, and three dots are an ordinary name.
TEST(EnvPosixFullPath, ResolvesDotsWithoutTheFileSystem) {
    const PathCase cases[] = {
        {"/", "/"},  // the root keeps its separator, and is the one path that does
        {"//", "/"},
        {"/..", "/"},
        {"/a/../..", "/"},
        {"/a/b/", "/a/b"},
        {"//a//b/./c/..", "/a/b"},
        {"/a/...", "/a/..."},
        {"/a/.hidden/", "/a/.hidden"},
        {"/a\\b", "/a\\b"},  // a backslash is part of a name here
        {"/no/such/folder/../x", "/no/such/x"},
    };
    for (const PathCase& c : cases) {
        EXPECT_EQ(TakeRuvo(ruvoGetFullPath(c.path)), c.full) << "path: " << c.path;
    }
}

TEST(EnvPosixFullPath, RelativeFromTheRoot) {
    // The root already ends in a separator, so joining "a/" to it must give /a and not //a.
    ScopedCwd root("/");
    ASSERT_TRUE(root.entered());
    EXPECT_EQ(TakeRuvo(ruvoGetFullPath("")), "/");
    EXPECT_EQ(TakeRuvo(ruvoGetFullPath("..")), "/");
    EXPECT_EQ(TakeRuvo(ruvoGetFullPath("a/")), "/a");
}

// Both queries follow links: what counts is whether the target exists and what kind it is, not
// that the link itself is there.
TEST(EnvPosixExists, DanglingLinkCountsAsMissing) {
    ScopedTempDir temp;
    const string link = temp.File("link");
    // The link is created even though its target does not exist, since symlink does not check the
    // target.
    ASSERT_EQ(symlink(temp.File("missing").c_str(), link.c_str()), 0);
    EXPECT_EQ(ruvoPathExists(link.c_str()), 0);
    EXPECT_EQ(ruvoFileExists(link.c_str()), 0);
    ASSERT_EQ(symlink(temp.path().c_str(), temp.File("folder-link").c_str()), 0);
    EXPECT_EQ(ruvoFileExists(temp.File("folder-link").c_str()), 0) << "the link's target counts";
    EXPECT_EQ(ruvoPathExists(temp.File("folder-link").c_str()), 1);
}

TEST(EnvPosixExecutable, IsTheKernelsLink) {
    char buffer[4096] = {};
    // One byte is held back because readlink writes no terminator; the zeroed buffer supplies it.
    ASSERT_GT(readlink("/proc/self/exe", buffer, sizeof buffer - 1), 0);
    EXPECT_EQ(TakeRuvo(ruvoGetExecutablePath()), buffer);
}

// wchar_t has 32 bits on Linux, so the "UTF16" functions work with whole code points here. The
// Windows tests expect a surrogate pair for the same character.
TEST(EnvPosixConvert, OneUnitPerCodePoint) {
    std::optional<std::wstring> wide = TakeRuvo(ruvoUTF8toUTF16(u8"\U0001F600"));
    ASSERT_TRUE(wide);
    ASSERT_EQ(wide->size(), 1u);
    EXPECT_EQ(static_cast<unsigned>((*wide)[0]), 0x1F600u);
}

TEST(EnvPosixConvert, MalformedUtf8ByMaximalSubparts) {
    struct Case {
        const char* text;
        const wchar_t* wide;
    };
    // Each longest run of bytes that could still begin a valid form becomes one U+FFFD. E0 needs
    // A0 to BF next, so E0 80 AF breaks at once and gives three replacements. F0 9F 98 is a valid
    // beginning, so its three bytes give just one, and the "a" that ends it is kept.
    const Case cases[] = {
        {"\xC0\xAF", L"\uFFFD\uFFFD"},                      // overlong: C0 never leads
        {"\xE0\x80\xAF", L"\uFFFD\uFFFD\uFFFD"},            // overlong three-byte form
        {"\xED\xA0\x80", L"\uFFFD\uFFFD\uFFFD"},            // an encoded surrogate
        {"\xF4\x90\x80\x80", L"\uFFFD\uFFFD\uFFFD\uFFFD"},  // above U+10FFFF
        {"\xF0\x9F\x98"
         "a",
         L"\uFFFDa"},  // a four-byte form cut short
        {"\xF8\x88\x80\x80\x80", L"\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD"},
        {"\xEF\xBF\xBD", L"\uFFFD"},  // the replacement character itself
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TakeRuvo(ruvoUTF8toUTF16(c.text)), c.wide) << "case: " << c.text;
    }
}

TEST(EnvPosixConvert, UnitsThatAreNoCodePoint) {
    // One value past U+10FFFF, one with all bits set and one lone surrogate: each turns into the
    // three bytes EF BF BD. The closing 0 is needed because the array is read as a terminated
    // string.
    const wchar_t units[] = {static_cast<wchar_t>(0x110000), static_cast<wchar_t>(-1),
                             static_cast<wchar_t>(0xDFFF), 0};
    EXPECT_EQ(TakeRuvo(ruvoUTF16toUTF8(units)), "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD");
}

string AccountHome() {
    // getpwuid returns a pointer to storage that later calls may overwrite, so the folder is
    // copied into a string before returning. A missing entry or folder gives the empty string.
    const passwd* entry = getpwuid(getuid());
    return entry && entry->pw_dir ? entry->pw_dir : "";
}

TEST(EnvPosixHome, FromHomeThenTheAccount) {
    ScopedEnv home("HOME", "/some/home");
    EXPECT_EQ(TakeRuvo(ruvoGetHome()), "/some/home");
    ASSERT_TRUE(home.Set(nullptr));
    EXPECT_EQ(TakeRuvo(ruvoGetHome()), AccountHome());
    // setenv is called directly because ruvoSetEnv removes a variable when given an empty value,
    // so Set("") could not create this state. The ScopedEnv still restores HOME at the end.
    ASSERT_EQ(setenv("HOME", "", 1), 0);
    EXPECT_EQ(TakeRuvo(ruvoGetHome()), AccountHome()) << "an empty HOME counts as unset";
}

TEST(EnvPosixUser, NameFromTheAccount) {
    const passwd* entry = getpwuid(getuid());
    ASSERT_NE(entry, nullptr);
    // USER is set to another name to show that the answer does not come from the environment.
    ScopedEnv user("USER", "someone-else");
    EXPECT_EQ(TakeRuvo(ruvoGetUsername()), entry->pw_name);
}

TEST(EnvPosixOs, VersionIsTheKernelRelease) {
    struct utsname system;
    ASSERT_EQ(uname(&system), 0);
    EXPECT_EQ(TakeRuvo(ruvoGetOSVersion()), system.release);
}

TEST(EnvPosixOs, ProductNameIsThePrettyName) {
    std::optional<string> product = TakeRuvo(ruvoGetOSProductName());
    ASSERT_TRUE(product);
    std::optional<string> pretty = TakeRuvo(ruvo_internal::OsReleasePrettyName());
    struct utsname system;
    ASSERT_EQ(uname(&system), 0);
    // Without a pretty name in the release data, the product name falls back to the system name
    // from uname.
    EXPECT_EQ(*product, pretty ? *pretty : string(system.sysname));
    EXPECT_EQ(product->find('"'), string::npos) << *product;
}

struct OsReleaseCase {
    const char* text;
    std::optional<string> value;
};

// The key must match in full at the start of a line, and the last assignment wins. Inside double
// quotes a backslash before a quote, a backslash or a dollar sign is removed, but \n stays as two
// characters; single quotes keep backslashes as they are. Unquoted text loses trailing blanks and
// the carriage return. An empty value counts as none, and a missing closing quote is tolerated.
TEST(EnvPosixOs, OsReleaseValues) {
    const OsReleaseCase cases[] = {
        {"NAME=x\nPRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\nID=debian\n",
         "Debian GNU/Linux 12 (bookworm)"},
        {"PRETTY_NAME='Single Quoted'\n", "Single Quoted"},
        {"PRETTY_NAME=Unquoted   \r\n", "Unquoted"},
        {"PRETTY_NAME=\"Say \\\"hi\\\" \\\\ \\$HOME \\n\"", "Say \"hi\" \\ $HOME \\n"},
        {"PRETTY_NAME='no \\\" escapes'", "no \\\" escapes"},
        {"PRETTY_NAME=\"first\"\nPRETTY_NAME=\"second\"\n", "second"},
        {"# PRETTY_NAME=\"comment\"\nNAME=x\n", nullopt},
        {"PRETTY_NAMES=\"other key\"\nXPRETTY_NAME=y\n", nullopt},
        {"PRETTY_NAME=\"\"\n", nullopt},
        {"PRETTY_NAME=\"unterminated", "unterminated"},
        {"", nullopt},
    };
    for (const OsReleaseCase& c : cases) {
        EXPECT_EQ(TakeRuvo(ruvo_internal::OsReleaseValue(c.text, "PRETTY_NAME")), c.value)
            << "text: " << c.text;
    }
}

}  // namespace

}  // namespace nuvex
