// The environment utilities as both builds share them; env_win_test.cpp and env_posix_test.cpp
// hold what only one platform does.

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "libs/env/ruvo_env.h"
#include "tests/env/env_test_util.h"
#include "tests/support/scoped_temp_dir.h"

namespace nuvex {

namespace {

using std::nullopt;
using std::optional;
using std::string;

// A path made of `parts` joined with the platform's full-path separator.
string Joined(std::initializer_list<string> parts) {
    // The separator goes in only once there is text before it, so the first part is kept as given:
    // /t, a and b become /t/a/b on POSIX. A first part that already ends in a separator would get
    // a second one.
    string path;
    for (const string& part : parts) {
        if (!path.empty()) path += kPlatform.path_separator;
        path += part;
    }
    return path;
}

// `text` with every ';' turned into the platform's list separator.
string ListText(string text) {
    // On POSIX ";first;;second" becomes ":first::second". The parameter is a copy, so the caller's
    // text does not change.
    for (char& c : text) {
        if (c == ';') c = kPlatform.list_separator;
    }
    return text;
}

// The elements of a path list, which is released.
std::vector<string> TakeList(char** paths) {
    std::vector<string> elements;
    // A null list and a list without elements both give an empty vector, so a test that must tell
    // them apart has to check the pointer first. The elements are copied before the list is
    // released.
    for (char** p = paths; p && *p; ++p) elements.push_back(*p);
    ruvoFreeEnvPaths(paths);
    return elements;
}

TEST(EnvVersion, IsTheLibrarysOwn) {
    EXPECT_STREQ(ruvoGetVersion(), "0.3.0");
    // Same weighting as in the definition's version numbers: 0 * 10000 + 3 * 100 + 0 = 300. Both
    // expectations have to change together with the library's version.
    EXPECT_EQ(ruvoGetVersionAsInt(), 300);
}

// The answer to null depends on the kind of function: those that return a string or list give
// null, the existence queries give 0 and the setters give -1.
TEST(EnvNull, EveryFunctionTakingAPointerAcceptsNull) {
    EXPECT_EQ(ruvoGetFullPath(nullptr), nullptr);
    EXPECT_EQ(ruvoGetRealPath(nullptr), nullptr);
    EXPECT_EQ(ruvoGetDirectory(nullptr), nullptr);
    EXPECT_EQ(ruvoFileExists(nullptr), 0);
    EXPECT_EQ(ruvoPathExists(nullptr), 0);
    EXPECT_EQ(ruvoSetCwd(nullptr), -1);
    EXPECT_EQ(ruvoUTF8toUTF16(nullptr), nullptr);
    EXPECT_EQ(ruvoUTF16toUTF8(nullptr), nullptr);
    EXPECT_EQ(ruvoGetEnv(nullptr), nullptr);
    EXPECT_EQ(ruvoSetEnv(nullptr, "value"), -1);
    // A null value normally means removal, but without a name the call still fails.
    EXPECT_EQ(ruvoSetEnv(nullptr, nullptr), -1);
    // The odd start value shows that the count is left untouched when there is no list to count.
    int count = 42;
    EXPECT_EQ(ruvoParseEnvPaths(nullptr, &count), nullptr);
    EXPECT_EQ(count, 42);
    EXPECT_EQ(ruvoParseEnvPaths(nullptr, nullptr), nullptr);
    // There is no result to compare for the two release functions; the test passes if they return.
    ruvoFree(nullptr);
    ruvoFreeEnvPaths(nullptr);
}

struct DirectoryCase {
    const char* path;
    const char* folder;
};

TEST(EnvDirectory, CutsTheLastComponent) {
    const DirectoryCase cases[] = {
        {"C:\\dir\\file.txt", "C:\\dir"},
        {"C:\\file.txt", "C:\\"},
        {"a/b", "a/"},
        {"/a", "/"},
        {"a/b/", "a/"},
        {"C:\\dir\\", "C:\\"},
        {"C:\\", "C:\\"},
        {"a/", "."},
        {"/", "/"},
        {"name.txt", "."},
        {"", "."},
        // Beyond the basic list: both separators count, and only the last three matter.
        {"/a/b", "/a"},
        {"/a/b/", "/a"},
        {"/a/", "/"},
        {"a\\b", "a\\"},
        {"a/b\\c", "a/b"},
        {"a/b/c/d", "a/b/c"},
        {"\\\\server\\share\\file", "\\\\server\\share"},
        {"C:", "."},
        {"C:/", "C:/"},
        {"//", "/"},
        {"a//", "a/"},
    };
    for (const DirectoryCase& c : cases) {
        char* folder = ruvoGetDirectory(c.path);
        ASSERT_NE(folder, nullptr) << c.path;
        // Both sides are plain character pointers, so this compares addresses and not text. It
        // comes before the pointer is handed to TakeRuvo.
        EXPECT_NE(folder, c.path) << "a new copy, even when unchanged";
        EXPECT_EQ(TakeRuvo(folder), c.folder) << "path: " << c.path;
    }
}

TEST(EnvDirectory, LeavesTheInputAlone) {
    // A writable array, so that a function cutting the path in place would show up as a changed
    // text rather than as a write to a constant.
    char path[] = "a/b/c";
    ruvoFree(ruvoGetDirectory(path));
    EXPECT_STREQ(path, "a/b/c");
}

TEST(EnvExecutable, PathNamesThisProgram) {
    optional<string> path = TakeRuvo(ruvoGetExecutablePath());
    ASSERT_TRUE(path);
    // The separator is part of the ending, so a program whose name merely ends in the expected one
    // does not match.
    const string ending = string(1, kPlatform.path_separator) + kPlatform.program_name;
    // Checked first because the subtraction in the next step would wrap around for a shorter path.
    ASSERT_GE(path->size(), ending.size());
    EXPECT_EQ(path->substr(path->size() - ending.size()), ending) << *path;
    EXPECT_EQ(ruvoFileExists(path->c_str()), 1);
    EXPECT_EQ(TakeRuvo(ruvoGetFullPath(path->c_str())), path) << "already absolute";
    EXPECT_EQ(TakeRuvo(ruvoGetExecutableDir()), TakeRuvo(ruvoGetDirectory(path->c_str())));
}

TEST(EnvCwd, SetAndGet) {
    ScopedTempDir temp;
    ScopedCwd cwd(temp.path().u8string());
    ASSERT_TRUE(cwd.entered());
    optional<string> now = TakeRuvo(ruvoGetCwd());
    ASSERT_TRUE(now);
    // Compares the folders themselves and not their spelling, since the system may report the
    // working directory under another path, for example with links resolved.
    EXPECT_TRUE(std::filesystem::equivalent(std::filesystem::u8path(*now), temp.path())) << *now;

    EXPECT_EQ(ruvoSetCwd(temp.File("missing").c_str()), -1);
    EXPECT_EQ(TakeRuvo(ruvoGetCwd()), now) << "a failed change leaves the directory";
    // The empty path is refused here, although ruvoGetFullPath takes it to mean the working
    // directory.
    EXPECT_EQ(ruvoSetCwd(""), -1);
}

TEST(EnvFullPath, ResolvesAgainstTheWorkingDirectory) {
    ScopedTempDir temp;
    ScopedCwd scoped(temp.path().u8string());
    ASSERT_TRUE(scoped.entered());
    const string cwd = TakeRuvo(ruvoGetCwd()).value();
    // Derived with ruvoGetDirectory, which drops the closing separator only when an earlier one
    // exists. The temporary folder must therefore lie at least two levels deep: /tmp/t gives /tmp,
    // but /t would give / and the joined "../x" expectation would start with two separators.
    const string parent = TakeRuvo(ruvoGetDirectory(cwd.c_str())).value();

    EXPECT_EQ(TakeRuvo(ruvoGetFullPath("")), cwd) << "the empty path is the working directory";
    EXPECT_EQ(TakeRuvo(ruvoGetFullPath(".")), cwd);
    EXPECT_EQ(TakeRuvo(ruvoGetFullPath("..")), parent);
    EXPECT_EQ(TakeRuvo(ruvoGetFullPath("name.txt")), Joined({cwd, "name.txt"}));
    EXPECT_EQ(TakeRuvo(ruvoGetFullPath("a/b")), Joined({cwd, "a", "b"}));
    // The dot is dropped and b is cancelled by the two dots behind it; none of these folders
    // exists in the temporary folder.
    EXPECT_EQ(TakeRuvo(ruvoGetFullPath("a/./b/../c")), Joined({cwd, "a", "c"}));
    EXPECT_EQ(TakeRuvo(ruvoGetFullPath("../x")), Joined({parent, "x"}));
    // A folder path loses its trailing separator.
    EXPECT_EQ(TakeRuvo(ruvoGetFullPath("sub/")), Joined({cwd, "sub"}));
    EXPECT_EQ(TakeRuvo(ruvoGetFullPath((cwd + kPlatform.path_separator).c_str())), cwd);
    // The input already carries a separator in front of x, so this also shows that an absolute
    // path is not joined to the working directory once more.
    EXPECT_EQ(TakeRuvo(ruvoGetFullPath((cwd + kPlatform.path_separator + "x").c_str())),
              Joined({cwd, "x"}));
}

// Unlike the full path, which is worked out for names that do not exist as well, the real path is
// null when the target or a folder on the way to it is missing.
TEST(EnvRealPath, OnlyForPathsThatExist) {
    ScopedTempDir temp;
    WriteBytes(temp.File("file.txt"), "x");
    ScopedCwd scoped(temp.path().u8string());
    ASSERT_TRUE(scoped.entered());
    const string cwd = TakeRuvo(ruvoGetCwd()).value();

    EXPECT_EQ(TakeRuvo(ruvoGetRealPath("missing.txt")), nullopt);
    EXPECT_EQ(TakeRuvo(ruvoGetRealPath("missing/file.txt")), nullopt);
    EXPECT_EQ(TakeRuvo(ruvoGetRealPath("file.txt")), Joined({cwd, "file.txt"}));
    EXPECT_EQ(TakeRuvo(ruvoGetRealPath(".")), cwd);
    // The empty path resolves to the working directory here, while the existence queries treat it
    // as missing.
    EXPECT_EQ(TakeRuvo(ruvoGetRealPath("")), cwd);
}

// The two queries differ only for folders: ruvoPathExists accepts a file or a folder,
// ruvoFileExists just a file.
TEST(EnvExists, FilesAndFolders) {
    ScopedTempDir temp;
    const string folder = temp.path().u8string();
    const string file = temp.File("file.txt");
    WriteBytes(file, "x");
    const string missing = temp.File("missing.txt");

    EXPECT_EQ(ruvoFileExists(folder.c_str()), 0) << "a folder is no file";
    EXPECT_EQ(ruvoPathExists(folder.c_str()), 1);
    EXPECT_EQ(ruvoFileExists(file.c_str()), 1);
    EXPECT_EQ(ruvoPathExists(file.c_str()), 1);
    EXPECT_EQ(ruvoFileExists(missing.c_str()), 0);
    EXPECT_EQ(ruvoPathExists(missing.c_str()), 0);
    EXPECT_EQ(ruvoFileExists(""), 0);
    EXPECT_EQ(ruvoPathExists(""), 0);
}

TEST(EnvExists, NonAsciiNames) {
    ScopedTempDir temp;
    // The name mixes characters of two and three bytes in UTF-8, so a path passed on in another
    // encoding would miss the file.
    const string file = temp.File(u8"Gr\u00fc\u00dfe \u65e5\u672c.txt");
    WriteBytes(file, "x");
    EXPECT_EQ(ruvoFileExists(file.c_str()), 1);
    // The same text is expected back, which requires temp.File to give a path that is already in
    // its full form.
    EXPECT_EQ(TakeRuvo(ruvoGetRealPath(file.c_str())), file);
}

// Empty input is not an error: the result is an allocated string holding just the terminator,
// which the caller has to release. Null is the answer to null input.
TEST(EnvConvert, EmptyGivesANewEmptyString) {
    wchar_t* wide = ruvoUTF8toUTF16("");
    ASSERT_NE(wide, nullptr);
    EXPECT_EQ(wide[0], L'\0');
    ruvoFree(wide);
    char* text = ruvoUTF16toUTF8(L"");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text[0], '\0');
    ruvoFree(text);
}

TEST(EnvConvert, NonAsciiRoundTrip) {
    // Two-, three- and four-byte forms; the last is a surrogate pair where wchar_t has 16 bits.
    const char* text = u8"Gr\u00fc\u00dfe \u65e5\u672c \U0001F600 \U0010FFFF";
    // The compiler encodes this literal for the platform's wchar_t, so the same source line serves
    // both widths.
    const wchar_t* wide = L"Gr\u00fc\u00dfe \u65e5\u672c \U0001F600 \U0010FFFF";
    EXPECT_EQ(TakeRuvo(ruvoUTF8toUTF16(text)), wide);
    EXPECT_EQ(TakeRuvo(ruvoUTF16toUTF8(wide)), text);
    EXPECT_EQ(TakeRuvo(ruvoUTF8toUTF16("plain ASCII")), L"plain ASCII");
    EXPECT_EQ(TakeRuvo(ruvoUTF16toUTF8(L"plain ASCII")), "plain ASCII");
}

TEST(EnvConvert, MalformedUtf8BecomesReplacementCharacters) {
    struct Case {
        const char* text;
        const wchar_t* wide;
    };
    // Some literals are split because a hex escape takes in every hex digit that follows: "\xFFb"
    // would be read as one escape, not as the byte FF and the letter b. A valid beginning that is
    // cut short gives a single replacement, so E6 97 followed by "a" becomes U+FFFD and "a".
    const Case cases[] = {
        {"a\xFF"
         "b",
         L"a\uFFFDb"},  // a byte that never occurs in UTF-8
        {"a\x80"
         "b",
         L"a\uFFFDb"},          // a continuation byte with no lead
        {"a\xC3", L"a\uFFFD"},  // cut at the end
        {"\xC3"
         "a",
         L"\uFFFDa"},  // cut before an ASCII byte, which survives
        {"\xE6\x97"
         "a",
         L"\uFFFDa"},                     // a three-byte form cut short
        {"x\xE6\x97\xA5y", L"x\u65e5y"},  // and the same form whole
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TakeRuvo(ruvoUTF8toUTF16(c.text)), c.wide) << "case: " << c.text;
    }
}

TEST(EnvConvert, LoneSurrogateBecomesReplacementCharacter) {
    const wchar_t lone[] = {L'a', static_cast<wchar_t>(0xD800), L'b', 0};
    EXPECT_EQ(TakeRuvo(ruvoUTF16toUTF8(lone)),
              "a\xEF\xBF\xBD"
              "b");
}

TEST(EnvVariables, SetGetRemove) {
    const char* name = "NUVEX_ENV_TEST_VARIABLE";
    // Starting from the removed state makes the first lookup meaningful whatever the caller's
    // environment holds, and the old value returns at the end.
    ScopedEnv scoped(name, nullptr);
    EXPECT_EQ(TakeRuvo(ruvoGetEnv(name)), nullopt);

    EXPECT_EQ(ruvoSetEnv(name, "first"), 0);
    EXPECT_EQ(TakeRuvo(ruvoGetEnv(name)), "first");
    // Replaces the earlier value; the new one also has characters of two and three bytes.
    EXPECT_EQ(ruvoSetEnv(name, u8"zweiter Wert \u00e4\u65e5"), 0);
    EXPECT_EQ(TakeRuvo(ruvoGetEnv(name)), u8"zweiter Wert \u00e4\u65e5");

    EXPECT_EQ(ruvoSetEnv(name, nullptr), 0) << "a NULL value removes";
    EXPECT_EQ(TakeRuvo(ruvoGetEnv(name)), nullopt);
    EXPECT_EQ(ruvoSetEnv(name, nullptr), 0) << "removing what is not set";

    EXPECT_EQ(ruvoSetEnv(name, "again"), 0);
    // Set again beforehand, so that the empty value has something to remove. As a result
    // ruvoSetEnv cannot create a variable with an empty value.
    EXPECT_EQ(ruvoSetEnv(name, ""), 0) << "an empty value removes too";
    EXPECT_EQ(TakeRuvo(ruvoGetEnv(name)), nullopt);
}

// An equals sign ends the name in an environment entry, so it cannot be part of one.
TEST(EnvVariables, BadNamesFail) {
    EXPECT_EQ(ruvoSetEnv("", "value"), -1);
    EXPECT_EQ(ruvoSetEnv("NUVEX=BAD", "value"), -1);
}

TEST(EnvUser, NameIsNotEmpty) {
    optional<string> name = TakeRuvo(ruvoGetUsername());
    ASSERT_TRUE(name);
    EXPECT_FALSE(name->empty());
}

// The raw pointer is kept so that it can be released here, which is valid only for a string the
// caller owns.
TEST(EnvUser, HomeIsAFreshString) {
    char* home = ruvoGetHome();
    ASSERT_NE(home, nullptr);
    EXPECT_NE(home[0], '\0');
    ruvoFree(home);
}

TEST(EnvOs, NameProductAndVersion) {
    EXPECT_EQ(TakeRuvo(ruvoGetOS()), kPlatform.os_name);
    // Product and version depend on the machine, so just their presence is checked here; the
    // platform files compare the exact text.
    optional<string> product = TakeRuvo(ruvoGetOSProductName());
    ASSERT_TRUE(product);
    EXPECT_FALSE(product->empty());
    optional<string> version = TakeRuvo(ruvoGetOSVersion());
    ASSERT_TRUE(version);
    EXPECT_FALSE(version->empty());
}

struct ListCase {
    const char* text;  // ';' stands for the platform's separator
    std::vector<string> elements;
};

// Empty elements vanish wherever they stand, so a text of separators alone gives a list with no
// elements, which is still not null. Quotes have no meaning: "a;b" in quotes is split into two
// elements, each keeping one quote.
TEST(EnvPathList, SplitsAtTheSeparatorAndSkipsEmptyElements) {
    const ListCase cases[] = {
        {";;a;;b;", {"a", "b"}},
        {"", {}},
        {";", {}},
        {";;;", {}},
        {"a", {"a"}},
        {"first;second;third", {"first", "second", "third"}},
        {" a b ; c ", {" a b ", " c "}},  // no trimming
        {"\"a;b\"", {"\"a", "b\""}},      // no quoting
    };
    for (const ListCase& c : cases) {
        const string text = ListText(c.text);
        // Starts at -1 so that a count of 0 must really have been written.
        int count = -1;
        char** paths = ruvoParseEnvPaths(text.c_str(), &count);
        // Has to stop the test, since the next steps index the list.
        ASSERT_NE(paths, nullptr) << text;
        EXPECT_EQ(count, static_cast<int>(c.elements.size())) << text;
        EXPECT_EQ(paths[c.elements.size()], nullptr) << "closed by NULL: " << text;
        // Comes last because TakeList releases the list.
        EXPECT_EQ(TakeList(paths), c.elements) << text;
    }
}

TEST(EnvPathList, OtherSeparatorsStayInTheElement) {
    const string text = string("a") + kPlatform.other_list_separator + "b";
    // The count pointer may be null when the caller relies on the closing NULL alone.
    EXPECT_EQ(TakeList(ruvoParseEnvPaths(text.c_str(), nullptr)), std::vector<string>{text});
}

TEST(EnvPathList, FromThePathVariable) {
    ScopedEnv path("PATH", ListText(";first;;second").c_str());
    int count = -1;
    // The parentheses around the vector are needed because braces do not keep the preprocessor
    // from splitting macro arguments at the comma.
    EXPECT_EQ(TakeList(ruvoGetEnvPaths(&count)), (std::vector<string>{"first", "second"}));
    EXPECT_EQ(count, 2);

    // An unset variable gives null and leaves the count alone, whereas an empty text passed to
    // ruvoParseEnvPaths gives a list with no elements. The second call also shows that the
    // variable is read anew.
    ASSERT_TRUE(path.Set(nullptr));
    count = 42;
    EXPECT_EQ(ruvoGetEnvPaths(&count), nullptr);
    EXPECT_EQ(count, 42);
}

}  // namespace

}  // namespace nuvex
